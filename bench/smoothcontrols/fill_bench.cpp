// Benchmarks of TGDIPFill::PaintFill on the raster device: the typical button
// fill (linear halves with the mirror, rounding 2, 120 x 30; target under
// 50 us) and a 1280 x 1024 window tiled with it (target under 16 ms). The
// reference is one solid FillRectangle of the same area, the least a fill
// can cost.
#include <benchmark/benchmark.h>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/gdip_fill.h"

namespace quenvar {
namespace {

void ButtonFill(TGDIPFill& f) {
  f.SetColor(0xFFF8F0);
  f.SetColorTo(0xF5D8B0);
  f.SetColorMirror(0xE8C088);
  f.SetColorMirrorTo(0xF8E8D0);
  f.SetGradientType(gtVertical);
  f.SetGradientMirrorType(gtVertical);
  f.SetRounding(2);
  f.SetBorderColor(0x906030);
}

constexpr int kWidth = 120, kHeight = 30;

void BM_PaintFillButton(benchmark::State& state) {
  gdip::RasterDevice device(kWidth, kHeight, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  TGDIPFill fill;
  ButtonFill(fill);
  for (auto _ : state) {
    fill.PaintFill(&graphics, MakeRect(0, 0, kWidth, kHeight));
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_PaintFillButton)->Unit(benchmark::kMicrosecond);

void BM_SolidRectangleButton(benchmark::State& state) {
  gdip::RasterDevice device(kWidth, kHeight, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  for (auto _ : state) {
    const TGPSolidBrush brush(0xFFF0D8B0);
    graphics.FillRectangle(&brush, MakeRect(0, 0, kWidth, kHeight));
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_SolidRectangleButton)->Unit(benchmark::kMicrosecond);

// A window's worth of button fills, each painted as a control paints itself:
// the graphics moved to the control, the fill given (0, 0, width, height).
void BM_PaintFillWindow(benchmark::State& state) {
  gdip::RasterDevice device(1280, 1024, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  TGDIPFill fill;
  ButtonFill(fill);
  int fills = 0;
  for (auto _ : state) {
    fills = 0;
    for (int y = 0; y < 1024; y += kHeight) {
      for (int x = 0; x < 1280; x += kWidth) {
        graphics.TranslateTransform(static_cast<REAL>(x), static_cast<REAL>(y));
        fill.PaintFill(&graphics, MakeRect(0, 0, kWidth, kHeight));
        graphics.ResetTransform();
        ++fills;
      }
    }
    benchmark::DoNotOptimize(device.Bits());
  }
  state.counters["fills"] = fills;
}
BENCHMARK(BM_PaintFillWindow)->Unit(benchmark::kMillisecond);

void BM_SolidRectangleWindow(benchmark::State& state) {
  gdip::RasterDevice device(1280, 1024, 0xFFFFFFFF);
  TGPGraphics graphics(device);
  for (auto _ : state) {
    for (int y = 0; y < 1024; y += kHeight) {
      for (int x = 0; x < 1280; x += kWidth) {
        const TGPSolidBrush brush(0xFFF0D8B0);
        graphics.FillRectangle(&brush, MakeRect(static_cast<REAL>(x), static_cast<REAL>(y), kWidth, kHeight));
      }
    }
    benchmark::DoNotOptimize(device.Bits());
  }
}
BENCHMARK(BM_SolidRectangleWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
