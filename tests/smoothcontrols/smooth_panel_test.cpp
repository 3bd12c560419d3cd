// Tests of the smooth panel: its fill rectangle, caption placement, the
// separator line, presets and copying, the HTML block and its anchors.
#include <gtest/gtest.h>

#include <climits>

#include "platform/gdiplus/raster_device.h"
#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/smooth_controls.h"
#include "support/headless_fixture.h"
#include "tests/platform/vcl/test_form.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

Lines PaintLog(TSmoothPanel& panel) {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
  panel.PaintPanel(&graphics);
  return device.Log();
}

const std::string* Find(const Lines& log, const std::string& part) {
  for (const auto& line : log) {
    if (line.find(part) != std::string::npos) return &line;
  }
  return nullptr;
}

TEST(SmoothPanelPaintTest, FillRectangleDependsOnTheBorder) {
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 60);
  Lines log = PaintLog(panel);
  EXPECT_NE(Find(log, "(0, 0, 100, 60)"), nullptr) << ::testing::PrintToString(log);
  panel.Fill().SetBorderColor(0x808080);
  log = PaintLog(panel);
  EXPECT_NE(Find(log, "(0, 0, 99, 59)"), nullptr) << ::testing::PrintToString(log);
  panel.SetBounds(0, 0, 1, 60);
  EXPECT_TRUE(PaintLog(panel).empty());
}

// The separator lies below the text, or 2 px above it on the bottom row;
// clNone draws none. The top-left caption sits at the rectangle's origin.
TEST(SmoothPanelPaintTest, CaptionAndSeparatorLine) {
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 80);
  panel.Caption.SetText("Primer conditions");
  Lines log = PaintLog(panel);
  const std::string* text = Find(log, "DrawString \"Primer conditions\" Tahoma 12pt (0, 0,");
  ASSERT_NE(text, nullptr) << ::testing::PrintToString(log);
  const std::string* line = Find(log, "DrawLine");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->find("(2, "), std::string::npos) << *line;
  EXPECT_EQ(line->find("(2, -2)"), std::string::npos) << *line;
  panel.Caption.SetLocation(plBottomLeft);
  log = PaintLog(panel);
  const std::string* bottom = Find(log, "DrawString");
  ASSERT_NE(bottom, nullptr);
  double x = -1, y = -1;
  std::sscanf(bottom->c_str() + bottom->find("pt (") + 4, "%lf, %lf", &x, &y);
  EXPECT_NE(Find(log, "DrawLine"), nullptr);
  EXPECT_NE(Find(log, "(2, " + std::to_string(static_cast<int>(y) - 2) + ")"), nullptr) << ::testing::PrintToString(log);
  panel.Caption.SetLineColor(clNone);
  EXPECT_EQ(Find(PaintLog(panel), "DrawLine"), nullptr);
}

// Fixed metrics: "Primer" at 12 pt measures 53.333 x 19.2, so tw 53 and th 19
// on a 200 x 80 panel: the free width is 147 and the free height 61.
TEST(SmoothPanelPaintTest, PlacementTable) {
  const struct {
    TSmoothLabelLocation location;
    int x, y;
  } cases[] = {
      {plTopLeft, 0, 0},     {plTopCenter, 73, 0},     {plTopRight, 147, 0},
      {plCenterLeft, 0, 30}, {plCenterCenter, 73, 30}, {plCenterRight, 147, 30},
      {plBottomLeft, 0, 61}, {plBottomCenter, 73, 61}, {plBottomRight, 147, 61},
      {plCustom, 5, 6},
  };
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 80);
  panel.Caption.SetText("Primer");
  panel.Caption.SetLeft(5);
  panel.Caption.SetTop(6);
  for (const auto& c : cases) {
    panel.Caption.SetLocation(c.location);
    const Lines log = PaintLog(panel);
    const std::string expected = "DrawString \"Primer\" Tahoma 12pt (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ",";
    EXPECT_NE(Find(log, expected), nullptr) << "location " << c.location << "\n" << ::testing::PrintToString(log);
  }
}

TEST(SmoothPanelPropertiesTest, PresetsAndAssign) {
  TSmoothPanel a(nullptr), b(nullptr);
  EXPECT_EQ(a.Width(), 256);
  EXPECT_EQ(a.Height(), 128);
  b.Fill().SetGradientType(gtHorizontal);
  b.SetStylePreset(4);
  EXPECT_EQ(b.Fill().GradientType(), gtVertical);
  EXPECT_EQ(b.Fill().Color(), 0xFAF1E9u);
  EXPECT_EQ(b.Fill().ColorMirrorTo(), 0xFFF2E7u);
  EXPECT_EQ(b.Fill().BorderColor(), 0xE3B28Du);
  EXPECT_EQ(b.Caption.ColorEnd(), 0x9F661Au);
  b.SetStylePreset(8);  // keeps the colours
  EXPECT_EQ(b.Fill().Color(), 0xFAF1E9u);
  b.Caption.SetText("Find primer");
  b.Caption.SetLineColor(0x123456);
  b.Caption.Font.SetSize(9);
  a.Assign(&b);
  EXPECT_EQ(a.Caption.Text(), "Find primer");
  EXPECT_EQ(a.Caption.ColorEnd(), 0x9F661Au);
  EXPECT_EQ(a.Caption.Font.Size(), 9);
  EXPECT_EQ(a.Caption.LineColor(), 0xB0721Cu);  // not copied
  EXPECT_EQ(a.Fill().Color(), 0xFAF1E9u);
}

