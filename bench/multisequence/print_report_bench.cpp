// Desktop benchmark of the main window's printed report: the unique primers of
// a search, N rows of the whole occurrence text, printed through the
// print-selection panel to a PDF file (Qt's printer, offscreen). Counters give
// the pages written and the peak memory the print added, to show it grows with
// the lines and no faster.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_user.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using qtws::QtUser;

// Rows as the identical/unique search lists them: primer, record and the
// record's line break.
std::vector<std::string> UniqueRows(int count) {
  std::mt19937 rng(7);
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string primer(20, 'A');
    for (char& c : primer) c = "ACGT"[rng() & 3];
    rows.push_back(primer + ";\r\nSeq" + std::to_string(i % 50 + 1) + ">;");
  }
  return rows;
}

// Kilobytes from /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}

// Starts the peak-memory mark again from the current resident size.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void BM_PrintUniquePrimersToPdf(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  TApplication app(&QtUser::Desktop());
  app.Title = "Quenvar";
  auto* form = new TForm33(&app);
  Form33 = form;
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  form->ListFiles->Items()->Add("Seq1");
  form->ListFiles->Items()->Add("Seq2");
  form->LBDifferent->Items()->TakeLines(UniqueRows(lines));
  QtUser::ProcessEvents();
  const fs::path pdf = fs::temp_directory_path() / ("quenvar_print_bench_" + std::to_string(::getpid()) + ".pdf");

  long peak_kb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(pdf);
    ResetPeak();
    const long before_kb = StatusKb("VmRSS");
    state.ResumeTiming();
    QtUser::Click(form->BtnPRINT);
    QtUser::AnswerNextPrintDialog(pdf.string());
    QtUser::Click(form->RadioButton2);
    state.PauseTiming();
    peak_kb = std::max(peak_kb, StatusKb("VmHWM") - before_kb);
    state.ResumeTiming();
  }
  if (!fs::exists(pdf) || form->RPrint->Lines()->Count() != 0) state.SkipWithError("nothing was printed");
  state.counters["pdf_kb"] = static_cast<double>(fs::exists(pdf) ? fs::file_size(pdf) / 1024 : 0);
  state.counters["peak_added_mb"] = static_cast<double>(peak_kb) / 1024.0;
  state.counters["lines"] = lines;
  fs::remove(pdf);
  form->Hide();
  Form33 = nullptr;
}
BENCHMARK(BM_PrintUniquePrimersToPdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quenvar
