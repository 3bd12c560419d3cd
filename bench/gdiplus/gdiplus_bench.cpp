// Benchmarks of the raster device: the software path gradient of a 300 x 300
// shadow (target: under 2 ms), compared with a plain per-pixel ray cast, and the
// primitives a button face is made of.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdiplus/raster_device.h"
#include "platform/gdiplus/smooth_gdip.h"

namespace quenvar {
namespace {

// The rounded rectangle of the smooth controls' shadows.
void AddRounded(TGPGraphicsPath& path, REAL x, REAL y, REAL w, REAL h, REAL r) {
  if (r <= 0) {
    path.AddRectangle(MakeRect(x, y, w, h));
    return;
  }
  // The arcs are given by their bounding boxes, of side 2r, and GDI+ joins successive arcs with a
  // straight line. With w 300 and r 40 the second box starts at 220, so the top edge is the
  // implied line from x 40 to 260; CloseFigure adds the left edge.
  const REAL d = 2 * r;
  path.AddArc(x, y, d, d, 180, 90);
  path.AddArc(x + w - d, y, d, d, 270, 90);
  path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
  path.AddArc(x, y + h - d, d, d, 90, 90);
  path.CloseFigure();
}

// One path is both the brush's outline and the filled shape, so the gradient ends exactly at the
// shape's edge. Building path and brush is part of the timed work.
void ShadowFill(TGPGraphics& graphics, REAL size, REAL radius) {
  TGPGraphicsPath path;
  AddRounded(path, 0, 0, size, size, radius);
  TGPPathGradientBrush brush(&path);
  brush.SetWrapMode(WrapModeClamp);
  // Position 0 is the outline and 1 the centre: clear at the edge, alpha 180 from a tenth of the
  // way in. For a 300 square that fades over the outer 15 pixels of the 150 to the middle.
  const ARGB colors[] = {0, MakeColor(180, 0, 0, 0), MakeColor(180, 0, 0, 0)};
  const REAL positions[] = {0, 0.1f, 1};
  brush.SetInterpolationColors(colors, positions, 3);
  graphics.FillPath(&brush, &path);
}

void BM_ShadowPathGradient300(benchmark::State& state) {
  gdip::RasterDevice device(300, 300, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  for (auto _ : state) {
    ShadowFill(graphics, 300, static_cast<REAL>(state.range(0)));
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_ShadowPathGradient300)->Arg(0)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_RadialHalf300(benchmark::State& state) {
  gdip::RasterDevice device(300, 300, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  for (auto _ : state) {
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(0, -150, 300, 450);
    TGPPathGradientBrush brush(&ellipse);
    // The ellipse spans y -150 to 300, so its own middle is y 75; the centre is moved to the top
    // edge of the device.
    brush.SetCenterPoint(MakePoint(150, 0));
    brush.SetCenterColor(0xFFFFFFFF);
    ARGB surround = 0xFF2060C0;
    int count = 1;
    brush.SetSurroundColors(&surround, count);
    graphics.FillRectangle(&brush, 0, 0, 300, 300);
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_RadialHalf300)->Unit(benchmark::kMicrosecond);

// The plain reference: for every pixel, the ray from the centre through it is cut
// with every edge of the flattened rounded rectangle.
void BM_ShadowRayCastReference300(benchmark::State& state) {
  // Four arcs of 9 points give 36 vertices; the straight sides are the edges between one arc's
  // last point and the next arc's first. It is built before the timed loop.
  std::vector<std::pair<double, double>> poly;
  const double r = 8, size = 300;
  auto arc = [&](double cx, double cy, double from) {
    for (int i = 0; i <= 8; ++i) {
      const double a = (from + 90.0 * i / 8) * 3.14159265358979 / 180;
      poly.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  };
  arc(r, r, 180);
  arc(size - r, r, 270);
  arc(size - r, size - r, 0);
  arc(r, size - r, 90);
  std::vector<std::uint32_t> out(300 * 300);
  for (auto _ : state) {
    const double cx = size / 2, cy = size / 2;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 300; ++x) {
        // Half-pixel offsets sample pixel centres, and with an even size they keep dx and dy from
        // being zero.
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        double best = 1e30;
        for (std::size_t k = 0; k < poly.size(); ++k) {
          const auto [ax, ay] = poly[k];
          const auto [bx, by] = poly[(k + 1) % poly.size()];
          const double ex = bx - ax, ey = by - ay;
          const double den = dx * ey - dy * ex;
          if (std::abs(den) < 1e-12) continue;
          // Solves centre + t * (dx, dy) = a + u * e by cross products; u within 0 to 1 means the
          // hit lies on the edge, and the smallest positive t is kept.
          const double t = ((ax - cx) * ey - (ay - cy) * ex) / den;
          const double u = ((ax - cx) * dy - (ay - cy) * dx) / den;
          if (t > 0 && u >= 0 && u <= 1) best = std::min(best, t);
        }
        // 1 / best is how far out the pixel lies, 1 being the outline. At x 295, y 150, dx is
        // 145.5 and best 150 / 145.5, so s is 0.97 and alpha about 54. With no hit, s is 1 and
        // alpha 0.
        const double s = best > 1e29 ? 1 : 1 / best;
        const double alpha = s > 0.9 ? 180 * (1 - s) / 0.1 : 180;
        out[y * 300 + x] = static_cast<std::uint32_t>(alpha) << 24;
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ShadowRayCastReference300)->Unit(benchmark::kMicrosecond);

// The pieces of a 120 x 30 button face: a linear gradient half, a solid row, a
// rounded border.
void BM_ButtonPrimitives(benchmark::State& state) {
  gdip::RasterDevice device(120, 30, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  for (auto _ : state) {
    // The gradient's rectangle exceeds the fill by a pixel on each side, keeping the fill clear of
    // where the gradient would repeat.
    TGPLinearGradientBrush upper(MakeRect(-1, -1, 122, 18), 0xFFFFFFFF, 0xFFC0D0E0, LinearGradientModeVertical);
    upper.SetGammaCorrection(true);
    graphics.FillRectangle(&upper, 0, 0, 120, 16);
    TGPLinearGradientBrush lower(MakeRect(-1, 13, 122, 18), 0xFFB0C0D0, 0xFFE0F0FF, LinearGradientModeVertical);
    lower.SetGammaCorrection(true);
    graphics.FillRectangle(&lower, 0, 14, 120, 16);
    TGPSolidBrush seam(0xFFB0C0D0);
    graphics.FillRectangle(&seam, 0, 14, 120, 1);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPGraphicsPath border;
    AddRounded(border, 0, 0, 119, 29, 2);
    TGPPen pen(0xFF808080, 1);
    graphics.DrawPath(&pen, &border);
    // Restored so that the next iteration's fills start without antialiasing, as the first one's
    // did.
    graphics.SetSmoothingMode(SmoothingModeDefault);
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_ButtonPrimitives)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
