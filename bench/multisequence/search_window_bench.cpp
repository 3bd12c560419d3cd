// Window-level benchmarks of the main window's two searches: from the click on
// the search button to the rows in the lists (with the Qt widgetset: shown and
// repainted), each beside the engine alone on the same input. Every case reports
// its rows and the process's peak memory so far (run one case per process, with
// --benchmark_filter, for the peak of that case alone).
// Built twice: headless, and with QUENVAR_BENCH_QT on the Qt widgetset offscreen
// (QT_QPA_PLATFORM=xcb with DISPLAY set for a real display).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "multisequence/primer_search.h"
#include "multisequence/primers2sequences_form33.h"
#include "toolkit/search_text.h"

#include "bench/window_bench.h"

namespace quenvar {
namespace {

std::string RandomBases(std::mt19937_64& rng, std::size_t n) {
  static const char kBases[] = "ACGT";
  std::string s(n, 'A');
  for (char& c : s) c = kBases[rng() & 3];
  return s;
}

// Two sequences of n bases, the second with 1 % substitutions.
const std::vector<std::string>& RelatedPair(std::size_t n) {
  static std::map<std::size_t, std::vector<std::string>> cache;
  auto [it, added] = cache.try_emplace(n);
  if (added) {
    std::mt19937_64 rng(n);
    const std::string a = RandomBases(rng, n);
    std::string b = a;
    for (char& c : b) {
      if (rng() % 100 == 0) c = "ACGT"[(rng() >> 8) & 3];
    }
    it->second = {a, b};
  }
  return it->second;
}

// Two sequences of n bases: the second lacks one base a tenth of the way in.
// With every window accepted, 2 x 10 kb give about 18 million rows.
std::vector<std::string> IndelPair(std::size_t n) {
  std::mt19937_64 rng(2024);
  const std::string a = RandomBases(rng, n);
  std::string b = a;
  b.erase(n / 10, 1);
  return {a, b};
}

struct Boxes {
  const char *length, *gc, *gc_range, *formula, *mono, *dint, *tm, *tm_range;
};
const Boxes kDefaults = {"22", "50", "2", "Basic", "1", "1", "66", "2"};
// Every window accepted.
const Boxes kEveryWindow = {"22", "50", "100", "Basic", "100", "100", "66", "1000"};

SearchConditions Converted(const Boxes& b) {
  SearchConditions c;
  c.length = std::atoi(b.length);
  c.gc = std::atoi(b.gc);
  c.gc_range = std::atoi(b.gc_range);
  c.formula = TmFormulaFromText(b.formula);
  c.mono_limit = std::atoi(b.mono);
  c.dint_limit = std::atoi(b.dint);
  c.tm_target = std::atof(b.tm);
  c.tm_range = static_cast<float>(std::atof(b.tm_range));
  return c;
}

std::string RecordsText(const std::vector<std::string>& sequences) {
  std::string text;
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    text += (i ? "\r\n" : "") + ("Seq" + std::to_string(i + 1)) + ">" + sequences[i] + "<";
  }
  return text;
}

void Report(benchmark::State& state, std::size_t rows) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

using bench::LetTheTextSettle;
using bench::Settle;
using bench::Widgetset;

// A shown main window holding the sequences and the conditions.
struct Window {
  explicit Window(const std::vector<std::string>& sequences, const Boxes& b) : app(&Widgetset()) {
    app.Title = "Quenvar";
    app.CreateForm(Form33);
    form = Form33;
    form->Show();
    for (std::size_t i = 0; i < sequences.size(); ++i) form->ListFiles->Items()->Add("Seq" + std::to_string(i + 1));
    form->REsecuence->SetText(RecordsText(sequences));
    form->EditLengthS->SetText(b.length);
    form->EditGCS->SetText(b.gc);
    form->EdRangeGC->SetText(b.gc_range);
    form->ComboTM->SetText(b.formula);
    form->EditRepeat->SetText(b.mono);
    form->EditRepeatDint->SetText(b.dint);
    form->TMUser->SetText(b.tm);
    form->TMvar->SetText(b.tm_range);
    LetTheTextSettle(form);
  }
  ~Window() {
    form->Hide();
    Form33 = nullptr;
  }
  // What the next search's clearing does, outside the timed part.
  void ClearLists() {
    for (TListBox* list : {form->LBSame, form->LBDifferent, form->ListBoxSense, form->ListBoxAntiSense, form->LBSEQ}) {
      list->Clear();
    }
    Settle(form);
  }
  TApplication app;
  TForm33* form = nullptr;
};

void BM_IdenticalUnique_Window(benchmark::State& state, Boxes boxes) {
  Window window(RelatedPair(static_cast<std::size_t>(state.range(0))), boxes);
  TForm33* form = window.form;
  for (auto _ : state) {
    form->BtnPRIMERS->Click();
    Settle(form);
    state.PauseTiming();
    Report(state, static_cast<std::size_t>(form->LBSame->Count() + form->LBDifferent->Count()));
    window.ClearLists();
    state.ResumeTiming();
  }
}

// The user's repeated click: each search clears the previous rows itself, in
// the timed part, and the old rows must be gone before the new ones come.
void BM_IdenticalUnique_WindowAgain(benchmark::State& state, Boxes boxes) {
  Window window(RelatedPair(static_cast<std::size_t>(state.range(0))), boxes);
  TForm33* form = window.form;
  form->BtnPRIMERS->Click();
  Settle(form);
  for (auto _ : state) {
    form->BtnPRIMERS->Click();
    Settle(form);
    state.PauseTiming();
    Report(state, static_cast<std::size_t>(form->LBSame->Count() + form->LBDifferent->Count()));
    state.ResumeTiming();
  }
}

void BM_IdenticalUnique_Engine(benchmark::State& state, Boxes boxes) {
  const std::string text = ToSearchText(RecordsText(RelatedPair(static_cast<std::size_t>(state.range(0)))));
  for (auto _ : state) {
    IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 2, Converted(boxes));
    state.PauseTiming();
    Report(state, r.same.Size() + r.different.Size());
    r = {};
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BM_IdenticalUnique_Window, defaults, kDefaults)->Arg(5'000'000)->Unit(benchmark::kMillisecond);
// The search a user waits for: the first of the process, its memory new. Run
// alone in a fresh process (--benchmark_filter=FirstInProcess).
BENCHMARK_CAPTURE(BM_IdenticalUnique_Window, defaults_FirstInProcess, kDefaults)
    ->Arg(5'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_Engine, defaults, kDefaults)->Arg(5'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_Window, every_window, kEveryWindow)
    ->Arg(5'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_Engine, every_window, kEveryWindow)
    ->Arg(5'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_WindowAgain, every_window, kEveryWindow)
    ->Arg(5'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LengthPolymorphism_Window(benchmark::State& state, Boxes boxes) {
  Window window(IndelPair(static_cast<std::size_t>(state.range(0))), boxes);
  TForm33* form = window.form;
  for (auto _ : state) {
    form->BtnFindLP->Click();
    Settle(form);
    state.PauseTiming();
    Report(state, static_cast<std::size_t>(form->ListBoxSense->Count()));
    window.ClearLists();
    state.ResumeTiming();
  }
}

void BM_LengthPolymorphism_Engine(benchmark::State& state, Boxes boxes) {
  const std::vector<std::string> sequences = IndelPair(static_cast<std::size_t>(state.range(0)));
  const std::string text = ToSearchText(RecordsText(sequences));
  for (auto _ : state) {
    LengthPolymorphismResult r = FindLengthPolymorphismPrimers(text, {"Seq1", "Seq2"}, Converted(boxes));
    state.PauseTiming();
    Report(state, r.sense.Size());
    r = {};
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BM_LengthPolymorphism_Window, every_window, kEveryWindow)
    ->Arg(10'000)->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_LengthPolymorphism_WindowAgain(benchmark::State& state, Boxes boxes) {
  Window window(IndelPair(static_cast<std::size_t>(state.range(0))), boxes);
  TForm33* form = window.form;
  form->BtnFindLP->Click();
  Settle(form);
  for (auto _ : state) {
    form->BtnFindLP->Click();
    Settle(form);
    state.PauseTiming();
    Report(state, static_cast<std::size_t>(form->ListBoxSense->Count()));
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BM_LengthPolymorphism_WindowAgain, every_window, kEveryWindow)
    ->Arg(10'000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LengthPolymorphism_Engine, every_window, kEveryWindow)
    ->Arg(10'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar

int main(int argc, char** argv) { return quenvar::bench::RunWindowBenchmarks(argc, argv); }
