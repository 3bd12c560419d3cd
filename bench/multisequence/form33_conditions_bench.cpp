// Benchmark of the main window's "Clear all" with many loaded sequences, the
// window shown on the headless widgetset: what is timed is the window's own
// work (no search in it). The target is under 100 ms for 10,000 sequences;
// bench/qt/qt_main_window_bench.cpp times the same on the desktop widgetset.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/multisequence/loaded_sequences.h"
#include "platform/headless/headless_widgetset.h"

namespace {

void BM_ClearAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string records = quenvar::bench::SequenceRecords(count, 500);
  quenvar::headless::HeadlessWidgetset widgetset;
  quenvar::TApplication application(&widgetset);
  application.Title = "Quenvar";
  quenvar::Form33 = nullptr;
  auto* form = new quenvar::TForm33(&application);
  application.Adopt(std::unique_ptr<quenvar::TCustomForm>(form));
  form->Show();
  for (auto _ : state) {
    state.PauseTiming();
    quenvar::bench::LoadSequences(form, records, count);
    state.ResumeTiming();
    form->BtnReset->Click();
  }
  if (form->ListFiles->Count() != 0 || !form->REsecuence->Text().empty() || form->EditLengthS->Text() != "0" ||
      !widgetset.Messages().empty()) {
    state.SkipWithError("Clear all did not empty the window");
  }
}
BENCHMARK(BM_ClearAll)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