// The block sits by HTMLLocation below the caption text, or at HTMLLeft and
// HTMLTop when custom; its anchors take HTMLURLColor and the underline.
TEST(SmoothPanelHtmlTest, BlockPlacementAndLook) {
  TSmoothPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 100);
  panel.Caption.SetHTMLText("Go <A href=\"x\">there</A>");
  Lines log = PaintLog(panel);
  const TRect centred = panel.HTMLRect();
  const int w = centred.Right - centred.Left, h = centred.Bottom - centred.Top;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(centred.Left, (200 - w) / 2);
  EXPECT_EQ(centred.Top, (100 - h) / 2);
  const std::string* anchor = Find(log, "DrawString \"there\"");
  ASSERT_NE(anchor, nullptr) << ::testing::PrintToString(log);
  EXPECT_NE(anchor->find("underline"), std::string::npos) << *anchor;
  EXPECT_NE(anchor->find("#FF0000FF"), std::string::npos) << *anchor;  // clBlue

  panel.Caption.SetText("Title");  // the caption's height moves the block down
  PaintLog(panel);
  EXPECT_GT(panel.HTMLRect().Top, centred.Top);
  panel.Caption.SetHTMLLocation(plTopLeft);
  PaintLog(panel);
  EXPECT_GT(panel.HTMLRect().Top, 0);
  EXPECT_EQ(panel.HTMLRect().Left, 0);

  panel.Caption.SetHTMLLocation(plCustom);
  panel.Caption.SetHTMLLeft(30);
  panel.Caption.SetHTMLTop(7);
  PaintLog(panel);
  EXPECT_EQ(panel.HTMLRect().Left, 30);
  EXPECT_EQ(panel.HTMLRect().Top, 7);
  EXPECT_EQ(panel.HTMLRect().Right - 30, w);
}

struct Pt {
  int x, y;
};

class SmoothPanelAnchorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    RegisterSmoothControls();
    form = new TTestForm(app.get(), {}, R"(object F: TTestForm
  Width = 400
  Height = 200
  object P: TSmoothPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 120
    Caption.HTMLText = 'Go <A href="site">there</A> now'
    Caption.HTMLLocation = plTopLeft
  end
end)");
    app->Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    panel = form->Get<TSmoothPanel>("P");
    panel->OnAnchorClick = [this](TObject*, const String& anchor) { clicks.push_back(anchor); };
  }

  // Paints the panel and gives the box of the pixels in the anchor colour
  // and one pixel of the plain text.
  void PaintAndFind(TRect& anchor, Pt& plain) {
    gdip::RasterDevice device(panel->Width(), panel->Height(), 0xFFFFFFFF);
    TGPGraphics graphics(device);
    panel->PaintPanel(&graphics);
    anchor = TRect{INT_MAX, INT_MAX, -1, -1};
    plain = Pt{-1, -1};
    for (int y = 0; y < device.Height(); ++y) {
      for (int x = 0; x < device.Width(); ++x) {
        const ARGB c = device.Pixel(x, y) & 0xFFFFFF;
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        if (b > 150 && r < 80 && g < 80) {
          anchor = TRect{std::min(anchor.Left, x), std::min(anchor.Top, y), std::max(anchor.Right, x + 1),
                         std::max(anchor.Bottom, y + 1)};
        } else if (r < 60 && g < 60 && b < 60 && plain.x < 0) {
          plain = Pt{x, y};
        }
      }
    }
  }

  TTestForm* form = nullptr;
  TSmoothPanel* panel = nullptr;
  std::vector<String> clicks;
};

TEST_F(SmoothPanelAnchorTest, TheAnchorIsFoundWhereItIsDrawn) {
  TRect a;
  Pt plain;
  PaintAndFind(a, plain);
  ASSERT_LT(a.Left, a.Right) << "no anchor pixels";
  ASSERT_GE(plain.x, 0) << "no plain text pixels";
  ASSERT_LT(plain.x, a.Left);  // "Go" comes first
  const int cx = (a.Left + a.Right) / 2, cy = (a.Top + a.Bottom) / 2;
  EXPECT_EQ(panel->HitTestAnchor(cx, cy), "site");
  EXPECT_EQ(panel->HitTestAnchor(a.Left + 1, cy), "site");
  EXPECT_EQ(panel->HitTestAnchor(plain.x, plain.y), "");
  EXPECT_EQ(panel->HitTestAnchor(a.Right + 30, cy), "");  // "now"
  EXPECT_EQ(panel->HitTestAnchor(cx, panel->Height() - 2), "");
}

// The hand shows over the anchor only, and the cursor set before comes back;
// a press fires OnAnchorClick with the anchor's value, elsewhere nothing.
TEST_F(SmoothPanelAnchorTest, CursorAndClick) {
  panel->SetCursor(crIBeam);
  TRect a;
  Pt plain;
  PaintAndFind(a, plain);
  const int cx = (a.Left + a.Right) / 2, cy = (a.Top + a.Bottom) / 2;
  User::Move(panel, cx, cy);
  EXPECT_EQ(panel->Cursor(), crHandPoint);
  User::Press(panel, cx, cy);
  User::Release(panel, cx, cy);
  EXPECT_EQ(clicks, std::vector<String>{"site"});
  User::Move(panel, plain.x, plain.y);
  EXPECT_EQ(panel->Cursor(), crIBeam);
  User::Press(panel, plain.x, plain.y);
  EXPECT_EQ(clicks.size(), 1u);

  // No HTML text: nothing to hit, anywhere.
  panel->Caption.SetHTMLText("");
  PaintAndFind(a, plain);
  User::Move(panel, cx, cy);
  User::Press(panel, cx, cy);
  EXPECT_EQ(panel->Cursor(), crIBeam);
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace quenvar::testing
