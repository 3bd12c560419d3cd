// Benchmark of the main window's "Clear all" with many loaded sequences: the
// sequence text, the file list and a result list filled directly (as many
// records as names, 500 bases each), the window shown on the headless
// widgetset, then one click. What is timed is the window's own work; there is
// no search in it. The target is under 100 ms for 10,000 sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "multisequence/primers2sequences_form33.h"
#include "platform/headless/headless_widgetset.h"

namespace {

constexpr int kBases = 500;

std::string Records(int count) {
  std::mt19937 random(7);
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (kBases + 12));
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += '\n';
    text += "Seq" + std::to_string(i) + ">";
    for (int b = 0; b < kBases; ++b) text += "ACGT"[random() % 4];
    text += '<';
  }
  return text;
}

void Load(quenvar::TForm33* form, const std::string& records, int count) {
  form->REsecuence->SetText(records);
  auto* names = form->ListFiles->Items();
  auto* rows = form->LBDifferent->Items();
  for (int i = 1; i <= count; ++i) {
    names->Add("Seq" + std::to_string(i));
    rows->Add(records.substr(static_cast<std::size_t>(i) * 7, 22) + ";Seq" + std::to_string(i) + ">;");
  }
  form->SmoothButton3Click(nullptr);
}

void BM_ClearAll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string records = Records(count);
  quenvar::headless::HeadlessWidgetset widgetset;
  quenvar::TApplication application(&widgetset);
  application.Title = "Quenvar";
  quenvar::Form33 = nullptr;
  auto* form = new quenvar::TForm33(&application);
  application.Adopt(std::unique_ptr<quenvar::TCustomForm>(form));
  form->Show();
  for (auto _ : state) {
    state.PauseTiming();
    Load(form, records, count);
    state.ResumeTiming();
    form->BtnReset->Click();
  }
  if (form->ListFiles->Count() != 0 || !form->REsecuence->Text().empty() || form->EditLengthS->Text() != "0" ||
      !widgetset.Messages().empty()) {
    state.SkipWithError("Clear all did not empty the window");
  }
}
BENCHMARK(BM_ClearAll)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
