// "Excel" of the single-sequence window on the headless widgetset: pairs of
// rows written to a workbook and closed, against the same rows written
// through ResultWorkbook alone. Reports the time and how far the process's
// peak memory grew during the export (run one size per process for a clean
// peak: --benchmark_filter=.../100000).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_widgetset.h"
#include "singlesequence/primers_form23.h"
#include "toolkit/result_workbook.h"
#include "workbook_desk.h"

namespace quenvar {
namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Rows of the shapes the pair search lists: "position-primer", "primer-position".
std::vector<String> Rows(int count, bool sense) {
  std::vector<String> rows;
  rows.reserve(static_cast<std::size_t>(count));
  const char* primer = sense ? "ACGTTGCAACGTTGCAAC" : "GTTGCAACGTTGCAACGT";
  for (int i = 0; i < count; ++i) {
    const std::string position = std::to_string(1 + i * 7);
    rows.push_back(sense ? position + "-" + primer : primer + std::string("-") + position);
  }
  return rows;
}

void BM_SingleWindowExcel(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  headless::HeadlessWidgetset ws;
  ws.SetScreenSize(1280, 1024);
  TApplication application(&ws);
  testing::WorkbookDesk desk;
  auto* form = new TForm23(&application);
  application.Adopt(std::unique_ptr<TCustomForm>(form));
  Form23 = form;
  form->ListBoxSense->Items()->TakeLines(Rows(pairs, true));
  form->ListBoxAntiSense->Items()->TakeLines(Rows(pairs, false));
  const double before = PeakMegabytes();
  for (auto _ : state) form->Excel1Click(form->Excel1);
  state.counters["peak_growth_MB"] = PeakMegabytes() - before;
  state.counters["cells"] = 2.0 * pairs;
  Form23 = nullptr;
}
BENCHMARK(BM_SingleWindowExcel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResultWorkbookAlone(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  headless::HeadlessWidgetset ws;
  TApplication application(&ws);
  testing::WorkbookDesk desk;
  TStrings sense, antisense;
  sense.TakeLines(Rows(pairs, true));
  antisense.TakeLines(Rows(pairs, false));
  const double before = PeakMegabytes();
  for (auto _ : state) ResultWorkbook({{1, "Sense", &sense}, {2, "Antisense", &antisense}}, "En");
  state.counters["peak_growth_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_ResultWorkbookAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
