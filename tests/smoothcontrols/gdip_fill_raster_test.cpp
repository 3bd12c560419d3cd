// Tests of fills rendered on the raster device: pixel probes over a known
// background (per channel within 2 for solid colours, within 8 inside
// gradients, whose stops and gamma are spread over sub-steps) and a golden
// image of every kind of fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/gdip_fill.h"
#include "tests/smoothcontrols/fill_gallery_cells.h"

namespace quenvar::testing {
namespace {

constexpr ARGB kBackground = 0xFF204060;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string PatternPng() { return FileBytes(std::string(QUENVAR_TEST_IMAGES) + "/pattern.png"); }

int MaxChannelDiff(ARGB a, ARGB b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return d;
}

::testing::AssertionResult Near(ARGB actual, ARGB expected, int tolerance) {
  if (MaxChannelDiff(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  char buf[96];
  std::snprintf(buf, sizeof buf, "#%08X, expected #%08X within %d", actual, expected, tolerance);
  return ::testing::AssertionFailure() << buf;
}

// An opaque colour over the background at the given alpha.
ARGB Over(ARGB color, int alpha, ARGB background = kBackground) {
  ARGB out = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double c = (color >> shift & 0xFF), b = (background >> shift & 0xFF);
    out |= static_cast<ARGB>(std::lround(b + (c - b) * alpha / 255.0)) << shift;
  }
  return out;
}

// GDI+'s gamma-corrected blend at t (gamma 2.2).
ARGB Gamma(ARGB from, ARGB to, double t) {
  ARGB out = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double a = std::pow((from >> shift & 0xFF) / 255.0, 2.2), b = std::pow((to >> shift & 0xFF) / 255.0, 2.2);
    out |= static_cast<ARGB>(std::lround(255 * std::pow(a + (b - a) * t, 1 / 2.2))) << shift;
  }
  return out;
}

struct Canvas {
  explicit Canvas(int width = 140, int height = 60) : device(width, height, kBackground) {}
  gdip::RasterDevice device;
  TGPGraphics graphics{device};
  ARGB At(int x, int y) const { return device.Pixel(x, y); }
};

TEST(FillRasterTest, SolidWithOpacityOverTheBackground) {
  Canvas c;
  TGDIPFill fill;
  fill.SetColor(clWhite);
  fill.SetColorTo(clNone);
  fill.SetOpacity(128);
  fill.PaintFill(&c.graphics, MakeRect(10, 10, 100, 30));
  EXPECT_TRUE(Near(c.At(10, 10), Over(0xFFFFFFFF, 128), 2));
  EXPECT_TRUE(Near(c.At(109, 39), Over(0xFFFFFFFF, 128), 2));
  EXPECT_EQ(c.At(9, 10), kBackground);
  EXPECT_EQ(c.At(110, 39), kBackground);
  EXPECT_EQ(c.At(10, 40), kBackground);
}

TEST(FillRasterTest, DefaultVerticalGradientWithGamma) {
  Canvas c;
  TGDIPFill fill;
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  // The gradient runs over the rectangle grown by a pixel on each side.
  for (int y : {0, 7, 15, 22, 29}) {
    SCOPED_TRACE(y);
    const double t = (y + 1 + 0.5) / 32.0;
    EXPECT_TRUE(Near(c.At(50, y), Gamma(0xFFC0C0C0, 0xFF808080, t), 8));
    EXPECT_EQ(c.At(0, y), c.At(99, y));  // vertical: rows are even
  }
  // Gamma lifts the middle above the plain average (160).
  EXPECT_GT(int(c.At(50, 14) & 0xFF), 160);
}

TEST(FillRasterTest, HorizontalAndDiagonalDirections) {
  Canvas c;
  TGDIPFill fill;
  fill.SetColor(clBlack);
  fill.SetColorTo(clWhite);
  fill.SetGradientType(gtHorizontal);
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  // Probes away from the ends, where the gamma curve is too steep for the
  // stepped stops to follow within the tolerance.
  for (int x : {25, 50, 75}) {
    EXPECT_TRUE(Near(c.At(x, 15), Gamma(0xFF000000, 0xFFFFFFFF, (x + 1.5) / 102), 8)) << x;
  }
  EXPECT_EQ(c.At(50, 0), c.At(50, 29));

  // On a square the diagonal modes run corner to corner: x + y (or x - y)
  // constant is one colour.
  Canvas square(70, 70);
  const auto grey = [&](int x, int y) { return int(square.At(x, y) & 0xFF); };
  fill.SetGradientType(gtForwardDiagonal);  // dark at the top-left, light at the bottom-right
  fill.PaintFill(&square.graphics, MakeRect(0, 0, 62, 62));
  EXPECT_LT(grey(2, 2) + 64, grey(31, 31));
  EXPECT_LT(grey(31, 31) + 32, grey(59, 59));
  EXPECT_NEAR(grey(52, 10), grey(10, 52), 2);
  fill.SetGradientType(gtBackwardDiagonal);  // dark at the top-right
  fill.PaintFill(&square.graphics, MakeRect(0, 0, 62, 62));
  EXPECT_LT(grey(59, 2) + 64, grey(31, 31));
  EXPECT_LT(grey(31, 31) + 32, grey(2, 59));
  EXPECT_NEAR(grey(10, 10), grey(52, 52), 2);
  fill.SetGradientType(gtAngle);  // 90 degrees runs down, as the vertical mode does
  fill.SetAngle(90);
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  EXPECT_EQ(c.At(0, 5), c.At(99, 5));
  EXPECT_LT(c.At(50, 1) & 0xFF, c.At(50, 28) & 0xFF);
}

TEST(FillRasterTest, MirrorHalvesMeetAtTheSeamRow) {
  Canvas c;
  TGDIPFill fill;
  fill.SetColor(clWhite);
  fill.SetColorTo(0x808080);
  fill.SetColorMirror(0x0000C0);  // dark red in TColor
  fill.SetColorMirrorTo(0x00C0FF);
  fill.SetGradientMirrorType(gtVertical);
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 40));
  EXPECT_TRUE(Near(c.At(50, 19), 0xFFC00000, 2));  // the seam row, solid ColorMirror
  EXPECT_TRUE(Near(c.At(50, 0), Gamma(0xFFFFFFFF, 0xFF808080, 1.5 / 23), 8));
  EXPECT_TRUE(Near(c.At(50, 18), Gamma(0xFFFFFFFF, 0xFF808080, 19.5 / 23), 8));
  EXPECT_TRUE(Near(c.At(50, 39), Gamma(0xFFC00000, 0xFFFFC000, 21.5 / 23), 8));
}

