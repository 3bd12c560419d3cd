// Main window benchmark: an example set loaded while 10,000 sequences are listed,
// on the headless widgetset. A load runs no search, so all of it is window work:
// "Clear all" over the records and lists, the set's records and names, the
// conditions with their change rules, and the message (answered at once).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_widgetset.h"

namespace quenvar {
namespace {

constexpr int kSequences = 10000;
constexpr int kBases = 1000;

// 10,000 records of 1,000 bases, one a line, as pastes and opens leave them.
void ListSequences(TForm33& form) {
  std::mt19937_64 rng(7);
  std::string text;
  text.reserve(static_cast<std::size_t>(kSequences) * (kBases + 16));
  std::vector<std::string> names;
  for (int i = 1; i <= kSequences; ++i) {
    const std::string name = "Seq" + std::to_string(i);
    if (i > 1) text += "\r\n";
    text += name + ">";
    for (int k = 0; k < kBases; ++k) text += "ACGT"[rng() & 3];
    text += "<";
    names.push_back(name);
  }
  form.REsecuence->SetText(text);
  form.ListFiles->Items()->AssignRows(kSequences, [names](int i) { return names[static_cast<std::size_t>(i)]; });
}

void BM_ExampleLoadOver10000Sequences(benchmark::State& state) {
  headless::HeadlessWidgetset ws;
  TApplication app(&ws);
  app.Title = "Quenvar";
  auto* form = new TForm33(&app);
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  for (auto _ : state) {
    state.PauseTiming();
    ListSequences(*form);
    ws.ExpectMessage(
        "These are 3 orthologous sequences of the gene CLRP isolated from Rattus norvegicus, Chinese Hamster "
        "Ovary cells and Human. The primer conditions are already fixed. Just click the button of the function: "
        "Find unique/identical primers");
    state.ResumeTiming();
    form->Button6->Click();  // Species
  }
  if (!ws.Failures().empty() || !ws.Leftovers().empty()) state.SkipWithError("unexpected dialogs");
  state.counters["records_after"] = static_cast<double>(form->ListFiles->Items()->Count());
}
BENCHMARK(BM_ExampleLoadOver10000Sequences)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace quenvar
