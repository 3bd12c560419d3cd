// Tests of the button face and status badge renderers on the recording device
// (geometry and order exactly) and of their appearance objects.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/gdip_button.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

struct Recorded {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
};

struct Face {
  String caption;
  bool picture = false;
  int width = 100, height = 30;
  TColor color = 0xC0C0C0, color_down = clNone;
  bool down = false, shadow = false, bevel = false;
  int hi = 0, vi = 0;
  TGDIPButtonLayout layout = blPictureLeft;
};

void LoadPattern(TGDIPPicture& picture) {  // 6 x 4
  std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/pattern.png", std::ios::binary);
  picture.LoadFromStream(&in);
}

Lines Paint(const Face& f) {
  Recorded r;
  TGDIPButton appearance;
  appearance.SetLayout(f.layout);
  TGDIPPicture picture;
  if (f.picture) LoadPattern(picture);
  TGDIPButton::DrawButtonFace(appearance, &r.graphics, f.caption, f.picture ? &picture : nullptr, 0, 0, f.width,
                              f.height, f.hi, f.vi, f.color, f.color_down, f.down, f.shadow, f.bevel, 0xFFFFFF);
  return r.device.Log();
}

const std::string* Find(const Lines& log, const std::string& start) {
  for (const auto& line : log) {
    if (line.rfind(start, 0) == 0) return &line;
  }
  return nullptr;
}

// The numbers of the first "(a, b, c, d)" after marker in line.
std::vector<double> RectAfter(const std::string& line, const std::string& marker) {
  const std::size_t at = line.find(marker);
  std::smatch m;
  const std::string rest = line.substr(at == std::string::npos ? 0 : at + marker.size());
  static const std::regex kRect(R"(\((-?[\d.]+), (-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\))");
  if (!std::regex_search(rest, m, kRect)) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// The face colour: where the upper half's gloss ends.
std::string FaceColorOf(const Lines& log) {
  static const std::regex kEnd(R"(@0\.2, (#[0-9A-F]{8})@1\])");
  for (const auto& line : log) {
    std::smatch m;
    if (std::regex_search(line, m, kEnd)) return m[1];
  }
  return "";
}

TEST(ButtonFaceTest, FaceColourUpDownAndDarkened) {
  struct Row {
    const char* name;
    TColor color, color_down;
    bool down;
    const char* face;
  } rows[] = {
      {"up", 0xC0C0C0, clNone, false, "#FFC0C0C0"},
      {"grey darkened: 192 x 0.8 = 153.6", 0xC0C0C0, clNone, true, "#FF9A9A9A"},
      // Sky blue $F0CAA6 (R 166, G 202, B 240): value 240 -> 192, hue and saturation kept.
      {"sky blue darkened", 0xF0CAA6, clNone, true, "#FF85A2C0"},
      {"own down colour", 0xC0C0C0, 0x0080FF, true, "#FFFF8000"},
      {"own down colour unused while up", 0xC0C0C0, 0x0080FF, false, "#FFC0C0C0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Face f;
    f.color = row.color;
    f.color_down = row.color_down;
    f.down = row.down;
    EXPECT_EQ(FaceColorOf(Paint(f)), row.face);
  }
  EXPECT_EQ(DarkenedFaceColor(0xF0CAA6), TColor(0xC0A285));
}

TEST(ButtonFaceTest, ThirtyPixelFaceDividesAlongAnArcFromRowTenToRowFifteen) {
  // b = 5, m = 15: the band covers rows 10-19; the arc through (0, 10), (49, 15), (99, 10) has
  // rho = (49.5^2 + 25) / 10 = 247.525, its square 496 wide at (49 - 248, 15 - 496).
  const Lines log = Paint(Face{});
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "FillRectangle Solid(#FF989898) (0, 10, 99, 10)");
  EXPECT_EQ(log[1],
            "FillPath Linear((-1, 9, 101, 22) Vertical #FF989898-#FFFFFFFF gamma blend [#FF989898@0, #FFFFFFFF@0.9, "
            "#FFFFFFFF@1]) [arc(-199, -481, 496, 496, 101.536, -23.072) line(99, 10, 99, 22) "
            "arc(83, 14, 16, 16, 0, 90) arc(0, 14, 16, 16, 90, 90) line(0, 22, 0, 10) close]");
  EXPECT_EQ(log[2],
            "FillPath Linear((-1, -1, 101, 18) Vertical #FFFFFFFF-#FFC0C0C0 gamma blend [#FFFFFFFF@0, #FFFFFFFF@0.2, "
            "#FFC0C0C0@1]) [arc(0, 0, 16, 16, 180, 90) line(8, 0, 91, 0) arc(83, 0, 16, 16, 270, 90) "
            "line(99, 8, 99, 10) arc(-199, -481, 496, 496, 78.464, 23.072) line(0, 10, 0, 8) close]");
}

TEST(ButtonFaceTest, ShadowTakesFourRowsAndSixColumnsFromTheFace) {
  Face f;
  f.shadow = true;
  const Lines log = Paint(f);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0],
            "FillPath PathGradient([arc(2, 2, 16, 16, 180, 90) arc(82, 2, 16, 16, 270, 90) arc(82, 14, 16, 16, 0, 90) "
            "arc(2, 14, 16, 16, 90, 90) close] centre (50, 16) #FFFFFFFF surround #FFFFFFFF blend [#00000000@0, "
            "#B4000000@0.1, #B4000000@1] Clamp) [arc(2, 2, 16, 16, 180, 90) arc(82, 2, 16, 16, 270, 90) "
            "arc(82, 14, 16, 16, 0, 90) arc(2, 14, 16, 16, 90, 90) close]");
  // A 94 x 26 face: b = 4, m = 13.
  EXPECT_EQ(log[1], "FillRectangle Solid(#FF989898) (0, 9, 93, 8)");
}

