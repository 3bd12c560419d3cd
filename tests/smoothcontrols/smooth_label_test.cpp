// Tests of the smooth label: where its caption goes, which brush draws it,
// when the fill and text are left out, copying, and a pixel probe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/gdiplus/raster_device.h"
#include "platform/gdiplus/recording_device.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar::testing {
namespace {

using Lines = std::vector<std::string>;

// Paints the label into a recording device and hands back the logged drawing calls. The device is
// local, so each call starts from an empty log and two paints never mix.
Lines PaintLog(TSmoothLabel& label) {
  gdip::RecordingDevice device;
  TGPGraphics graphics{device};
  label.PaintLabel(&graphics);
  return device.Log();
}

// Returns a pointer into the given log, to the first line containing the part, or null when none
// does. It is valid only as long as that log, so a result taken from a temporary has to be copied
// within the same statement.
const std::string* Find(const Lines& log, const std::string& part) {
  for (const auto& line : log) {
    if (line.find(part) != std::string::npos) return &line;
  }
  return nullptr;
}

// The measured box (width, height) of the paint's MeasureString line.
std::pair<double, double> MeasuredBox(const Lines& log) {
  const std::string* line = Find(log, "MeasureString");
  if (!line) return {-1, -1};
  double x = 0, y = 0, w = -1, h = -1;
  // The numbers follow the last arrow in the line. All four are read because the size comes after
  // the origin, and w and h stay -1 if the parse stops short.
  std::sscanf(line->c_str() + line->rfind("-> (") + 4, "%lf, %lf, %lf, %lf", &x, &y, &w, &h);
  return {w, h};
}

// The origin of the DrawString layout rectangle.
std::pair<double, double> DrawnAt(const Lines& log) {
  const std::string* line = Find(log, "DrawString");
  if (!line) return {-1, -1};
  double x = -1, y = -1;
  // Only the first two numbers of the rectangle are needed. The -1 defaults, also returned when
  // nothing was drawn, can't pass for a text placed at the origin.
  std::sscanf(line->c_str() + line->find("pt (") + 4, "%lf, %lf", &x, &y);
  return {x, y};
}

// Wraps a name the way SetLayoutProperty takes enum members and booleans, so the tests go through
// the lookup by name.
LayoutValue Ident(const char* text) {
  LayoutValue v;
  v.kind = LayoutValue::Kind::Ident;
  v.text = text;
  return v;
}

// Pins the size, text and font so that measured boxes can be compared between labels, and returns
// the same label so the call can be nested in PaintLog.
TSmoothLabel& Sized(TSmoothLabel& label, int w, int h, const char* text = "Quenvar") {
  label.SetBounds(0, 0, w, h);
  label.Caption.SetText(text);
  label.Caption.Font.SetName("Tahoma");
  label.Caption.Font.SetSize(8);
  return label;
}

// Every location against the measured box, in the rectangle less one pixel
// (101 x 41 gives 100 x 40); plCustom takes Left/Top and ignores the rectangle.
TEST(SmoothLabelPaintTest, LocationsPlaceTheTextFromTheMeasuredBox) {
  TSmoothLabel probe(nullptr);
  const auto [tw, th] = MeasuredBox(PaintLog(Sized(probe, 101, 41)));
  ASSERT_GT(tw, 10);
  ASSERT_GT(th, 5);
  // The free space left beside the text. A measured width of 43.6 would round to 44, leaving dx =
  // 56, so centred text starts at 28 and right-aligned text at 56.
  const int dx = 100 - static_cast<int>(std::nearbyint(tw)), dy = 40 - static_cast<int>(std::nearbyint(th));
  const struct {
    const char* location;
    int x, y;
  } cases[] = {{"plTopLeft", 0, 0},          {"plTopCenter", dx / 2, 0},       {"plTopRight", dx, 0},
               {"plCenterLeft", 0, dy / 2},  {"plCenterCenter", dx / 2, dy / 2}, {"plCenterRight", dx, dy / 2},
               {"plBottomLeft", 0, dy},      {"plBottomCenter", dx / 2, dy},   {"plBottomRight", dx, dy},
               {"plCustom", 44, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    TSmoothLabel label(nullptr);
    Sized(label, 101, 41);
    ASSERT_TRUE(label.SetLayoutProperty("Caption.Location", Ident(c.location)));
    // The offsets are set for every case, so the nine named places also show that they disregard
    // them.
    label.Caption.SetLeft(44);
    label.Caption.SetTop(8);
    const auto at = DrawnAt(PaintLog(label));
    EXPECT_EQ(at.first, c.x);
    EXPECT_EQ(at.second, c.y);
  }
  // A shadowed fill shrinks the rectangle the text is placed in.
  TSmoothLabel shadowed(nullptr);
  Sized(shadowed, 101, 41);
  shadowed.SetTransparent(false);
  shadowed.Fill().SetShadowOffset(10);
  ASSERT_TRUE(shadowed.SetLayoutProperty("Caption.Location", Ident("plBottomRight")));
  const auto at = DrawnAt(PaintLog(shadowed));
  // The shadow offset of 10 comes off both width and height, so the bottom-right corner moves in
  // by 10 each way.
  EXPECT_EQ(at.first, dx - 10);
  EXPECT_EQ(at.second, dy - 10);
}

TEST(SmoothLabelPaintTest, BrushFollowsTheGradientType) {
  // Colours are set as 0xBBGGRR but logged as AARRGGBB: the default start 0xFFE09F reads 9FE0FF,
  // and the end 0x754F00 reads 004F75 with its opacity 80 in front. {W} and {H} stand for the
  // measured text box, not the label's size.
  const struct {
    TGradientType kind;
    const char* brush;  // empty: no text drawn
  } cases[] = {
      {gtSolid, "Solid(#FF9FE0FF)"},
      {gtVertical, "Linear((0, 0)-(0, {H}) #FF9FE0FF-#80004F75)"},
      {gtHorizontal, "Linear((0, 0)-({W}, 0) #FF9FE0FF-#80004F75)"},
      {gtForwardDiagonal, "Linear((0, 0)-({W}, {H}) #FF9FE0FF-#80004F75)"},
      {gtBackwardDiagonal, "Linear((0, {H})-({W}, 0) #80004F75-#FF9FE0FF)"},
      {gtHatch, "Hatch(Cross #FF9FE0FF on #80004F75)"},
      {gtRadial, ""},
      {gtAngle, ""},
      {gtTexture, ""},  // the picture is empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TSmoothLabel label(nullptr);
    Sized(label, 200, 40);
    // Top left puts the text box at the origin, so the gradient points need no offset.
    label.Caption.SetLocation(plTopLeft);
    label.Caption.SetGradientType(c.kind);
    label.Caption.SetHatchStyle(HatchStyleCross);
    label.Caption.SetOpacityEnd(0x80);
    const Lines log = PaintLog(label);
    const std::string* drawn = Find(log, "DrawString");
    if (!*c.brush) {
      EXPECT_EQ(drawn, nullptr);
      continue;
    }
    ASSERT_NE(drawn, nullptr) << ::testing::PrintToString(log);
    const auto [tw, th] = MeasuredBox(log);
    char w[32], h[32];
    // The expected numbers must be spelled as in the log, since the comparison is by text.
    std::snprintf(w, sizeof w, "%g", tw);
    std::snprintf(h, sizeof h, "%g", th);
    std::string brush = c.brush;
    for (auto pos = brush.find("{W}"); pos != std::string::npos; pos = brush.find("{W}")) brush.replace(pos, 3, w);
    for (auto pos = brush.find("{H}"); pos != std::string::npos; pos = brush.find("{H}")) brush.replace(pos, 3, h);
    EXPECT_NE(drawn->find(brush), std::string::npos) << *drawn << "\nwanted " << brush;
  }
}

TEST(SmoothLabelPaintTest, TinyLabelsEmptyTextsAndTransparency) {
  TSmoothLabel label(nullptr);
  // Painting works in the rectangle less one pixel, so a width of 1 leaves nothing to draw in. The
  // height is tried on its own below.
  Sized(label, 1, 40);
  label.SetTransparent(false);
  EXPECT_TRUE(PaintLog(label).empty());  // not even the fill
  Sized(label, 100, 1);
  EXPECT_TRUE(PaintLog(label).empty());
  Sized(label, 100, 40, "");
  Lines log = PaintLog(label);
  EXPECT_NE(Find(log, "Fill"), nullptr);
  // The part "String" matches both MeasureString and DrawString, so an empty caption is not even
  // measured.
  EXPECT_EQ(Find(log, "String"), nullptr);
  label.SetTransparent(true);
  Sized(label, 100, 40);
  log = PaintLog(label);
  EXPECT_EQ(Find(log, "FillRectangle"), nullptr) << ::testing::PrintToString(log);
  EXPECT_NE(Find(log, "DrawString"), nullptr);
}

// Without WordWrap the format says NoWrap; with it the flag goes.
TEST(SmoothLabelPaintTest, WordWrapDropsTheNoWrapFlag) {
  TSmoothLabel label(nullptr);
  Sized(label, 60, 80, "A caption far too long for its label");
  const std::string unwrapped = *Find(PaintLog(label), "DrawString");
  label.SetWordWrap(true);
  const std::string wrapped = *Find(PaintLog(label), "DrawString");
  // 0x1000 is the GDI+ NoWrap flag. The comma in both patterns makes the match exact: "flags 0,"
  // can't match "flags 0x1000,".
  EXPECT_NE(unwrapped.find("format(flags 0x1000,"), std::string::npos) << unwrapped;
  EXPECT_NE(wrapped.find("format(flags 0,"), std::string::npos) << wrapped;
}

TEST(SmoothLabelPropertiesTest, DefaultsAssignAndLayoutNames) {
  TSmoothLabel a(nullptr), b(nullptr);
  EXPECT_EQ(a.Width(), 280);
  EXPECT_EQ(a.Height(), 50);
  EXPECT_TRUE(a.Transparent());
  EXPECT_EQ(a.Caption.Font.Size(), 20);
  EXPECT_EQ(a.Caption.Location(), plCenterCenter);
  EXPECT_EQ(a.Caption.ColorStart(), 0xFFE09Fu);
  EXPECT_EQ(a.Caption.ColorEnd(), 0x754F00u);
  EXPECT_EQ(a.Caption.GradientType(), gtVertical);
  EXPECT_EQ(a.Version(), "1.1.0.0");

  LayoutValue n;
  n.kind = LayoutValue::Kind::Integer;
  n.integer = 7;
  ASSERT_TRUE(b.SetLayoutProperty("Caption.Top", n));
  ASSERT_TRUE(b.SetLayoutProperty("Caption.GradientType", Ident("gtHatch")));
  ASSERT_TRUE(b.SetLayoutProperty("Caption.HatchStyle", Ident("HatchStyleWeave")));
  ASSERT_TRUE(b.SetLayoutProperty("Fill.GradientType", Ident("gtHorizontal")));
  ASSERT_TRUE(b.SetLayoutProperty("Transparent", Ident("False")));
  // An unknown member name throws instead of returning false.
  EXPECT_THROW(b.SetLayoutProperty("Caption.Location", Ident("plMiddle")), LayoutValueError);
  b.Caption.SetText("Sentido");
  // Differs from the default of 20, so a copied font would show up in the check after Assign.
  b.Caption.Font.SetSize(12);
  b.SetWordWrap(true);

  a.Assign(&b);
  EXPECT_EQ(a.Caption.Text(), "Sentido");
  EXPECT_EQ(a.Caption.Top(), 7);
  EXPECT_EQ(a.Caption.GradientType(), gtHatch);
  EXPECT_EQ(a.Caption.HatchStyle(), HatchStyleWeave);
  EXPECT_EQ(a.Fill().GradientType(), gtHorizontal);
  EXPECT_FALSE(a.Transparent());
  EXPECT_TRUE(a.WordWrap());
  EXPECT_EQ(a.Caption.Font.Size(), 20);  // the caption's font is not copied
  a.Assign(nullptr);                      // anything but a label is ignored
  EXPECT_EQ(a.Caption.Text(), "Sentido");
}

// Real pixels: a solid red caption on a white fill.
TEST(SmoothLabelPixelTest, SolidCaptionOnItsFill) {
  TSmoothLabel label(nullptr);
  Sized(label, 120, 40, "MMMM");
  label.Caption.Font.SetSize(16);
  label.Caption.SetGradientType(gtSolid);
  label.Caption.SetColorStart(0x0000FF);  // red
  label.SetTransparent(false);
  label.Fill().SetColor(0xFFFFFF);
  // With both ends white the fill is plain white whatever its gradient type.
  label.Fill().SetColorTo(0xFFFFFF);
  // The device starts opaque black, so pixels nobody painted count as neither red nor white.
  gdip::RasterDevice device(120, 40, 0xFF000000);
  TGPGraphics g(device);
  label.PaintLabel(&g);
  int red = 0, white = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const ARGB p = device.Pixel(x, y) & 0xFFFFFF;
      // Only pure red counts: blended edge pixels match neither colour, so the limits sit well
      // below the 4800 pixels.
      red += p == 0xFF0000;
      white += p == 0xFFFFFF;
    }
  }
  EXPECT_GT(red, 40);
  EXPECT_GT(white, 2000);
  // The fill covers 119 x 39 pixels, columns 0 to 118 and rows 0 to 38, so this corner keeps the
  // starting black.
  EXPECT_EQ(device.Pixel(119, 39) & 0xFFFFFF, 0u);  // the last row and column stay out of the fill
}

}  // namespace
}  // namespace quenvar::testing
