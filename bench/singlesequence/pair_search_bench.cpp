// Single-sequence window benchmarks: the pair search on a megabase template
// with the example's conditions, and the engine against the plain reference.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "example_template.h"
#include "random_cases.h"
#include "reference_search.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"

namespace quenvar::singlesequence {
namespace {

// Times the pair, sense-only and given-primer searches on random templates, with a plain reference
// search beside the pair search. The fixed seed gives the same sequence for the same length, so
// engine and reference work on equal input at 200,000 and 500,000 bases. One template is cached,
// and a call with another length replaces the text behind references returned earlier; each
// benchmark therefore calls once, before its timing loop.
const std::string& Template(int length) {
  static std::string cached;
  if (static_cast<int>(cached.size()) != length) {
    std::mt19937 rng(12345);
    cached = test_support::RandomSequence(rng, length);
  }
  return cached;
}

void BM_PairSearch(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  const SingleSequenceConditions c = test_support::ExampleConditions();
  std::size_t pairs = 0;
  for (auto _ : state) {
    const SearchRows rows = PairSearch(s, c);
    // Kept outside the loop's scope for the counter, since the rows die at the end of each pass;
    // freeing them is part of the time.
    pairs = rows.sense_rows.size();
    benchmark::DoNotOptimize(rows.sense_rows.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_PairSearch)->Arg(1'000'000)->Arg(500'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_PairSearchReference(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  const SingleSequenceConditions c = test_support::ExampleConditions();
  for (auto _ : state) {
    const SearchRows rows = reference::PairSearch(s, c, "2", "2");
    benchmark::DoNotOptimize(rows.sense_rows.data());
  }
}
BENCHMARK(BM_PairSearchReference)
    ->Arg(200'000)
    ->Arg(500'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SenseOnlySearch(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  const SingleSequenceConditions c = test_support::ExampleConditions();
  for (auto _ : state) benchmark::DoNotOptimize(SenseOnlySearch(s, c).sense_rows.data());
}
BENCHMARK(BM_SenseOnlySearch)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A partner window as wide as the template.
void BM_GivenPrimerSearch(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  SingleSequenceConditions c = test_support::ExampleConditions();
  c.min_amplified = 0;
  c.max_amplified = static_cast<int>(s.size());
  // Taken from the template's own start, so the given primer is sure to occur in it at least once.
  const std::string primer = s.substr(0, 18);
  for (auto _ : state) benchmark::DoNotOptimize(GivenPrimerSearch(s, primer, c).sense_rows.data());
}
BENCHMARK(BM_GivenPrimerSearch)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar::singlesequence
