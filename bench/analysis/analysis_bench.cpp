// Benchmarks of the analysis window's work on primer pairs of 25 to 20,000
// bases. The three listings, every line made, against a plain listing that
// follows the window's procedure literally (appending a symbol at a time); one
// analysis run as a keystroke starts it (numbers, listings made on demand);
// and the same run through the shown window on the headless widgetset.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/complementarity_listing.h"
#include "analysis/primer_analysis.h"
#include "analysis/primersanalysis_form26.h"
#include "bench/analysis/random_primer.h"
#include "platform/headless/headless_widgetset.h"

namespace {

using quenvar::bench::RandomPrimer;

// The listing as the window's procedure reads, written plainly: 1-based, a
// symbol appended at a time, then the reordering through a work list.
std::vector<std::string> PlainListing(const std::string& p, const std::string& q,
                                      const std::string& end) {
  std::string u = p;
  for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string ru(q.rbegin(), q.rend());
  for (char& ch : ru) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::size_t l = p.size();
  std::vector<std::string> lines;
  for (std::size_t k = 1; k <= l; ++k) {
    std::string m(k - 1, ' ');
    for (std::size_t j = 1; j <= l; ++j) {
      const char a = k + j - 1 <= u.size() ? u[k + j - 2] : 0;
      const char b = j <= ru.size() ? ru[j - 1] : 0;
      const bool pairs = (a == 'A' && b == 'T') || (a == 'G' && b == 'C') ||
                         (a == 'T' && b == 'A') || (a == 'C' && b == 'G');
      m += pairs ? b : '-';
    }
    lines.push_back("5\xC2\xB4 " + p);
    lines.push_back("   " + m + end);
    lines.push_back(" ");
  }
  std::vector<std::string> work;
  for (std::size_t i = lines.size(); i-- > 1;) {
    if (lines[i] != " ") work.push_back(lines[i]);
  }
  return work;
}

void BM_PlainListingsReference(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::string sense = RandomPrimer(length, 1);
  const std::string antisense = RandomPrimer(length, 2);
  for (auto _ : state) {
    auto a = PlainListing(sense, sense, " 5\xC2\xB4");
    auto b = PlainListing(sense, antisense, " 5\xC2\xB4 ANTISENSE PRIMER");
    auto c = PlainListing(antisense, antisense, " 5\xC2\xB4 ");
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_PlainListingsReference)->Arg(25)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every line of the three listings made once, as a print reads them.
void BM_ListingsEveryLine(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::string sense = RandomPrimer(length, 1);
  const std::string antisense = RandomPrimer(length, 2);
  for (auto _ : state) {
    for (const quenvar::ListingLines& listing :
         {quenvar::SenseSelfLines(sense), quenvar::BetweenPrimersLines(sense, antisense),
          quenvar::AntisenseSelfLines(antisense)}) {
      for (int k = 0; k < listing.Count(); ++k) {
        std::string line = listing.Line(k);
        benchmark::DoNotOptimize(line);
      }
    }
  }
}
BENCHMARK(BM_ListingsEveryLine)->Arg(25)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The listings held whole, every line at once, as the lists held them before
// they were made on demand.
void BM_ListingsHeldWhole(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::string sense = RandomPrimer(length, 1);
  const std::string antisense = RandomPrimer(length, 2);
  using quenvar::ComplementarityListing;
  using quenvar::ListingKind;
  using quenvar::ReorderListing;
  for (auto _ : state) {
    auto a = ReorderListing(ComplementarityListing(sense, sense, ListingKind::kSenseSelf));
    auto b = ReorderListing(ComplementarityListing(sense, antisense, ListingKind::kBetweenPrimers));
    auto c = ReorderListing(ComplementarityListing(antisense, antisense, ListingKind::kAntisenseSelf));
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ListingsHeldWhole)->Arg(25)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One run as a keystroke starts it: both panels' numbers and the three
// listings, whose lines are made later, as a list shows them.
void BM_PrimerPairAnalysis(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const std::string sense = RandomPrimer(length, 1);
  const std::string antisense = RandomPrimer(length, 2);
  for (auto _ : state) {
    quenvar::PrimerPairAnalysis run = quenvar::AnalysePrimerPair(sense, antisense);
    benchmark::DoNotOptimize(run);
  }
}
BENCHMARK(BM_PrimerPairAnalysis)->Arg(25)->Arg(100)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// What a keystroke costs: the window's handler reads both primer boxes, fills
// both panels and writes the three lists and their work lists.
void BM_WindowAnalysis(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  quenvar::headless::HeadlessWidgetset widgetset;
  quenvar::TApplication application(&widgetset);
  application.Title = "Quenvar";
  auto* form = new quenvar::TForm26(&application);
  application.Adopt(std::unique_ptr<quenvar::TCustomForm>(form));
  form->Show();
  form->Edit1->SetText(RandomPrimer(length, 1));
  form->Edit12->SetText(RandomPrimer(length, 2));
  for (auto _ : state) {
    form->BtnAnalysisClick(form->BtnAnalysis);
    benchmark::DoNotOptimize(form->ListBox3->Count());
  }
  if (form->ListBox3->Count() != 2 * length - 1 || !widgetset.Messages().empty()) {
    state.SkipWithError("the window did not analyse the pair");
  }
}
BENCHMARK(BM_WindowAnalysis)->Arg(25)->Arg(100)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
