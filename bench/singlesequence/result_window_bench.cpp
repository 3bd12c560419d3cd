// Window-level benchmark of a click on a pair in the single-sequence window
// holding a megabase template and the rows of its pair search (the example's
// conditions): from the click on a row to the map, the amplicon panel and the
// tagging shown (with the Qt widgetset: repainted). The pure computations
// alone are BM_PairClick in sequence_display_bench.cpp. Built twice: headless,
// and with QUENVAR_BENCH_QT on the Qt widgetset offscreen (QT_QPA_PLATFORM=xcb
// with DISPLAY set for a real display).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/window_bench.h"
#include "example_template.h"
#include "random_cases.h"
#include "singlesequence/pair_search.h"
#include "singlesequence/primers_form23.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/search_text.h"

#ifndef QUENVAR_BENCH_QT
#include "platform/headless/headless_user.h"
#endif

namespace quenvar {
namespace {

using bench::LetTheTextSettle;
using bench::Settle;
using bench::Widgetset;

#ifdef QUENVAR_BENCH_QT
void SelectRow(TListBox* list, int row) { qtws::QtUser::SelectRow(list, row); }
#else
void SelectRow(TListBox* list, int row) { headless::HeadlessUser::SelectRow(list, row); }
#endif

// A shown window holding the template, its ruler display and the pair rows.
struct Window {
  explicit Window(int length) : app(&Widgetset()) {
    app.Title = "Quenvar";
    app.Adopt(std::make_unique<TForm>(&app));
    Form23 = new TForm23(&app);
    form = Form23;
    app.Adopt(std::unique_ptr<TCustomForm>(form));
    form->Show();
    std::mt19937 rng(2024);
    const std::string sequence = singlesequence::test_support::RandomSequence(rng, length);
    form->RichEdit1->SetText(sequence);
    std::string display;
    for (const std::string& line : singlesequence::SequenceDisplayLines(sequence)) {
      display += (display.empty() ? "" : "\r\n") + line;
    }
    form->RichEdit2->SetText(display);
    auto rows = singlesequence::PairSearch(ToSearchText(sequence), singlesequence::test_support::ExampleConditions());
    form->ListBoxSense->Items()->TakeLines(std::move(rows.sense_rows));
    form->ListBoxAntiSense->Items()->TakeLines(std::move(rows.antisense_rows));
    LetTheTextSettle(form);
  }
  ~Window() {
    form->Hide();
    Form23 = nullptr;
  }
  TApplication app;
  TForm23* form = nullptr;
};

// Each click takes another pair, spread over the whole template.
void BM_PairClick_Window(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)));
  TForm23* form = window.form;
  const int rows = form->ListBoxSense->Count();
  if (rows == 0) {
    state.SkipWithError("the pair search found no pair");
    return;
  }
  int clicks = 0;
  for (auto _ : state) {
    const int row = static_cast<int>((clicks++ * 7919LL + rows / 2) % rows);
    SelectRow(clicks % 2 ? form->ListBoxSense : form->ListBoxAntiSense, row);
    Settle(form);
  }
  if (form->Edit27->Text().empty() || !form->Panel2->Visible()) state.SkipWithError("no pair was shown");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PairClick_Window)->Arg(1'000'000)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
