// "Excel" of the main window on the headless widgetset: a million rows in each
// of the three length-polymorphism lists written to a workbook, against the
// same rows written through ResultWorkbook alone. Reports the time and how far
// the process's peak memory grew during the export (run one size per process
// for a clean peak: --benchmark_filter=.../1000000).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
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

// Rows of the shape the length-polymorphism search lists.
std::vector<String> Rows(int count, const char* tag) {
  std::vector<String> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    rows.push_back(std::string(tag) + "ACGTACGTACGTACGTACGT   Seq" + std::to_string(i % 7) + ">=" + std::to_string(i));
  }
  return rows;
}

void BM_MainWindowExcel(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  headless::HeadlessWidgetset ws;
  TApplication application(&ws);
  testing::WorkbookDesk desk;
  auto* form = new TForm33(&application);
  application.Adopt(std::unique_ptr<TCustomForm>(form));
  Form33 = form;
  form->PanelDelIn->Show();
  form->ListBoxSense->Items()->TakeLines(Rows(rows, "S"));
  form->ListBoxAntiSense->Items()->TakeLines(Rows(rows, "A"));
  form->LBSEQ->Items()->TakeLines(Rows(rows, "L"));
  const double before = PeakMegabytes();
  for (auto _ : state) form->Excel1Click(form->Excel1);
  state.counters["peak_growth_MB"] = PeakMegabytes() - before;
  state.counters["cells"] = 3.0 * rows;
  Form33 = nullptr;
}
BENCHMARK(BM_MainWindowExcel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResultWorkbookAlone(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  headless::HeadlessWidgetset ws;
  TApplication application(&ws);
  testing::WorkbookDesk desk;
  TStrings a, b, c;
  a.TakeLines(Rows(rows, "S"));
  b.TakeLines(Rows(rows, "A"));
  c.TakeLines(Rows(rows, "L"));
  const double before = PeakMegabytes();
  for (auto _ : state) ResultWorkbook({{1, "Sense", &a}, {5, "Antisense", &b}, {10, "Length", &c}}, "En");
  state.counters["peak_growth_MB"] = PeakMegabytes() - before;
}
BENCHMARK(BM_ResultWorkbookAlone)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quenvar

BENCHMARK_MAIN();
