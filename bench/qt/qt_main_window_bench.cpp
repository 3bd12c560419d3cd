// Desktop benchmark of the main window's "Clear all" with many loaded
// sequences (500 bases each): the click on a shown window holding them, until
// the window has repainted. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise (see offscreen_bench_main.cpp). The target is under 100 ms for 10,000 sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/multisequence/loaded_sequences.h"
#include "platform/qt/qt_user.h"

namespace quenvar {
namespace {

void BM_MainWindowClearAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string records = bench::SequenceRecords(count, 500);
  TApplication app(&qtws::QtUser::Desktop());
  app.Title = "Quenvar";
  Form33 = nullptr;
  auto* form = new TForm33(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  for (auto _ : state) {
    state.PauseTiming();
    bench::LoadSequences(form, records, count);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
    state.ResumeTiming();
    qtws::QtUser::Click(form->BtnReset);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
  }
  if (form->ListFiles->Count() != 0 || !form->REsecuence->Text().empty() || form->EditLengthS->Text() != "0") {
    state.SkipWithError("Clear all did not empty the window");
  }
  form->Hide();
}
BENCHMARK(BM_MainWindowClearAll)->Arg(100)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
