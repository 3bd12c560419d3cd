// Benchmarks of the main window's sequence map: a redraw over 10,000 sequences
// of 1 kb, a click on a result row (map redrawn, ticks drawn) over the same and
// over two 5 Mb sequences, and a click on a length-polymorphism row over the two
// 5 Mb sequences. Each reports the process's peak memory so far (run one case per
// process, with --benchmark_filter, for the peak of that case alone).
// Built twice: headless, and with QUENVAR_BENCH_QT on the Qt widgetset offscreen,
// where each step also repaints the window.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "toolkit/search_text.h"

#include "bench/window_bench.h"

namespace quenvar {
namespace {

using bench::LetTheTextSettle;
using bench::Settle;
using bench::Widgetset;

std::vector<std::string> RandomSequences(int count, int bases) {
  std::mt19937_64 rng(static_cast<unsigned>(count) * 31u + static_cast<unsigned>(bases));
  const std::string blank(static_cast<std::size_t>(bases), 'A');
  std::vector<std::string> sequences(static_cast<std::size_t>(count), blank);
  for (std::string& s : sequences) {
    for (char& c : s) c = "ACGT"[rng() & 3];
  }
  return sequences;
}

// The heap in use now, in MB.
double HeapInUseMB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// peak_MB: the whole process (texts, lists, toolkit); map_MB: the heap the window
// holds more once the map is drawn and clicked than before its first drawing.
void Report(benchmark::State& state, const TForm33* form, double before_map_mb) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["map_MB"] = HeapInUseMB() - before_map_mb;
  state.counters["operations"] = static_cast<double>(form->Image4->Metafile()->OperationCount());
}

// A shown main window holding the sequences, a primer length of 22 and two rows
// in each result list whose primers stand near the end of every sequence (the
// longest scan a click makes).
struct Window {
  Window(int count, int bases) : app(&Widgetset()) {
    app.Title = "Quenvar";
    app.CreateForm(Form33);
    form = Form33;
    form->Show();
    Fill(count, bases);
    form->PanelDelIn->Show();
    LetTheTextSettle(form);
    before_map_mb = HeapInUseMB();
    form->DibujaSecuencia->Click();
    Settle(form);
  }
  ~Window() {
    form->Hide();
    Form33 = nullptr;
  }
  void ClickRow(TListBox* list, int row) {
    list->SetItemIndex(row);
    list->Click();
    Settle(form);
  }
  // The records, the file list, the length and the rows; what it builds on the
  // way is freed before the map's memory is measured.
  void Fill(int count, int bases) {
    const std::vector<std::string> sequences = RandomSequences(count, bases);
    std::string text;
    for (int i = 0; i < count; ++i) {
      const std::string name = "Seq" + std::to_string(i + 1);
      form->ListFiles->Items()->Add(name);
      text += (i ? "\r\n" : "") + name + ">" + sequences[static_cast<std::size_t>(i)] + "<";
    }
    form->REsecuence->SetText(text);
    form->EditLengthS->SetText("22");
    const std::string& first = sequences.front();
    const std::string near_end = first.substr(first.size() - 40, 22);
    const std::string downstream = first.substr(first.size() - 22);
    form->LBSame->Items()->TakeLines({near_end + ";Seq1", first.substr(first.size() - 30, 22) + ";Seq1"});
    form->ListBoxSense->Items()->TakeLines({near_end, near_end});
    const std::string antisense = SearchTextReverseComplement(downstream);
    form->ListBoxAntiSense->Items()->TakeLines({antisense, antisense});
    form->LBSEQ->Items()->TakeLines({"Seq1>=40-Seq2>=39", "Seq2>=39-Seq1>=40"});
  }
  TApplication app;
  TForm33* form = nullptr;
  double before_map_mb = 0;
};

void BM_MapRedraw(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    window.form->DibujaSecuencia->Click();
    Settle(window.form);
  }
  Report(state, window.form, window.before_map_mb);
}
BENCHMARK(BM_MapRedraw)->Args({10'000, 1'000})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListClick(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int row = 0;
  for (auto _ : state) window.ClickRow(window.form->LBSame, row ^= 1);
  Report(state, window.form, window.before_map_mb);
}
BENCHMARK(BM_ListClick)
    ->Args({10'000, 1'000})
    ->Args({2, 5'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PairClick(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int row = 0;
  for (auto _ : state) window.ClickRow(window.form->LBSEQ, row ^= 1);
  Report(state, window.form, window.before_map_mb);
}
BENCHMARK(BM_PairClick)->Args({2, 5'000'000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) { return quenvar::bench::RunWindowBenchmarks(argc, argv); }