TEST(FillRasterTest, RadialGlowsFromTheMiddleOfTheEdge) {
  Canvas c;
  TGDIPFill fill;
  fill.SetGradientType(gtRadial);
  fill.SetColor(0x000080);   // start: dark red
  fill.SetColorTo(0xFFFF00);  // end: cyan, at the glow's centre
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  EXPECT_TRUE(Near(c.At(50, 0), 0xFF00FFFF, 8));
  EXPECT_TRUE(Near(c.At(0, 29), 0xFF800000, 8));
  EXPECT_TRUE(Near(c.At(99, 29), 0xFF800000, 8));
  EXPECT_EQ(c.At(100, 15), kBackground);  // clipped to the rectangle

  Canvas lower;
  fill.SetColor(clSilver);
  fill.SetColorMirror(0x000080);
  fill.SetColorMirrorTo(0xFFFF00);
  fill.SetGradientType(gtSolid);
  fill.SetGradientMirrorType(gtRadial);
  fill.PaintFill(&lower.graphics, MakeRect(0, 0, 100, 30));
  // The lower half's centre takes its start colour, its edges the end colour.
  EXPECT_TRUE(Near(lower.At(50, 29), 0xFF800000, 8));
  EXPECT_TRUE(Near(lower.At(0, 15), 0xFF00FFFF, 8));
  EXPECT_TRUE(Near(lower.At(50, 5), 0xFFC0C0C0, 2));
}

TEST(FillRasterTest, RoundingCutsTheCornersOnly) {
  Canvas c;
  TGDIPFill fill;
  fill.SetColor(clWhite);
  fill.SetColorTo(clNone);
  fill.SetRounding(8);
  fill.SetRoundingType(rtTop);
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  EXPECT_TRUE(Near(c.At(0, 0), kBackground, 2));
  EXPECT_TRUE(Near(c.At(99, 0), kBackground, 2));
  // rtTop leaves the bottom corners square. The outermost pixels are half
  // covered: the edges lie on pixel centres, as in GDI+.
  EXPECT_TRUE(Near(c.At(1, 28), 0xFFFFFFFF, 2));
  EXPECT_TRUE(Near(c.At(98, 28), 0xFFFFFFFF, 2));
  EXPECT_TRUE(Near(c.At(8, 8), 0xFFFFFFFF, 2));
}

