// Main window benchmark: an example set loaded while 10,000 sequences are listed,
// on the headless widgetset. A load runs no search, so all of it is window work:
// "Clear all" over the records and lists, the set's records and names, the
// conditions with their change rules, and the message (answered at once).
#include <benchmark/benchmark.h>

#include <string>

#include "listed_sequences.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_widgetset.h"

namespace quenvar {
namespace {

constexpr int kSequences = 10000;
constexpr int kBases = 1000;

void BM_ExampleLoadOver10000Sequences(benchmark::State& state) {
  headless::HeadlessWidgetset ws;
  TApplication app(&ws);
  TForm33* form = bench::OpenMainWindow(app);
  for (auto _ : state) {
    state.PauseTiming();
    bench::ListSequences(*form, kSequences, kBases);
    ws.ExpectMessage(bench::kSpeciesMessage);
    state.ResumeTiming();
    form->Button6->Click();  // Species
  }
  if (!ws.Failures().empty() || !ws.Leftovers().empty()) state.SkipWithError("unexpected dialogs");
  state.counters["records_after"] = static_cast<double>(form->ListFiles->Items()->Count());
}
BENCHMARK(BM_ExampleLoadOver10000Sequences)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace quenvar
