// Desktop benchmarks of the main window: "Clear all" with many loaded
// sequences (500 bases each), and "Open" of a FASTA file of many records (10
// bases each), from the click on a shown window until it has repainted. Runs
// offscreen unless QT_QPA_PLATFORM says otherwise (see offscreen_bench_main.cpp).
// The targets: under 100 ms for 10,000 sequences cleared, and a file of 100,000
// records opened in a few seconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/multisequence/loaded_sequences.h"
#include "platform/qt/qt_user.h"

namespace quenvar {
namespace {

void BM_MainWindowClearAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string records = bench::SequenceRecords(count, 500);
  TApplication app(&qtws::QtUser::Desktop());
  TForm33* form = bench::ShownMainWindow(app);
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

void BM_MainWindowOpenFasta(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto path = std::filesystem::temp_directory_path() / ("quenvar_bench_" + std::to_string(count) + ".txt");
  {
    std::mt19937 random(7);
    std::ofstream file(path, std::ios::binary);
    for (int i = 1; i <= count; ++i) {
      file << ">rec" << i << " description\r\n";
      for (int b = 0; b < 10; ++b) file << "ACGT"[random() % 4];
      file << "\r\n";
    }
  }
  TApplication app(&qtws::QtUser::Desktop());
  TForm33* form = bench::ShownMainWindow(app);
  for (auto _ : state) {
    state.PauseTiming();
    qtws::QtUser::Click(form->BtnReset);
    qtws::QtUser::ProcessEvents();
    state.ResumeTiming();
    qtws::QtUser::AnswerNextFileDialog(path.string());
    qtws::QtUser::Click(form->ButtonABRIR);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
  }
  if (form->ListFiles->Count() != count) state.SkipWithError("the file did not give one record per FASTA record");
  form->Hide();
  std::filesystem::remove(path);
}
BENCHMARK(BM_MainWindowOpenFasta)->Arg(1000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