TEST(ButtonFaceTest, BevelIsATwoPixelRingInsideTheInsets) {
  Face f;
  f.bevel = true;
  f.hi = 5;
  f.vi = 4;
  const Lines log = Paint(f);
  const std::string* ring = Find(log, "FillPath Solid(#A0FFFFFF)");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(*ring,
            "FillPath Solid(#A0FFFFFF) [arc(5, 5, 14, 14, 180, 90) arc(80, 5, 14, 14, 270, 90) "
            "arc(80, 11, 14, 14, 0, 90) arc(5, 11, 14, 14, 90, 90) close start arc(7, 7, 14, 14, 180, 90) "
            "arc(78, 7, 14, 14, 270, 90) arc(78, 9, 14, 14, 0, 90) arc(7, 9, 14, 14, 90, 90) close]");
}

TEST(ButtonFaceTest, CaptionAndPictureLayouts) {
  // 4 layouts x up/down x caption and/or picture: the caption box and the picture
  // stand apart by Spacing (3) on the layout's side, and a pressed face moves them.
  const char* const names[] = {"left", "right", "bottom", "top"};
  for (int layout = 0; layout < 4; ++layout) {
    for (const bool down : {false, true}) {
      for (const int content : {0, 1, 2}) {  // caption and picture, caption only, picture only
        SCOPED_TRACE(std::string(names[layout]) + (down ? " down" : " up") + " content " + std::to_string(content));
        Face f;
        f.layout = static_cast<TGDIPButtonLayout>(layout);
        f.down = down;
        f.caption = content == 2 ? "" : "Print";
        f.picture = content != 1;
        const Lines log = Paint(f);
        const std::string* text = Find(log, "DrawString");
        const std::string* image = Find(log, "DrawImage");
        ASSERT_EQ(text != nullptr, content != 2);
        ASSERT_EQ(image != nullptr, content != 1);
        // "Print": 5 characters of 8 pt (4/9 em each) and 1/6 em of padding at each end.
        const double em = 8 * 96.0 / 72, bw = 5 * em / 2 + em / 3, bh = 1.2 * em;
        const double shift = down ? 1 : 0;
        if (content == 1) {
          const auto t = RectAfter(*text, "8pt ");
          EXPECT_NEAR(t[0], (100 - bw) / 2 + shift, 0.01);
          EXPECT_NEAR(t[1], (30 - bh) / 2 + shift, 0.01);
          continue;
        }
        const auto p = RectAfter(*image, "-> ");
        if (content == 2) {
          // Centred: (W - pw) div 2, (H - ph) div 2, 2 further when down.
          EXPECT_EQ(p, (std::vector<double>{47.0 + 2 * shift, 13.0 + 2 * shift, 6, 4}));
          continue;
        }
        const auto t = RectAfter(*text, "8pt ");
        EXPECT_NEAR(t[2], bw, 0.01);
        switch (f.layout) {
          case blPictureLeft:
            EXPECT_NEAR(t[0] - 3 - 6, p[0], 0.5);
            EXPECT_EQ(p[1], 13 + 2 * shift);
            break;
          case blPictureRight:
            EXPECT_NEAR(t[0] + bw + 3, p[0], 0.5);
            EXPECT_EQ(p[1], 13 + 2 * shift);
            break;
          case blPictureBottom:
            EXPECT_NEAR(t[1] + bh + 3, p[1], 0.5);
            EXPECT_EQ(p[0], 47 + 2 * shift);
            break;
          case blPictureTop:
            EXPECT_NEAR(t[1] - 3 - 4, p[1], 0.5);
            EXPECT_EQ(p[0], 47 + 2 * shift);
            break;
        }
        // Caption and picture together stay centred in the face along the layout's axis.
        if (f.layout == blPictureLeft || f.layout == blPictureRight) {
          const double left = std::min(t[0], p[0]), right = std::max(t[0] + bw, p[0] + 6);
          EXPECT_NEAR(left + right, 100 - 9 + 9 + 2 * shift, 1.0);
        } else {
          const double top = std::min(t[1], p[1]), bottom = std::max(t[1] + bh, p[1] + 4);
          EXPECT_NEAR(top + bottom, 30 + 2 * shift, 1.0);
        }
      }
    }
  }
}

