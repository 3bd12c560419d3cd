// Window-level benchmark of the single-sequence window's "Find pairs of
// primers" on a megabase template with the example's conditions: from the
// click to both lists filled (with the Qt widgetset: shown and repainted),
// beside the engine alone on the same input. The target is under 1 s on Qt.
// Built twice, headless and on the Qt widgetset (bench/window_bench.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/window_bench.h"
#include "example_template.h"
#include "random_cases.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"


namespace quenvar {
namespace {

const std::string& Template(int length) {
  static std::string cached;
  if (static_cast<int>(cached.size()) != length) {
    std::mt19937 rng(12345);
    cached = singlesequence::test_support::RandomSequence(rng, length);
  }
  return cached;
}

using bench::LetTheTextSettle;
using bench::Settle;
using bench::Widgetset;

// A shown window holding the template as a checked paste leaves it, with the
// example's conditions (targets last, past the boxes' change rules).
struct Window {
  explicit Window(const std::string& sequence) : app(&Widgetset()) {
    app.Title = "Quenvar";
    app.Adopt(std::make_unique<TForm>(&app));
    Form23 = form = new TForm23(&app);
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    form->RichEdit1->SetText(sequence);
    form->RichEdit2->Lines()->TakeLines(singlesequence::SequenceDisplayLines(sequence));
    form->Label1->SetCaption("Nucleotide");
    const std::pair<TEdit*, const char*> boxes[] = {
        {form->EditLengthS, "18"},   {form->EditLengthAS, "18"}, {form->EditGCS, "50"},
        {form->EdRangeGC, "2"},      {form->EditRepeat, "2"},
        {form->EditDINT, "2"},       {form->EditLengthMin, "450"}, {form->EditLengthMax, "500"},
        {form->TMvar, "2"},          {form->TMVarAs, "2"},       {form->TMUser, "48.0444444444444"},
        {form->TMUserAs, "48.0444444444444"},
    };
    form->ComboTM->SetText("Simple");
    for (const auto& [box, text] : boxes) box->SetText(text);
    LetTheTextSettle(form);
  }
  ~Window() {
    form->Hide();
    Form23 = nullptr;
  }
  TApplication app;
  TForm23* form = nullptr;
};

void BM_FindPairs_Window(benchmark::State& state) {
  Window window(Template(static_cast<int>(state.range(0))));
  TForm23* form = window.form;
  for (auto _ : state) {
    form->BtnPRIMERS->Click();
    Settle(form);
    state.PauseTiming();
    state.counters["pairs"] = form->ListBoxSense->Count();
    form->ListBoxSense->Clear();
    form->ListBoxAntiSense->Clear();
    Settle(form);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindPairs_Window)->Arg(1'000'000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The search a user waits for: the first of the process, its memory new. Run
// alone in a fresh process (--benchmark_filter=FirstInProcess).
void BM_FindPairs_WindowFirstInProcess(benchmark::State& state) { BM_FindPairs_Window(state); }
BENCHMARK(BM_FindPairs_WindowFirstInProcess)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindPairs_Engine(benchmark::State& state) {
  const std::string& sequence = Template(static_cast<int>(state.range(0)));
  const singlesequence::SingleSequenceConditions conditions = singlesequence::test_support::ExampleConditions();
  for (auto _ : state) {
    const singlesequence::SearchRows rows = singlesequence::PairSearch(sequence, conditions);
    state.counters["pairs"] = static_cast<double>(rows.sense_rows.size());
  }
}
BENCHMARK(BM_FindPairs_Engine)->Arg(1'000'000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) { return quenvar::bench::RunWindowBenchmarks(argc, argv); }
