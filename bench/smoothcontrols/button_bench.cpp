// The smooth buttons' paint on the raster device, without a toolkit: one toggle
// button as the windows' layouts make it (up and down) and one push button.
#include <benchmark/benchmark.h>

#include "platform/gdiplus/raster_device.h"
#include "smoothcontrols/smooth_controls.h"

namespace quenvar {
namespace {

void BM_ToggleButtonPaint(benchmark::State& state) {
  TSmoothToggleButton button(nullptr);
  button.SetBounds(0, 0, 133, 40);
  button.SetBevelWidth(10);
  button.SetCaption("Print");
  button.Appearance.Font().SetHeight(16);
  button.Appearance.Font().SetStyle(fsBold);
  button.SetDown(state.range(0) != 0);
  gdip::RasterDevice device(133, 40, 0xFFF0F0F0);
  for (auto _ : state) {
    TGPGraphics graphics(device);
    button.PaintButton(&graphics);
  }
}
BENCHMARK(BM_ToggleButtonPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PushButtonPaint(benchmark::State& state) {
  TSmoothButton button(nullptr);
  button.SetBounds(0, 0, 140, 28);
  button.SetCaption("Default values");
  button.SetShadow(true);
  gdip::RasterDevice device(140, 28, 0xFFF0F0F0);
  for (auto _ : state) {
    TGPGraphics graphics(device);
    button.PaintButton(&graphics);
  }
}
BENCHMARK(BM_PushButtonPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
