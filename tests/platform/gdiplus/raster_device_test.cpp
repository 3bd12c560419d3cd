// The raster device through the object layer, by pixel probes on a known
// background: within 2 per channel for solid colours, 8 for gradients (the
// painter's sampling and the gradient tables differ from GDI+'s by a few levels).
#include "platform/gdiplus/raster_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/gdiplus/smooth_gdip.h"
#include "platform/headless/raster_image.h"

namespace quenvar {
namespace {

using gdip::RasterDevice;

// Opaque white in ARGB order, alpha in the top byte. It is the default background, so a probe that
// expects it checks that nothing was drawn there.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr int kSolid = 2, kGradient = 8;

// Alpha counts as one of the four channels, so a pixel with the right colour but the wrong opacity
// also fails. 0xFF808080 against 0xFF7F7F7F gives 1.
int MaxChannelDiff(ARGB a, ARGB b) {
  int worst = 0;
  for (const int shift : {24, 16, 8, 0}) {
    // The casts to int must come before the subtraction: ARGB is unsigned, and a smaller channel
    // minus a larger one would wrap to a huge value.
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

std::string Hex(ARGB c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%08X", static_cast<unsigned>(c));
  return buf;
}

// A macro rather than a function, so that a failure names the line of the test. It ends in an open
// stream expression, which lets callers append their own text with <<. Arguments are evaluated
// again for the failure message, so pass none with side effects.
#define EXPECT_PIXEL(device, x, y, expected, tolerance)                                                   \
  EXPECT_LE(MaxChannelDiff((device).Pixel(x, y), expected), tolerance)                                    \
      << "pixel (" << (x) << ", " << (y) << ") is " << Hex((device).Pixel(x, y)) << ", expected " << Hex(expected)

// Interpolates each channel on its own, alpha included, from a at t = 0 to b at t = 1. There is no
// clamp: t must stay within 0 and 1, or a channel would spill into its neighbour's bits.
ARGB Mix(ARGB a, ARGB b, double t) {
  ARGB out = 0;
  for (const int shift : {24, 16, 8, 0}) {
    const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    // Rounds to nearest, halves away from zero: black to white at 0.5 is 127.5 and becomes 0x80.
    out |= static_cast<ARGB>(std::lround(v)) << shift;
  }
  return out;
}

struct Canvas {
  explicit Canvas(int w = 64, int h = 64, ARGB background = kWhite) : device(w, h, background) {}
  // Must stay declared before graphics: members are built in declaration order and destroyed in
  // reverse, so the device exists before the graphics that draws on it and outlives it. Tests draw
  // through graphics and read back through device.
  RasterDevice device;
  TGPGraphics graphics{device};
};

// Solid fills, half pixels, lines ------------------------------------------------------

TEST(RasterSolid, RectanglesFillWholePixelsWithoutSmoothing) {
  Canvas c;
  TGPSolidBrush brush(0xFF204080);
  // Position and size, not two corners: this covers columns 10 to 29 and rows 10 to 14. The probes
  // sit on both sides of the right and bottom edges to catch a fill that is one pixel too large or
  // too small.
  c.graphics.FillRectangle(&brush, 10, 10, 20, 5);
  EXPECT_PIXEL(c.device, 10, 10, 0xFF204080, 0);
  EXPECT_PIXEL(c.device, 29, 14, 0xFF204080, 0);
  EXPECT_PIXEL(c.device, 30, 14, kWhite, 0);
  EXPECT_PIXEL(c.device, 29, 15, kWhite, 0);
  EXPECT_PIXEL(c.device, 9, 10, kWhite, 0);
  // Translucent colours blend over what is there.
  TGPSolidBrush half(0x80000000);
  // Alpha 0x80 is 128 of 255, so black over white leaves 255 - 128 = 127, or 0x7F, in each colour
  // channel.
  c.graphics.FillRectangle(&half, 0, 40, 10, 10);
  EXPECT_PIXEL(c.device, 5, 45, 0xFF7F7F7F, kSolid);
}

TEST(RasterSolid, AntialiasedIntegerRectanglesHaveHalfCoveredEdgesAsInGdiPlus) {
  // GDI+ puts pixel centres on whole coordinates: an antialiased rectangle from 10
  // to 20 covers half of pixels 9.5..10.5 and 19.5..20.5 only with the half offset.
  Canvas c;
  c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  TGPSolidBrush black(0xFF000000);
  c.graphics.FillRectangle(&black, 10, 10, 10, 10);
  EXPECT_PIXEL(c.device, 15, 15, 0xFF000000, kSolid);
  // Column 10 spans 9.5 to 10.5 and the rectangle starts at 10, so half of it is black and it
  // lands near 0x80. Column 20 is the mirror case, and column 9 ends at 9.5, before the rectangle
  // begins.
  EXPECT_PIXEL(c.device, 10, 15, 0xFF808080, kSolid);
  EXPECT_PIXEL(c.device, 20, 15, 0xFF808080, kSolid);
  EXPECT_PIXEL(c.device, 9, 15, kWhite, kSolid);
  // With the half offset pixel 30 spans 30 to 31, so whole coordinates fall on pixel borders:
  // column 30 is fully covered and column 40 not touched at all.
  c.graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
  c.graphics.FillRectangle(&black, 30, 30, 10, 10);
  EXPECT_PIXEL(c.device, 30, 35, 0xFF000000, kSolid);
  EXPECT_PIXEL(c.device, 40, 35, kWhite, kSolid);
}

TEST(RasterPen, OnePixelLinesOnWholeCoordinatesAreCrisp) {
  Canvas c;
  c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  TGPPen pen(0xFF0000FF, 1);
  // A line of width 1 on y = 20 covers 19.5 to 20.5, exactly the extent of row 20 when centres lie
  // on whole coordinates. Any shift would leave grey in rows 19 or 21.
  c.graphics.DrawLine(&pen, 5, 20, 50, 20);
  EXPECT_PIXEL(c.device, 25, 20, 0xFF0000FF, kSolid);
  EXPECT_PIXEL(c.device, 25, 19, kWhite, kSolid);
  EXPECT_PIXEL(c.device, 25, 21, kWhite, kSolid);
  TGPPen wide(0xFF000000, 5);
  c.graphics.DrawLine(&wide, 5, 40, 50, 40);
  // Width 5 around y = 40 covers 37.5 to 42.5, which is rows 38 to 42 in full.
  for (int y = 38; y <= 42; ++y) EXPECT_PIXEL(c.device, 25, y, 0xFF000000, kSolid);
  EXPECT_PIXEL(c.device, 25, 36, kWhite, kSolid);
  // Flat caps: nothing beyond the end points.
  EXPECT_PIXEL(c.device, 52, 40, kWhite, kSolid);
}

TEST(RasterPen, DotsAndDashesFollowThePenWidth) {
  Canvas c(64, 16);
  TGPPen dots(0xFF000000, 2);
  dots.SetDashStyle(DashStyleDot);
  c.graphics.DrawLine(&dots, 0, 4, 40, 4);
  // Dots two pixels long, two apart.
  for (int x = 0; x < 16; ++x) {
    // Dash lengths are multiples of the pen width, so at width 2 a dot is two pixels: x = 0 and 1
    // are black, 2 and 3 white, 4 and 5 black again.
    EXPECT_PIXEL(c.device, x, 4, (x / 2) % 2 == 0 ? 0xFF000000 : kWhite, kSolid) << "x " << x;
  }
  TGPPen dashes(0xFF000000, 1);
  dashes.SetDashStyle(DashStyleDash);
  c.graphics.DrawLine(&dashes, 0, 10, 40, 10);
  // At width 1 a dash is three pixels with a gap of one: x = 0, 1, 2 are black and 3 is white.
  for (int x = 0; x < 8; ++x) EXPECT_PIXEL(c.device, x, 10, x % 4 < 3 ? 0xFF000000 : kWhite, kSolid) << "x " << x;
}

TEST(RasterPen, JoinsShapeTheOuterCorner) {
  // A right angle drawn 10 pixels wide: the miter fills the corner square, the
  // bevel cuts it diagonally, the round join rounds it.
  struct Row {
    const char* name;
    LineJoin join;
    // Whether pixel (44, 44), near the tip of the outer corner, is painted with this join.
    bool corner;
  } rows[] = {{"miter", LineJoinMiter, true}, {"bevel", LineJoinBevel, false}, {"round", LineJoinRound, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas c;
    TGPPen pen(0xFF000000, 10);
    pen.SetLineJoin(row.join);
    TGPGraphicsPath path;
    // Both segments share (40, 40) and belong to one figure, so the pen makes a join there instead
    // of two caps.
    path.AddLine(10, 40, 40, 40);
    path.AddLine(40, 40, 40, 10);
    c.graphics.DrawPath(&pen, &path);
    EXPECT_PIXEL(c.device, 40, 40, 0xFF000000, kSolid);
    // The pen reaches 5 pixels from the path, so the miter's tip is at (45, 45). The bevel cuts
    // from (45, 40) to (40, 45), the line x + y = 85, and 44 + 44 = 88 lies beyond it. The round
    // join has radius 5, and (44, 44) is about 5.7 from the corner.
    EXPECT_PIXEL(c.device, 44, 44, row.corner ? 0xFF000000 : kWhite, kSolid);
  }
}

// Linear gradients -------------------------------------------------------------------------

// The far edge of a tiled gradient is where the next tile starts, so probes stop
// a pixel short of it (the fills grow their gradient rectangles by one for this).
TEST(RasterLinear, ModesRunFromTheirStartingCorner) {
  const ARGB a = 0xFF000000, b = 0xFFFFFFFF;
  struct Row {
    const char* name;
    LinearGradientMode mode;
    // Expected fraction of the way from a to b at a pixel. The backward diagonal starts at the top
    // right: (99, 0) gives (1 - 0.99 + 0) / 2 = 0.005, and (1, 49) gives (1 - 0.01 + 0.98) / 2 =
    // 0.985.
    double (*t)(double x, double y);
  } rows[] = {
      {"horizontal", LinearGradientModeHorizontal, [](double x, double) { return x / 100; }},
      {"vertical", LinearGradientModeVertical, [](double, double y) { return y / 50; }},
      {"forward diagonal", LinearGradientModeForwardDiagonal,
       [](double x, double y) { return (x / 100 + y / 50) / 2; }},
      {"backward diagonal", LinearGradientModeBackwardDiagonal,
       [](double x, double y) { return (1 - x / 100 + y / 50) / 2; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas c(100, 50);
    TGPLinearGradientBrush brush(MakeRect(0, 0, 100, 50), a, b, row.mode);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 50);
    // The first four probes lie at or beside the corners, so a gradient that runs from the wrong
    // corner fails even where its middle would agree. (20, 40) lies off both centre lines and
    // separates the two diagonals.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{1, 49}, std::pair{99, 49},
                               std::pair{50, 25}, std::pair{20, 40}}) {
      EXPECT_PIXEL(c.device, x, y, Mix(a, b, row.t(x, y)), kGradient);
    }
  }
}

TEST(RasterLinear, AnglesAndScalingTurnTheGradient) {
  const ARGB a = 0xFF000000, b = 0xFFFFFFFF;
  struct Row {
    const char* name;
    REAL angle;
    bool scalable;
    // Expected fraction, as in the test of the modes. Unscaled, 45 degrees runs along x + y, which
    // goes from 0 to 100 + 50 = 150 over the rectangle. The probe (98, 1) tells the two 45-degree
    // rows apart: 99 / 150 = 0.66 unscaled, (0.98 + 0.02) / 2 = 0.5 scaled.
    double (*t)(double x, double y);
  } rows[] = {
      {"90", 90, false, [](double, double y) { return y / 50; }},
      // Not scaled: lines at right angles to the true 45 degrees.
      {"45", 45, false, [](double x, double y) { return (x + y) / 150; }},
      // Scaled: the angle is taken in the unit square, as the diagonal modes.
      {"45 scaled", 45, true, [](double x, double y) { return (x / 100 + y / 50) / 2; }},
      {"180", 180, false, [](double x, double) { return (100 - x) / 100; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas c(100, 50);
    TGPLinearGradientBrush brush(MakeRect(0, 0, 100, 50), a, b, row.angle, row.scalable);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 50);
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{98, 1}, std::pair{1, 48}, std::pair{60, 30}}) {
      EXPECT_PIXEL(c.device, x, y, Mix(a, b, row.t(x, y)), kGradient);
    }
  }
}

TEST(RasterLinear, GammaCorrectionBrightensTheMiddle) {
  Canvas c(100, 4);
  // The plain and the corrected gradient fill two strips of one canvas, rows 0 and 1 and rows 2
  // and 3, with the same colours and the same horizontal extent, so that gamma is the only
  // difference between them.
  TGPLinearGradientBrush plain(MakeRect(0, 0, 100, 2), 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal);
  c.graphics.FillRectangle(&plain, 0, 0, 100, 2);
  TGPLinearGradientBrush gamma(MakeRect(0, 2, 100, 2), 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal);
  gamma.SetGammaCorrection(true);
  c.graphics.FillRectangle(&gamma, 0, 2, 100, 2);
  EXPECT_PIXEL(c.device, 50, 0, 0xFF808080, kGradient);
  // Halfway in linear light: 255 * 0.5^(1/2.2) = 186.
  EXPECT_PIXEL(c.device, 50, 2, 0xFFBABABA, kGradient);
  EXPECT_PIXEL(c.device, 0, 2, 0xFF000000, kGradient);
  // The ends stay put under gamma; only what lies between moves. At 0.99 the corrected value is
  // 255 * 0.99^(1/2.2), about 254.
  EXPECT_PIXEL(c.device, 99, 2, 0xFFFEFEFE, kGradient);
}

TEST(RasterLinear, PresetBlendsAndTiling) {
  Canvas c(101, 10);
  // The two colours given here are fully transparent and must not show: the preset colours set
  // below take their place.
  TGPLinearGradientBrush brush(MakeRect(0, 0, 100, 5), 0, 0, LinearGradientModeHorizontal);
  const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  // Uneven on purpose, so that green sits at x = 20 and not in the middle. At x = 60 the fraction
  // is (0.6 - 0.2) / 0.8 = 0.5 between green and blue, which gives 0xFF008080.
  const REAL positions[] = {0, 0.2f, 1};
  brush.SetInterpolationColors(colors, positions, 3);
  c.graphics.FillRectangle(&brush, 0, 0, 101, 5);
  EXPECT_PIXEL(c.device, 0, 2, 0xFFFF0000, kGradient);
  EXPECT_PIXEL(c.device, 20, 2, 0xFF00FF00, kGradient);
  EXPECT_PIXEL(c.device, 60, 2, 0xFF008080, kGradient);
  // From two points the gradient repeats beyond them (WrapModeTile).
  TGPLinearGradientBrush points(MakePoint(0, 0), MakePoint(20, 0), 0xFF000000, 0xFFFFFFFF);
  // The gradient is 20 pixels long, so x = 10, 30 and 70 are all halfway through a tile: 70 = 3 *
  // 20 + 10.
  c.graphics.FillRectangle(&points, 0, 5, 101, 5);
  EXPECT_PIXEL(c.device, 10, 7, 0xFF808080, kGradient);
  EXPECT_PIXEL(c.device, 30, 7, 0xFF808080, kGradient);
  EXPECT_PIXEL(c.device, 70, 7, 0xFF808080, kGradient);
}

// Path gradients -----------------------------------------------------------------------------

// The colour GDI+ gives a point inside an ellipse path gradient: the ratio of its
// distance from the centre point to that of the boundary along the same ray.
ARGB EllipseReference(double x, double y, double ex, double ey, double a, double b, double cx, double cy,
                      ARGB centre, ARGB surround) {
  const double dx = x - cx, dy = y - cy;
  // At the centre point there is no ray to follow, and qa below would be zero and divide.
  if (dx == 0 && dy == 0) return centre;
  // (cx + t dx - ex)^2 / a^2 + (cy + t dy - ey)^2 / b^2 = 1, t > 0.
  const double px = cx - ex, py = cy - ey;
  // Coefficients of the quadratic in t that comes from putting the ray into the ellipse's
  // equation. Here (ex, ey) is the middle of the ellipse, a and b are its radii, and (cx, cy) is
  // the gradient's centre point.
  const double qa = dx * dx / (a * a) + dy * dy / (b * b);
  const double qb = 2 * (px * dx / (a * a) + py * dy / (b * b));
  // Negative as long as the centre point lies inside the ellipse, which callers must ensure: the
  // square root then has a positive argument, and exactly one root is positive. For the test below
  // it is 900 / 8100 + 400 / 2500 - 1, about -0.73.
  const double qc = px * px / (a * a) + py * py / (b * b) - 1;
  // t says how many times the step from the centre point to the pixel fits on the way to the
  // boundary. The root with the plus sign is the positive one, in the pixel's own direction.
  const double t = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  // A pixel halfway to the boundary has t = 2 and so an even mix. Beyond the boundary t is below
  // 1, and the clamp holds the result at the surround colour.
  return Mix(centre, surround, std::clamp(1 / t, 0.0, 1.0));
}

TEST(RasterPathGradient, AnEllipseShadesByTheRatioAlongEachRay) {
  Canvas c(200, 120);
  TGPGraphicsPath ellipse;
  ellipse.AddEllipse(10, 10, 180, 100);
  TGPPathGradientBrush brush(&ellipse);
  const ARGB centre = 0xFFFFFFFF, surround = 0xFF2050A0;
  brush.SetCenterColor(centre);
  brush.SetCenterPoint(MakePoint(70, 40));  // off the middle
  ARGB colors[] = {surround};
  int count = 1;
  brush.SetSurroundColors(colors, count);
  c.graphics.FillPath(&brush, &ellipse);
  int probes = 0;
  // Steps of 7 and 9 spread the probes over many different rays instead of lining them up on the
  // axes.
  for (int y = 15; y < 106; y += 7) {
    for (int x = 15; x < 186; x += 9) {
      // Maps the ellipse to a unit circle. The limit of 0.9 is on the squared radius, so probes
      // reach out to about 95% of the way to the rim.
      const double nx = (x - 100) / 90.0, ny = (y - 60) / 50.0;
      if (nx * nx + ny * ny > 0.9) continue;  // away from the antialiased rim
      EXPECT_PIXEL(c.device, x, y, EllipseReference(x, y, 100, 60, 90, 50, 70, 40, centre, surround), kGradient);
      ++probes;
    }
  }
  // Keeps the test from passing with next to nothing compared: the grid has 13 rows of 19 points,
  // and the rim check above skips some of them.
  EXPECT_GT(probes, 100);
  EXPECT_PIXEL(c.device, 2, 2, kWhite, 0);  // outside the path
}

TEST(RasterPathGradient, ClampLeavesWhatLiesOutsideTheBrushPath) {
  // The radial half of the fills: a rectangle filled with an ellipse's gradient.
  Canvas c(100, 40);
  TGPGraphicsPath ellipse;
  // Spans y from -20 to 40, so the top third lies above the canvas. Its middle is (50, 10), but
  // the gradient's centre point is moved to (50, 0), on the first visible row.
  ellipse.AddEllipse(0, -20, 100, 60);
  TGPPathGradientBrush brush(&ellipse);
  brush.SetCenterPoint(MakePoint(50, 0));
  brush.SetCenterColor(0xFFFF0000);
  ARGB colors[] = {0xFF0000FF};
  int count = 1;
  brush.SetSurroundColors(colors, count);
  // The brush keeps its default wrap mode. The rectangle is larger than the visible part of the
  // ellipse, so its lower corners get no colour from the brush and must keep the background
  // exactly.
  c.graphics.FillRectangle(&brush, 0, 0, 100, 40);
  EXPECT_PIXEL(c.device, 50, 0, 0xFFFF0000, kGradient);
  EXPECT_PIXEL(c.device, 1, 38, kWhite, 0);   // corner outside the ellipse
  EXPECT_PIXEL(c.device, 98, 38, kWhite, 0);
  // 38 of the 40 pixels from the centre point to the rim, a ratio of 0.95, leaves about 13 of red.
  // That is why the tolerance is wide here.
  EXPECT_PIXEL(c.device, 50, 38, 0xFF0000FF, 40);  // near the rim: mostly the surround
}

// The smooth controls' shadow: transparent at the path, 180 from a tenth inwards.
void SetShadowBlend(TGPPathGradientBrush& brush) {
  brush.SetWrapMode(WrapModeClamp);
  const ARGB colors[] = {0, MakeColor(180, 0, 0, 0), MakeColor(180, 0, 0, 0)};
  // In a path gradient position 0 is the boundary and 1 the centre point. Alpha climbs from 0 to
  // 180 over the outer tenth and then holds, which makes a soft edge around an even middle.
  const REAL positions[] = {0, 0.1f, 1};
  brush.SetInterpolationColors(colors, positions, 3);
}

TEST(RasterPathGradient, AShadowIsOpaqueInsideAndFadesAtTheEdge) {
  Canvas c(120, 120);
  c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  TGPGraphicsPath path;
  path.AddRectangle(MakeRect(10, 10, 100, 100));
  TGPPathGradientBrush brush(&path);
  SetShadowBlend(brush);
  c.graphics.FillPath(&brush, &path);
  // 255 - 180 = 75, which is 0x4B.
  const ARGB shadow = 0xFF4B4B4B;  // 180 of black over white
  EXPECT_PIXEL(c.device, 60, 60, shadow, kGradient);
  EXPECT_PIXEL(c.device, 60, 20, shadow, kGradient);   // the tenth from the edge: 5 px in
  // The centre is 50 pixels from the edge, so the ramp is 5 pixels long. Row 12 is 2 pixels in,
  // two fifths of the way up the ramp.
  EXPECT_PIXEL(c.device, 60, 12, Mix(kWhite, shadow, 2 / 5.0), kGradient);
  EXPECT_PIXEL(c.device, 5, 60, kWhite, 0);
}

TEST(RasterPathGradient, SurroundColoursMixAlongTheBoundary) {
  Canvas c(100, 100);
  TGPGraphicsPath path;
  path.AddRectangle(MakeRect(0, 0, 100, 100));
  TGPPathGradientBrush brush(&path);
  brush.SetCenterColor(0xFF808080);
  // One colour for each corner, in the order the path holds its points: top left, top right,
  // bottom right, bottom left.
  ARGB corners[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  int count = 4;
  EXPECT_EQ(brush.SetSurroundColors(corners, count), Ok);
  c.graphics.FillRectangle(&brush, 0, 0, 100, 100);
  // One pixel from the edge is 49 of the 50 pixels out from the centre, a ratio of 0.98.
  EXPECT_PIXEL(c.device, 1, 1, Mix(0xFF808080, 0xFFFF0000, 0.98), kGradient);
  EXPECT_PIXEL(c.device, 99, 1, Mix(0xFF808080, 0xFF00FF00, 0.98), kGradient);
  // The ray through (50, 1) meets the top edge midway between the red and the green corner, so the
  // boundary colour there is an even mix of the two, which is then mixed with the centre colour.
  EXPECT_PIXEL(c.device, 50, 1, Mix(0xFF808080, Mix(0xFFFF0000, 0xFF00FF00, 0.5), 0.98), kGradient);
  EXPECT_PIXEL(c.device, 50, 50, 0xFF808080, kGradient);
}

// Gradients drawn one after the other that differ in a single colour or blend
// position each shade by their own, whatever was shaded before them.
TEST(RasterPathGradient, GradientsDifferingInOneColourOrPositionShadeByTheirOwn) {
  const ARGB shadow = 0xFF4B4B4B;  // 180 of black over white
  const ARGB black180 = MakeColor(180, 0, 0, 0);
  const struct {
    const char* name;
    // Used only when blend is empty. The blend rows leave it at 0.
    ARGB centre;
    std::vector<ARGB> blend;  // a preset blend when not empty
    std::vector<REAL> positions;
    // Row 60 is the centre point, where the centre colour shows alone. Row 20 is 10 of the 50
    // pixels in from the edge, at position 0.2: past a ramp that ends at 0.1, but only 0.2 / 0.5 =
    // 0.4 of the way up one that ends at 0.5.
    int probe_y;
    ARGB expected;
  } rows[] = {
      {"red centre", 0xFFFF0000, {}, {}, 60, 0xFFFF0000},
      {"green centre", 0xFF00FF00, {}, {}, 60, 0xFF00FF00},
      {"blend from a tenth", 0, {0, black180, black180}, {0, 0.1f, 1}, 20, shadow},
      {"blend from a half", 0, {0, black180, black180}, {0, 0.5f, 1}, 20, Mix(kWhite, shadow, 0.4)},
  };
  // Order matters: the rows that differ in just one value follow each other directly, so a result
  // carried over from the previous gradient would show up as that row's colour.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Canvas c(120, 120);
    TGPGraphicsPath path;
    path.AddRectangle(MakeRect(10, 10, 100, 100));
    TGPPathGradientBrush brush(&path);
    // A preset blend supplies the colours from boundary to centre by itself, so a row sets either
    // the blend or the centre and surround colours.
    if (row.blend.empty()) {
      brush.SetCenterColor(row.centre);
      ARGB surround[] = {0xFF0000FF};
      int count = 1;
      brush.SetSurroundColors(surround, count);
    } else {
      brush.SetInterpolationColors(row.blend.data(), row.positions.data(), static_cast<int>(row.blend.size()));
    }
    c.graphics.FillPath(&brush, &path);
    EXPECT_PIXEL(c.device, 60, row.probe_y, row.expected, kGradient);
  }
}

// Hatches and textures -------------------------------------------------------------------------

TEST(RasterHatch, EveryStyleDrawsItsPatternOnTheDeviceGrid) {
  for (int style = 0; style < HatchStyleTotal; ++style) {
    SCOPED_TRACE(style);
    Canvas c(24, 24);
    TGPHatchBrush brush(static_cast<HatchStyle>(style), 0xFF000000, 0xFFFFFFFF);
    c.graphics.FillRectangle(&brush, 3, 5, 16, 16);  // off the pattern's grid on purpose
    // Eight bytes, one for each row of the pattern, with the leftmost pixel in the highest bit.
    const std::uint8_t* bits = gdip::HatchPattern(static_cast<HatchStyle>(style));
    // Mismatches are counted, so a bad style gives one failure and not up to 256.
    int wrong = 0;
    for (int y = 5; y < 21; ++y) {
      for (int x = 3; x < 19; ++x) {
        // Indexed by device coordinates, not from the corner of the rectangle: the first pixel
        // filled, (3, 5), must show byte 5, bit 0x80 >> 3 = 0x10. A pattern anchored at the
        // rectangle would start at byte 0 instead.
        const bool fore = bits[y % 8] & (0x80 >> (x % 8));
        wrong += c.device.Pixel(x, y) != (fore ? 0xFF000000u : kWhite);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The named line styles, written out from their names rather than read from the
// device's table: a line every 8 pixels through the pattern's origin.
TEST(RasterHatch, LineStylesDrawTheirLines) {
  const struct {
    HatchStyle style;
    const char* name;
    // Says whether a pattern cell is in the foreground colour. Both coordinates arrive reduced to
    // 0 to 7.
    bool (*fore)(int x, int y);
  } styles[] = {
      {HatchStyleHorizontal, "horizontal", [](int, int y) { return y == 0; }},
      {HatchStyleVertical, "vertical", [](int x, int) { return x == 0; }},
      {HatchStyleForwardDiagonal, "forward diagonal", [](int x, int y) { return x == y; }},
      {HatchStyleBackwardDiagonal, "backward diagonal", [](int x, int y) { return x + y == 7; }},
      {HatchStyleCross, "cross", [](int x, int y) { return x == 0 || y == 0; }},
      {HatchStyleDiagonalCross, "diagonal cross", [](int x, int y) { return x == y || x + y == 7; }},
  };
  for (const auto& s : styles) {
    SCOPED_TRACE(s.name);
    Canvas c(24, 24);
    TGPHatchBrush brush(s.style, 0xFF000000, 0xFFFFFFFF);
    // 24 by 24 pixels hold three repeats each way, so a pattern with the wrong period fails as
    // well.
    c.graphics.FillRectangle(&brush, 0, 0, 24, 24);
    std::string wrong;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const std::uint32_t expected = s.fore(x % 8, y % 8) ? 0xFF000000u : kWhite;
        // Collects the coordinates of the wrong pixels, so that a single failure shows the shape
        // of the error.
        if (c.device.Pixel(x, y) != expected) wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
    EXPECT_EQ(wrong, "");
  }
}

TEST(RasterHatch, PatternsDifferAndPercentagesGrow) {
  auto count = [](HatchStyle s) {
    int n = 0;
    // Counts the foreground pixels in the eight rows, from 0 to 64 in total.
    for (int y = 0; y < 8; ++y) n += __builtin_popcount(gdip::HatchPattern(s)[y]);
    return n;
  };
  for (int a = 0; a < HatchStyleTotal; ++a) {
    EXPECT_GT(count(static_cast<HatchStyle>(a)), 0) << a;
    // Starting at a + 1 compares each pair of styles once and never a style with itself.
    for (int b = a + 1; b < HatchStyleTotal; ++b) {
      EXPECT_NE(std::memcmp(gdip::HatchPattern(static_cast<HatchStyle>(a)),
                            gdip::HatchPattern(static_cast<HatchStyle>(b)), 8),
                0)
          << a << " and " << b;
    }
  }
  const struct {
    HatchStyle style;
    int percent;
  } shares[] = {{HatchStyle05Percent, 5},  {HatchStyle10Percent, 10}, {HatchStyle20Percent, 20},
                {HatchStyle25Percent, 25}, {HatchStyle30Percent, 30}, {HatchStyle40Percent, 40},
                {HatchStyle50Percent, 50}, {HatchStyle60Percent, 60}, {HatchStyle70Percent, 70},
                {HatchStyle75Percent, 75}, {HatchStyle80Percent, 80}, {HatchStyle90Percent, 90}};
  // Only whole pixels can be set, so the share may be off by one: 5% of 64 is 3.2, which allows 3
  // or 4 pixels.
  for (const auto& s : shares) EXPECT_NEAR(count(s.style), s.percent * 64 / 100.0, 1) << s.percent;
}

TEST(RasterTexture, ImagesTileFromTheOriginAndFlipWhenAsked) {
  // A 2 x 1 image: red, blue.
  const std::uint8_t pixels[] = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF};  // BGRA
  // Width, height and then the stride in bytes: two pixels of four bytes make 8.
  TGPBitmap bitmap(2, 1, 8, pixels);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  Canvas c(8, 4);
  TGPTextureBrush tile(&bitmap, WrapModeTile);
  // The image is one pixel high and the strip two, so it repeats downwards too. The probes read
  // the second row of each strip for that reason.
  c.graphics.FillRectangle(&tile, 0, 0, 8, 2);
  TGPTextureBrush flip(&bitmap, WrapModeTileFlipX);
  c.graphics.FillRectangle(&flip, 0, 2, 8, 2);
  const ARGB red = 0xFFFF0000, blue = 0xFF0000FF;
  const ARGB tiled[] = {red, blue, red, blue, red, blue, red, blue};
  // Each second tile is mirrored, so equal colours meet at the tile borders: red blue, then blue
  // red.
  const ARGB flipped[] = {red, blue, blue, red, red, blue, blue, red};
  for (int x = 0; x < 8; ++x) {
    EXPECT_PIXEL(c.device, x, 1, tiled[x], kSolid);
    EXPECT_PIXEL(c.device, x, 3, flipped[x], kSolid);
  }
  // With clamp the image appears once at the origin. Both the columns to its right and the row
  // below it must stay background.
  Canvas once(8, 2);
  TGPTextureBrush clamp(&bitmap, WrapModeClamp);
  once.graphics.FillRectangle(&clamp, 0, 0, 8, 2);
  EXPECT_PIXEL(once.device, 0, 0, red, kSolid);
  EXPECT_PIXEL(once.device, 1, 0, blue, kSolid);
  EXPECT_PIXEL(once.device, 2, 0, kWhite, kSolid);
  EXPECT_PIXEL(once.device, 0, 1, kWhite, kSolid);
}

// State ------------------------------------------------------------------------------------------

TEST(RasterState, ClipsCombineAndTransformsMove) {
  Canvas c(40, 40);
  TGPSolidBrush black(0xFF000000);
  c.graphics.SetClip(MakeRect(0, 0, 20, 20));
  // The overlap of 0 to 20 and 10 to 30 is 10 to 20. The probes at 5 and 25 each lie in just one
  // of the two rectangles.
  c.graphics.SetClip(MakeRect(10, 10, 20, 20), CombineModeIntersect);
  c.graphics.FillRectangle(&black, 0, 0, 40, 40);
  EXPECT_PIXEL(c.device, 15, 15, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 5, 5, kWhite, 0);
  EXPECT_PIXEL(c.device, 25, 25, kWhite, 0);
  c.graphics.ResetClip();
  c.device.Clear(kWhite);
  c.graphics.SetClip(MakeRect(0, 0, 10, 10));
  c.graphics.SetClip(MakeRect(30, 30, 10, 10), CombineModeUnion);
  // Cuts a corner out of the first of the two united squares: (2, 2) is lost while (7, 7) stays,
  // and (20, 20) was in neither.
  c.graphics.SetClip(MakeRect(0, 0, 5, 5), CombineModeExclude);
  c.graphics.FillRectangle(&black, 0, 0, 40, 40);
  EXPECT_PIXEL(c.device, 7, 7, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 35, 35, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 2, 2, kWhite, 0);
  EXPECT_PIXEL(c.device, 20, 20, kWhite, 0);
  c.graphics.ResetClip();
  c.device.Clear(kWhite);
  // The clip is taken in the transform of the moment; drawing later moves alone.
  c.graphics.TranslateTransform(10, 5);
  // The translation places this clip at columns 10 to 19 and rows 5 to 14 of the device. It must
  // stay there after the transform is reset, so (12, 7) is painted and (5, 7) is not.
  c.graphics.SetClip(MakeRect(0, 0, 10, 10));
  c.graphics.ResetTransform();
  c.graphics.FillRectangle(&black, 0, 0, 40, 40);
  EXPECT_PIXEL(c.device, 12, 7, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 5, 7, kWhite, 0);
  c.graphics.ResetClip();
  c.device.Clear(kWhite);
  c.graphics.TranslateTransform(10, 5);
  // The later call acts on the points first, so the translation is not scaled: 4 by 4 becomes 8 by
  // 8 with its corner at (10, 5), covering columns 10 to 17 and rows 5 to 12. In the opposite
  // order the corner would land on (20, 10).
  c.graphics.ScaleTransform(2, 2);
  c.graphics.FillRectangle(&black, 0, 0, 4, 4);
  EXPECT_PIXEL(c.device, 10, 5, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 17, 12, 0xFF000000, 0);
  EXPECT_PIXEL(c.device, 18, 13, kWhite, 0);
}

// Images -------------------------------------------------------------------------------------------

std::string Bmp24(int w, int h, const std::vector<ARGB>& bottom_up) {
  // BMP rows are padded to a multiple of four bytes: two pixels take 6 bytes and get 8.
  const int row = (w * 3 + 3) / 4 * 4;
  // The pixels follow a file header of 14 bytes and an info header of 40.
  const int size = 54 + row * h;
  // The zero fill also supplies the fields not written below, among them the compression field,
  // where zero means uncompressed, and the row padding.
  std::string b(static_cast<std::size_t>(size), '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    // BMP fields are little-endian. Writing byte by byte gives that order on any host.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  // A positive height means the rows are stored from the bottom up, which is why the colours are
  // passed in that order.
  put32(22, h);
  // Planes and, below, bits per pixel are 16-bit fields. Both values fit the low byte, and the
  // high byte is already zero.
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // No bounds check: callers must pass w * h colours.
      const ARGB c = bottom_up[y * w + x];
      const int at = 54 + y * row + x * 3;
      // Stored as blue, green, red. Alpha has no place in this format and is dropped.
      b[at] = static_cast<char>(c);
      b[at + 1] = static_cast<char>(c >> 8);
      b[at + 2] = static_cast<char>(c >> 16);
    }
  }
  return b;
}

TEST(RasterImage, BitmapsDecodeWithTheirFormatAndDrawExactlyOrStretched) {
  // 2 x 2: bottom row red, green; top row blue, white.
  IStream stream{Bmp24(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF})};
  TGPBitmap bitmap(&stream);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  EXPECT_EQ(ImageFormatOf(&bitmap), 2);
  EXPECT_EQ(bitmap.GetWidth(), 2u);
  EXPECT_EQ(bitmap.GetHeight(), 2u);
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat24bppRGB);
  ARGB bottom_left = 0;
  // GetPixel counts rows from the top, so the first colour in the file, red, is found at (0, 1).
  EXPECT_EQ(bitmap.GetPixel(0, 1, bottom_left), Ok);
  EXPECT_EQ(bottom_left, 0xFFFF0000u);
  // Column 2 is one past the last in an image two pixels wide.
  EXPECT_EQ(bitmap.GetPixel(2, 0, bottom_left), InvalidParameter);
  Canvas c(16, 16);
  // At its own size the image must be copied without any resampling, hence the tolerance of 0 for
  // these probes.
  c.graphics.DrawImage(&bitmap, 3, 4, 2, 2);
  EXPECT_PIXEL(c.device, 3, 4, 0xFF0000FF, 0);
  EXPECT_PIXEL(c.device, 4, 5, 0xFF00FF00, 0);
  // Stretched fourfold. The probes take the outer corners, which lie farthest from the borders
  // where neighbouring colours may blend.
  c.graphics.DrawImage(&bitmap, 8, 8, 8, 8);
  EXPECT_PIXEL(c.device, 8, 8, 0xFF0000FF, kGradient);
  EXPECT_PIXEL(c.device, 15, 15, 0xFF00FF00, kGradient);
  // A colour key makes its colour transparent.
  TGPImageAttributes keyed;
  // The lower and upper end of the key are the same colour, so only pure red drops out: the bottom
  // left pixel shows the background and its green neighbour still draws.
  keyed.SetColorKey(0xFFFF0000, 0xFFFF0000);
  c.device.Clear(kWhite);
  c.graphics.DrawImage(&bitmap, MakeRect(0, 0, 2, 2), 0, 0, 2, 2, UnitPixel, &keyed);
  EXPECT_PIXEL(c.device, 0, 1, kWhite, 0);
  EXPECT_PIXEL(c.device, 1, 1, 0xFF00FF00, 0);
}

TEST(RasterImage, FormatsAreToldFromTheBytes) {
  RasterDevice png_source(3, 2, 0xFF102030);
  const std::string path = ::testing::TempDir() + "gdiplus_format.png";
  ASSERT_TRUE(png_source.SavePng(path));
  // Binary mode is needed: a PNG holds carriage returns and line feeds that text mode may
  // translate on some platforms.
  std::ifstream in(path, std::ios::binary);
  IStream png{std::string(std::istreambuf_iterator<char>(in), {})};
  // The smallest GIF: one transparent-free pixel.
  IStream gif{std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                          "\x00\x02\x02\x44\x01\x00;",
                          35)};
  // Two different failures: bytes that match no format give UnknownImageFormat, while a stream
  // with no bytes gives InvalidParameter.
  IStream text{"not an image at all"};
  IStream empty{""};
  TGPImage png_image(&png), gif_image(&gif), text_image(&text), empty_image(&empty);
  EXPECT_EQ(ImageFormatOf(&png_image), 6);
  EXPECT_EQ(png_image.GetWidth(), 3u);
  EXPECT_EQ(ImageFormatOf(&gif_image), 7);
  EXPECT_EQ(gif_image.GetPixelFormat(), PixelFormat8bppIndexed);
  EXPECT_EQ(text_image.GetLastStatus(), UnknownImageFormat);
  EXPECT_EQ(ImageFormatOf(&text_image), 0);
  EXPECT_EQ(text_image.GetWidth(), 0u);
  EXPECT_EQ(empty_image.GetLastStatus(), InvalidParameter);
}

TEST(RasterImage, CorruptBytesGiveAStatusAndNoPicture) {
  std::string truncated = Bmp24(4, 4, std::vector<ARGB>(16, 0xFF00FF00));
  // Ends inside the info header, which runs from byte 14 to byte 54, so the header itself cannot
  // be read in full.
  truncated.resize(30);
  std::string huge = Bmp24(1, 1, {0xFF000000});
  // Overwrites width and height in a valid file that carries a single pixel. The size the header
  // claims is then far more than the data behind it.
  for (const int at : {18, 22}) {
    huge[at] = '\x00';
    huge[at + 1] = '\x00';
    huge[at + 2] = '\x01';  // 65536 x 65536
    huge[at + 3] = '\x00';
  }
  // The last two inputs hold just the signature of their format, so they are recognised as BMP and
  // PNG but have nothing to decode.
  for (const auto& bytes : {truncated, huge, std::string("BM"), std::string("\x89PNG\r\n\x1a\n", 8)}) {
    IStream stream{bytes};
    TGPBitmap bitmap(&stream);
    EXPECT_NE(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    Canvas c(8, 8);
    // A failed image still exists as an object and may be passed on. Drawing it must report an
    // error and leave the canvas as it was.
    EXPECT_NE(c.graphics.DrawImage(&bitmap, 0, 0, 8, 8), Ok);
    EXPECT_PIXEL(c.device, 4, 4, kWhite, 0);
  }
}

// Text ------------------------------------------------------------------------------------------

int InkIn(const RasterDevice& d, int x0, int y0, int x1, int y1) {
  int n = 0;
  // The box is half open and is cut to the device, so callers may pass one that reaches past the
  // edges.
  for (int y = std::max(0, y0); y < std::min(d.Height(), y1); ++y) {
    // Looks at the low byte only, which is blue. That is enough for black text on white, where all
    // colour channels move together, but would not serve for coloured text.
    for (int x = std::max(0, x0); x < std::min(d.Width(), x1); ++x) n += (d.Pixel(x, y) & 0xFF) < 128;
  }
  return n;
}

TFont Font(const String& name, int size) {
  TFont f;
  f.SetName(name);
  f.SetSize(size);
  return f;
}

TEST(RasterText, TextDrawsInsideItsRectangleWithTheFormatsAlignment) {
  Canvas c(200, 60);
  std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Tahoma", 10)));
  TGPSolidBrush black(0xFF000000);
  TGPStringFormat centred;
  centred.SetAlignment(StringAlignmentCenter);
  centred.SetLineAlignment(StringAlignmentCenter);
  // A length of -1 means the text runs to its terminator.
  c.graphics.DrawString(u"Primer", -1, font.get(), MakeRect(20, 10, 160, 40), &centred, &black);
  TGPRectF box;
  c.graphics.MeasureString(u"Primer", -1, font.get(), MakeRect(20, 10, 160, 40), &centred, box);
  EXPECT_GT(InkIn(c.device, 20, 10, 180, 50), 20);
  EXPECT_EQ(InkIn(c.device, 0, 0, 200, 10) + InkIn(c.device, 0, 50, 200, 60), 0);
  // Centred: as much room left and right of the ink, within a pixel or two.
  int left = 200, right = 0;
  // Scans columns one pixel wide. left and right start crossed, so the first column with ink sets
  // both.
  for (int x = 0; x < 200; ++x) {
    if (InkIn(c.device, x, 0, x + 1, 60) > 0) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // The rectangle covers columns 20 to 179, so the room is left - 20 on one side and 179 - right
  // on the other.
  EXPECT_NEAR(left - 20, 180 - 1 - right, 3);
  // The rectangle runs from 20 to 180, so its middle is at 100, and the measured box must be
  // centred there like the ink.
  EXPECT_NEAR(box.X + box.Width / 2, 100, 0.5);
  EXPECT_GT(box.Width, right - left);
}

TEST(RasterText, NoWrapCutsAtTheRectangleAndWrappingAddsLines) {
  std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Verdana", 10)));
  const WideString text = u"Find primers that detect length polymorphism";
  Canvas c(300, 100);
  TGPSolidBrush black(0xFF000000);
  TGPStringFormat no_wrap(StringFormatFlagsNoWrap);
  c.graphics.DrawString(text, -1, font.get(), MakeRect(0, 0, 80, 20), &no_wrap, &black);
  EXPECT_GT(InkIn(c.device, 0, 0, 80, 20), 0);
  // Covers everything to the right of the rectangle over the full height, so text that runs on
  // past column 80 is caught.
  EXPECT_EQ(InkIn(c.device, 80, 0, 300, 100), 0);
  TGPRectF one, wrapped;
  int lines = 0;
  TGPStringFormat wrapping;
  // Wide enough for the whole text on one line, which makes one.Height the height of a single line
  // for the comparison below.
  c.graphics.MeasureString(text, -1, font.get(), MakeRect(0, 0, 1000, 1000), &wrapping, one);
  c.graphics.MeasureString(text, -1, font.get(), MakeRect(0, 0, 100, 1000), &wrapping, wrapped, nullptr, &lines);
  EXPECT_GE(lines, 3);
  // Lines are stacked without extra spacing: three lines must measure three times the height of
  // one.
  EXPECT_NEAR(wrapped.Height, one.Height * lines, 0.01);
  EXPECT_LE(wrapped.Width, 100);
}

TEST(RasterText, TheHotkeyCharacterIsUnderlinedOnlyWhenShown) {
  std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Tahoma", 12)));
  TGPSolidBrush black(0xFF000000);
  // Ink in the lower part of the line, where letters without descenders have none.
  auto lower_ink = [&](HotkeyPrefix prefix) {
    Canvas c(120, 40);
    TGPStringFormat format;
    format.SetHotkeyPrefix(prefix);
    c.graphics.DrawString(u"&mmm", -1, font.get(), MakePoint(5, 5), &format, &black);
    TGPRectF box;
    // A width and height of zero put no limit on the layout, so the box has the text's natural
    // size.
    c.graphics.MeasureString(u"&mmm", -1, font.get(), MakeRect(5, 5, 0, 0), &format, box);
    // The strip runs from the middle of the line to a pixel below it. Whatever the letters leave
    // there is the same for both prefixes and cancels in the subtraction, so that only the
    // underline remains.
    return InkIn(c.device, 0, static_cast<int>(5 + box.Height * 0.5), 120, static_cast<int>(6 + box.Height));
  };
  // The underline spans the first "m", several pixels wide.
  EXPECT_GE(lower_ink(HotkeyPrefixShow) - lower_ink(HotkeyPrefixHide), 6);
}

// Device contexts and degenerate input --------------------------------------------------------------

// A clip box (a paint's exposed rectangle) leaves out what lies outside it and
// draws every pixel inside exactly as without it: shadows, gradients and text.
TEST(RasterDeviceContext, AClipBoxDrawsItsPixelsAsWithoutIt) {
  // One function draws the scene on either device, so the clip box is the only thing that can make
  // the two results differ. The graphics is local and ends before any pixel is compared.
  const auto draw = [](RasterDevice& device) {
    TGPGraphics g(device);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPGraphicsPath frame;
    frame.AddRectangle(MakeRect(5, 5, 110, 130));
    TGPPathGradientBrush shadow(&frame);
    SetShadowBlend(shadow);
    g.FillPath(&shadow, &frame);
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(10, 20, 100, 90);
    TGPPathGradientBrush glow(&ellipse);
    glow.SetCenterColor(0xFFFFFF00);
    ARGB surround[] = {0xFF2050A0};
    int count = 1;
    glow.SetSurroundColors(surround, count);
    g.FillRectangle(&glow, 10, 20, 100, 90);
    TGPGraphicsPath cell;
    cell.AddEllipse(0, 0, 24, 30);
    TGPPathGradientBrush tiles(&cell);
    // A cell of 24 by 30 repeated over the lower half. The clip box starts within a cell, which
    // checks that tiling still counts from the origin and not from the box.
    tiles.SetWrapMode(WrapModeTile);
    tiles.SetCenterColor(0x80FF0000);
    ARGB rim[] = {0x400000FF};
    tiles.SetSurroundColors(rim, count);
    g.FillRectangle(&tiles, 0, 70, 120, 70);
    TGPLinearGradientBrush linear(MakeRect(0, 0, 120, 40), 0xFFFFFFFF, 0xC0F5D8B0, LinearGradientModeVertical);
    TGPGraphicsPath oval;
    oval.AddEllipse(30, 40, 60, 50);
    g.FillPath(&linear, &oval);
    std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Tahoma", 12)));
    TGPSolidBrush navy(0xFF000080);
    g.DrawString(u"Example Sequences", -1, font.get(), MakeRect(0, 50, 120, 40), nullptr, &navy);
  };
  // The background is 0, fully transparent, so any pixel that is not 0 has been drawn on.
  RasterDevice whole(120, 140, 0), clipped(120, 140, 0);
  // Set before any drawing. Its edges cut through the ellipse, the tiles and the text's rectangle,
  // so shapes are split and not just left out whole.
  clipped.ClipToBox(15, 33, 80, 60);
  draw(whole);
  draw(clipped);
  int differing = 0, drawn_outside = 0;
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 120; ++x) {
      // The same box as position and size above: columns 15 to 94 and rows 33 to 92.
      const bool inside = x >= 15 && x < 95 && y >= 33 && y < 93;
      if (inside && clipped.Pixel(x, y) != whole.Pixel(x, y)) ++differing;
      if (!inside && clipped.Pixel(x, y) != 0) ++drawn_outside;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(drawn_outside, 0);
  // Two blank devices would also agree everywhere. This makes sure the scene was drawn.
  EXPECT_NE(whole.Pixel(60, 60), 0u);
}

TEST(RasterDeviceContext, DrawingOnAClassLibraryCanvasLandsWhenTheGraphicsEnds) {
  headless::RasterImage canvas(20, 20);
  canvas.SetBrush(0x00FF00, 0);  // class-library green
  canvas.FillRect(0, 0, 20, 20);
  {
    // The inner scope matters: the drawing reaches the canvas when graphics is destroyed, so the
    // pixels may be read only after the closing brace.
    TGPGraphics graphics(&canvas);
    ASSERT_EQ(graphics.GetLastStatus(), Ok);
    TGPSolidBrush red(0xFFFF0000);
    graphics.FillRectangle(&red, 5, 5, 5, 5);
    TGPSolidBrush veil(0x800000FF);
    graphics.FillRectangle(&veil, 12, 12, 4, 4);
  }
  EXPECT_EQ(canvas.Pixel(6, 6), 0x0000FFu);   // red, as the class library writes it
  EXPECT_EQ(canvas.Pixel(1, 1), 0x00FF00u);   // untouched
  // The canvas keeps blue in bits 16 to 23 and red in the low byte, the reverse of ARGB. Alpha 128
  // of blue over green leaves 128 of blue and 127 of green.
  const ws::Color blend = canvas.Pixel(13, 13);  // half blue over green
  EXPECT_NEAR(static_cast<int>(blend >> 16 & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(blend >> 8 & 0xFF), 127, 2);
}

TEST(RasterDegenerate, NothingCrashesAndNothingIsDrawn) {
  Canvas c(16, 16);
  const REAL nan = NAN, inf = INFINITY;
  TGPSolidBrush brush(0xFF000000);
  TGPPen pen(0xFF000000, 1);
  // A coordinate that is not finite is refused with a status before it can reach the rasteriser.
  EXPECT_EQ(c.graphics.FillRectangle(&brush, nan, 0, 5, 5), InvalidParameter);
  EXPECT_EQ(c.graphics.FillRectangle(&brush, 0, 0, inf, 5), InvalidParameter);
  EXPECT_EQ(c.graphics.DrawRectangle(&pen, 0, 0, -1, 5), InvalidParameter);
  EXPECT_EQ(c.graphics.DrawLine(&pen, nan, 0.0f, 1.0f, 1.0f), InvalidParameter);
  TGPGraphicsPath empty;
  // An empty path is no error, unlike the bad numbers above: there is simply nothing to draw.
  EXPECT_EQ(c.graphics.FillPath(&brush, &empty), Ok);
  EXPECT_EQ(c.graphics.DrawPath(&pen, &empty), Ok);
  // A constructor returns no status, so failures of brushes are read through GetLastStatus.
  TGPLinearGradientBrush no_size(MakeRect(0, 0, 0, 0), 0xFF000000, 0xFF000000, 45.0f, true);
  EXPECT_EQ(no_size.GetLastStatus(), InvalidParameter);
  TGPLinearGradientBrush bad_angle(MakeRect(0, 0, 5, 5), 0xFF000000, 0xFF000000, nan, true);
  EXPECT_EQ(bad_angle.GetLastStatus(), InvalidParameter);
  // HatchStyleTotal is one past the last style, the first value that must be refused.
  TGPHatchBrush bad_hatch(HatchStyleTotal, 0xFF000000);
  EXPECT_EQ(bad_hatch.GetLastStatus(), InvalidParameter);
  TGPGraphicsPath point;
  point.AddLine(3, 3, 3, 3);
  TGPPathGradientBrush one_point(&point);  // a path gradient on a single point
  EXPECT_EQ(c.graphics.FillRectangle(&one_point, 0, 0, 16, 16), Ok);
  TGPGraphicsPath line;
  line.AddLine(0, 0, 10, 10);
  TGPPathGradientBrush flat(&line);  // no area: nothing to shade, no division
  EXPECT_EQ(flat.GetLastStatus(), Ok);
  EXPECT_EQ(c.graphics.FillRectangle(&flat, 0, 0, 16, 16), Ok);
  std::unique_ptr<TGPFont> font(NewGPFontFromVCLFont(Font("Tahoma", 8)));
  EXPECT_EQ(c.graphics.DrawString(u"x", -1, font.get(), MakeRect(0, 0, -1, 5), nullptr, &brush), InvalidParameter);
  EXPECT_EQ(c.graphics.DrawImage(nullptr, 0, 0, 5, 5), InvalidParameter);
  // One sweep at the end stands for every call above: if any of them had drawn, a pixel would
  // differ. ASSERT stops at the first, which avoids 256 messages.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(c.device.Pixel(x, y), kWhite) << x << ", " << y;
  }
  // A device without pixels accepts drawing as a success that does nothing, and a read outside its
  // bounds gives 0.
  RasterDevice none(0, 0);
  TGPGraphics on_nothing(none);
  EXPECT_EQ(on_nothing.FillRectangle(&brush, 0, 0, 5, 5), Ok);
  EXPECT_EQ(none.Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace quenvar
