// Window-level benchmark of the single-sequence window's print on the Qt
// widgetset (offscreen): a report of 10,000 pairs composed in the window and
// printed to a PDF file, from the click on "Print" (its dialog answered with
// the file) to the file written. A selected pair adds its map as a second PDF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/window_bench.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

std::string RandomPrimer(std::mt19937& rng, int length) {
  std::string s(static_cast<std::size_t>(length), 'A');
  for (char& c : s) c = "ACGT"[rng() & 3];
  return s;
}

struct Window {
  explicit Window(int pairs) : app(&bench::Widgetset()) {
    app.Title = "Quenvar";
    app.Adopt(std::make_unique<TForm>(&app));
    Form23 = new TForm23(&app);
    form = Form23;
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    std::mt19937 rng(7);
    std::vector<std::string> sense, antisense;
    for (int i = 0; i < pairs; ++i) {
      sense.push_back(std::to_string(i + 1) + "-" + RandomPrimer(rng, 20));
      antisense.push_back(RandomPrimer(rng, 20) + "-" + std::to_string(i + 480));
    }
    form->RichEdit1->SetText(RandomPrimer(rng, 100000));
    form->ListBoxSense->Items()->TakeLines(std::move(sense));
    form->ListBoxAntiSense->Items()->TakeLines(std::move(antisense));
    bench::Settle(form);
  }
  ~Window() { Form23 = nullptr; }
  TApplication app;
  TForm23* form = nullptr;
};

void BM_PrintReport(benchmark::State& state) {
  const fs::path pdf = fs::temp_directory_path() / ("quenvar_print_bench_" + std::to_string(::getpid()) + ".pdf");
  Window w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A file left there would make the dialog ask before overwriting it.
    state.PauseTiming();
    fs::remove(pdf);
    state.ResumeTiming();
    qtws::QtUser::AnswerNextPrintDialog(pdf.string());
    w.form->ButtonPRINT->Click();
  }
  state.counters["pdf_kB"] = static_cast<double>(fs::file_size(pdf)) / 1024;
  fs::remove(pdf);
}
BENCHMARK(BM_PrintReport)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quenvar