TEST(ButtonFaceTest, PictureRightOfANarrowFaceStartsAtSpacing) {
  // A caption wider than the room: its origin is Spacing, and the picture follows the
  // room left for the caption, W - pw - 2 Spacing.
  Face f;
  f.layout = blPictureRight;
  f.picture = true;
  f.width = 40;
  f.caption = "Primers";
  const Lines log = Paint(f);
  EXPECT_EQ(RectAfter(*Find(log, "DrawString"), "8pt ")[0], 3);
  EXPECT_EQ(RectAfter(*Find(log, "DrawImage"), "-> ")[0], 3 + (40 - 6 - 6) + 3);
}

TEST(ButtonFaceTest, AmpersandUnderlinesTheNextCharacterInsteadOfShowing) {
  Face f;
  f.caption = "&Print";
  const Lines log = Paint(f);
  const std::string* text = Find(log, "DrawString");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->find("prefix show"), std::string::npos);
}

TEST(ButtonFaceTest, FaceUnderSixPixelsHighHasStraightEdges) {
  Face f;
  f.height = 5;
  f.caption = "x";
  const Lines log = Paint(f);
  ASSERT_GE(log.size(), 3u);
  // No band (2 b = 0 rows); the chord at row m = 2 in place of the arc.
  for (const auto& line : log) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
  EXPECT_NE(log[0].find("[line(0, 2, 99, 2) line(99, 2, 99, -4)"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("line(99, 8, 99, 2) line(99, 2, 0, 2) line(0, 2, 0, 8)"), std::string::npos) << log[1];
}

TEST(ButtonFaceTest, ShiftColorBrightnessClampsEachChannel) {
  EXPECT_EQ(ShiftColorBrightness(0x10F080, 40), TColor(0x38FFA8));
  EXPECT_EQ(ShiftColorBrightness(0x10F080, -40), TColor(0x00C858));
  EXPECT_EQ(ShiftColorBrightness(clWhite, 220), TColor(0xFFFFFF));
}

TEST(ButtonAppearanceTest, AssignCopiesFontLayoutAndSpacingWithOneNotification) {
  TGDIPButton a, b;
  b.Font().SetName("Verdana");
  b.Font().SetSize(12);
  b.SetLayout(blPictureTop);
  b.SetSpacing(7);
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  a.Assign(&b);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a.Font().Name(), "Verdana");
  EXPECT_EQ(a.Font().Size(), 12);
  EXPECT_EQ(a.Layout(), blPictureTop);
  EXPECT_EQ(a.Spacing(), 7);
  TGDIPStatus status;
  a.Assign(&status);  // another kind: ignored
  EXPECT_EQ(changes, 1);
  a.Font().SetSize(9);
  EXPECT_EQ(changes, 2);
}

TEST(StatusBadgeTest, AssignCopiesFillAndFontButNotSpacing) {
  TGDIPStatus a, b;
  b.Fill().SetColor(0x0000FF);
  b.Font().SetColor(clWhite);
  b.SetSpacing(4);
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  a.Assign(&b);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(a.Fill().Color(), TColor(0x0000FF));
  EXPECT_EQ(a.Font().Color(), clWhite);
  EXPECT_EQ(a.Spacing(), 0);
}

TEST(StatusBadgeTest, OneCharacterBadgeIsACircleAndDrawsTheSameTwice) {
  Recorded r;
  TGDIPStatus status;
  int changes = 0;
  status.OnChange = [&](TObject*) { ++changes; };
  status.MeasureStatus(&r.graphics, "0");
  // 8 pt: box 4/9 em + 1/3 em wide, 1.2 em high: 8.296 x 12.8 -> 17 x 17.
  EXPECT_EQ(status.Height, 17);
  EXPECT_EQ(status.Width, 17);
  r.device.Clear();
  status.DrawStatus(&r.graphics, 80, 0, 0, 0, true, "0");
  const Lines first = r.device.Log();
  EXPECT_EQ(status.Fill().Rounding(), 8);  // 17 / 2 = 8.5, halves to even
  EXPECT_EQ(changes, 0);
  r.device.Clear();
  status.DrawStatus(&r.graphics, 80, 0, 0, 0, true, "0");
  EXPECT_EQ(r.device.Log(), first);
  // Centred caption: 80 + (17 - 8.889) / 2, (17 - 12.8) / 2.
  EXPECT_NE(Find(first, "DrawString \"0\" Tahoma 8pt (84.056, 2.1, 0, 0)"), nullptr);
  // The gloss over the upper half, rounded at the top like the badge.
  EXPECT_NE(Find(first, "FillPath Linear((79, -1, 19, 10.5) Vertical #AAFFFFFF-#1EFFFFFF gamma) [arc(80, 0, 16, 16, 180, 90)"),
            nullptr);

  status.SetSpacing(3);
  status.MeasureStatus(&r.graphics, "10");
  EXPECT_EQ(status.Width, 18 + 6);  // 14.222 + 4 rounds to 18
}

}  // namespace
}  // namespace quenvar::testing