TEST(FillRasterTest, ShadowBorderHatchAndTexture) {
  Canvas c;
  TGDIPFill fill;
  fill.SetColor(clWhite);
  fill.SetColorTo(clNone);
  fill.SetShadowOffset(5);
  fill.SetShadowColor(clBlack);
  fill.SetBorderColor(clBlack);
  fill.PaintFill(&c.graphics, MakeRect(0, 0, 100, 30));
  // The shadow shows right and below the face, darker than the background
  // but never opaque (alpha at most 180).
  const ARGB strip = c.At(97, 12);
  EXPECT_LT(strip & 0xFF, kBackground & 0xFF);
  EXPECT_GE(int(strip & 0xFF), int(Over(0xFF000000, 180) & 0xFF) - 2);
  EXPECT_TRUE(Near(c.At(99, 29), kBackground, 30));  // the faint outer edge
  EXPECT_TRUE(Near(c.At(50, 0), 0xFF000000, 2));     // border over the face
  EXPECT_TRUE(Near(c.At(50, 12), 0xFFFFFFFF, 2));
  EXPECT_TRUE(Near(c.At(101, 12), kBackground, 0));

  Canvas h;
  TGDIPFill hatch;
  hatch.SetGradientType(gtHatch);
  hatch.SetColor(clBlack);
  hatch.SetColorTo(clWhite);
  hatch.PaintFill(&h.graphics, MakeRect(0, 0, 32, 16));
  for (int y = 0; y < 16; ++y) {
    EXPECT_TRUE(Near(h.At(5, y), y % 8 == 0 ? 0xFF000000 : 0xFFFFFFFF, 2)) << y;
  }

  Canvas t;
  TGDIPFill texture;
  texture.SetGradientType(gtTexture);
  texture.SetBackGroundPicturePosition(ppTiled);
  texture.BackGroundPicture().Assign(TPicture{PatternPng()});
  texture.PaintFill(&t.graphics, MakeRect(0, 0, 30, 20));
  for (int x = 0; x < 30; x += 6) {
    EXPECT_TRUE(Near(t.At(x, 4), 0xFF00A000, 2)) << x;  // tiled from the origin
    EXPECT_TRUE(Near(t.At(x + 4, 9), 0xFF0000C8, 2)) << x;
  }
  EXPECT_EQ(t.At(30, 4), kBackground);
}

// Golden images: tests/golden/<name>.png, compared per channel. The
// tolerance of 2 absorbs the rounding of antialiased edges and gamma steps
// between Qt builds; QUENVAR_UPDATE_GOLDEN=1 rewrites the file, on purpose only.
void ExpectGolden(const gdip::RasterDevice& device, const std::string& name, int tolerance) {
  const std::string golden = std::string(QUENVAR_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("QUENVAR_UPDATE_GOLDEN")) {
    ASSERT_TRUE(device.SavePng(golden));
    return;
  }
  const std::filesystem::path out_dir = std::filesystem::path(::testing::TempDir()) / "quenvar_golden";
  std::filesystem::create_directories(out_dir);
  IStream stream{FileBytes(golden)};
  TGPBitmap expected(&stream);
  ASSERT_EQ(expected.GetLastStatus(), Ok) << golden;
  ASSERT_EQ(int(expected.GetWidth()), device.Width());
  ASSERT_EQ(int(expected.GetHeight()), device.Height());
  gdip::RasterDevice diff(device.Width(), device.Height(), 0xFF000000);
  TGPGraphics diff_graphics(diff);
  const TGPSolidBrush mark(0xFFFF0000);
  int worst = 0, bad = 0, worst_x = 0, worst_y = 0;
  for (int y = 0; y < device.Height(); ++y) {
    for (int x = 0; x < device.Width(); ++x) {
      ARGB want = 0;
      expected.GetPixel(x, y, want);
      const int d = MaxChannelDiff(device.Pixel(x, y), want);
      if (d <= tolerance) continue;
      ++bad;
      diff_graphics.FillRectangle(&mark, MakeRect(x, y, 1, 1));
      if (d > worst) worst = d, worst_x = x, worst_y = y;
    }
  }
  if (bad == 0) return;
  device.SavePng((out_dir / (name + ".out.png")).string());
  diff.SavePng((out_dir / (name + ".diff.png")).string());
  ADD_FAILURE() << name << ": " << bad << " pixels differ by more than " << tolerance << ", at most " << worst
                << " at (" << worst_x << ", " << worst_y << "); output and diff in " << out_dir;
}

TEST(FillRasterTest, GoldenEveryKindOfFill) {
  const auto cells = FillGalleryCells(PatternPng());
  constexpr int kColumns = 4, kGap = 8;
  const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
  gdip::RasterDevice device(kColumns * (kCellWidth + kGap) + kGap, rows * (kCellHeight + kGap) + kGap, 0xFFE8E8E8);
  TGPGraphics graphics(device);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    PaintGalleryCell(graphics, cells[i], kGap + column * (kCellWidth + kGap), kGap + row * (kCellHeight + kGap));
  }
  ExpectGolden(device, "fill_kinds", 2);
}

}  // namespace
}  // namespace quenvar::testing
