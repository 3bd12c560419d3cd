// Benchmark of the main window's example sets: "Species" loaded while 10,000
// sequences of 1,000 bases are listed (with a result list and the defaults set).
// A load runs no search, so all of it is window work: "Clear all" over the
// records and lists, the set's records and names, the conditions with their
// change rules, and the message, answered at once. Built twice: on the headless
// widgetset, and on the desktop widgetset (QUENVAR_EXAMPLES_BENCH_QT), where each
// iteration also runs the posted events and repaints the window. The target is
// under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/multisequence/loaded_sequences.h"
#ifdef QUENVAR_EXAMPLES_BENCH_QT
#include "platform/qt/qt_user.h"
#else
#include "platform/headless/headless_widgetset.h"
#endif

namespace quenvar {
namespace {

constexpr int kSequences = 10000;

constexpr char kSpeciesMessage[] =
    "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster Ovary "
    "cells and Human. The primer conditions are already fixed. Just click the button of the function: Find "
    "unique/identical primers";

void BM_ExampleLoadOver10000Sequences(benchmark::State& state) {
  const std::string records = bench::SequenceRecords(kSequences, 1000);
#ifdef QUENVAR_EXAMPLES_BENCH_QT
  TApplication app(&qtws::QtUser::Desktop());
#else
  headless::HeadlessWidgetset ws;
  TApplication app(&ws);
#endif
  TForm33* form = bench::ShownMainWindow(app);
  for (auto _ : state) {
    state.PauseTiming();
    bench::LoadSequences(form, records, kSequences);
#ifdef QUENVAR_EXAMPLES_BENCH_QT
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
    qtws::QtUser::AnswerNextMessage(IDOK);
    state.ResumeTiming();
    qtws::QtUser::Click(form->Button6);
    qtws::QtUser::ProcessEvents();
    qtws::QtUser::RepaintWindow(form);
#else
    ws.ExpectMessage(kSpeciesMessage);
    state.ResumeTiming();
    form->Button6->Click();
#endif
  }
#ifdef QUENVAR_EXAMPLES_BENCH_QT
  const bool message_shown = qtws::QtUser::LastMessageText() == kSpeciesMessage;
#else
  const bool message_shown = ws.Failures().empty() && ws.Leftovers().empty();
#endif
  if (!message_shown || form->ListFiles->Count() != 3 || form->LBDifferent->Count() != 0) {
    state.SkipWithError("the example did not replace the listed sequences");
  }
  form->Hide();
}
BENCHMARK(BM_ExampleLoadOver10000Sequences)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
