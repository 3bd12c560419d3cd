// Benchmarks of the multi-sequence searches: the engines against the literal
// references (ratio) and alone on megabase sequences (absolute time). Peak memory:
// run one case under /usr/bin/time -v with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "multisequence/primer_search.h"
#include "random_sequences.h"
#include "reference_search.h"

namespace quenvar {
namespace {

// Every window passes (no repeat filter at limit 1, no GC or Tm limit).
SearchConditions Permissive() {
  SearchConditions c = testing::DefaultConditions();
  c.gc_range = 100;
  c.tm_range = 1000;
  return c;
}

// Every window passes in both searches: the length-polymorphism search rejects AA
// and ATAT at repeat limit 1, so its limits are raised beyond the window.
SearchConditions EveryWindow() {
  SearchConditions c = Permissive();
  c.mono_limit = 100;
  c.dint_limit = 100;
  return c;
}

// The InsertionDeletion example's conditions: 20 bases, 60 +- 0 %GC, Basic 64 +- 2,
// repeat limits 2.
SearchConditions IndelConditions() {
  SearchConditions c;
  c.length = 20;
  c.gc = 60;
  c.gc_range = 0;
  c.tm_target = 64;
  c.tm_range = 2;
  c.formula = TmFormula::kBasic;
  c.mono_limit = 2;
  c.dint_limit = 2;
  return c;
}

// Two related sequences of n bases each: the second has 1 % substitutions.
const std::string& RelatedPair(std::size_t n) {
  static std::map<std::size_t, std::string> cache;
  auto [it, added] = cache.try_emplace(n);
  if (added) {
    std::mt19937_64 rng(n);
    const std::string a = testing::RandomBases(rng, n);
    it->second = "Seq1>" + a + "<\nSeq2>" + testing::Substituted(rng, a, 0.01) + "<";
  }
  return it->second;
}

// `count` sequences of 10 kb: a common one, each copy with one indel of its own.
struct IndelSet {
  std::string text;
  std::vector<std::string> names;
};
IndelSet IndelSequences(int count) {
  std::mt19937_64 rng(2024);
  const std::string base = testing::RandomBases(rng, 10000);
  IndelSet set;
  for (int k = 0; k < count; ++k) {
    std::string s = base;
    const std::size_t at = 2000 + 1500 * static_cast<std::size_t>(k);
    if (k % 2 == 0) {
      s.insert(at, testing::RandomBases(rng, 1 + static_cast<std::size_t>(k)));
    } else {
      s.erase(at, static_cast<std::size_t>(k));
    }
    set.names.push_back("Seq" + std::to_string(k + 1));
    set.text += (k ? "\n" : "") + set.names.back() + ">" + s + "<";
  }
  return set;
}

void Rows(benchmark::State& state, std::size_t rows) {
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_IdenticalUnique_Engine(benchmark::State& state, SearchConditions c) {
  const std::string& text = RelatedPair(static_cast<std::size_t>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 2, c);
    rows = r.same.Size() + r.different.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

void BM_IdenticalUnique_Reference(benchmark::State& state, SearchConditions c) {
  const std::string& text = RelatedPair(static_cast<std::size_t>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    IdenticalUniqueResult r = reference::IdenticalUnique(text, 2, c);
    rows = r.same.Size() + r.different.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

BENCHMARK_CAPTURE(BM_IdenticalUnique_Engine, defaults, testing::DefaultConditions())
    ->Arg(100000)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_Engine, permissive, Permissive())
    ->Arg(100000)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdenticalUnique_Reference, defaults, testing::DefaultConditions())
    ->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LengthPolymorphism_Engine(benchmark::State& state, SearchConditions c) {
  const IndelSet set = IndelSequences(static_cast<int>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    LengthPolymorphismResult r = FindLengthPolymorphismPrimers(set.text, set.names, c);
    rows = r.sense.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

void BM_LengthPolymorphism_Reference(benchmark::State& state, SearchConditions c) {
  const IndelSet set = IndelSequences(static_cast<int>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    LengthPolymorphismResult r = reference::LengthPolymorphism(set.text, set.names, c);
    rows = r.sense.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

// Many rows: 103 k rows for 2 sequences, 1.18 M for 5.
BENCHMARK_CAPTURE(BM_LengthPolymorphism_Engine, indel_conditions, IndelConditions())
    ->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LengthPolymorphism_Reference, indel_conditions, IndelConditions())
    ->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

// `count` unrelated random sequences of n bases: they share no window, so there is
// no row and the cost is that of looking, which must grow with the total length
// rather than with count squared.
IndelSet UnrelatedSequences(int count, std::size_t n) {
  std::mt19937_64 rng(n + static_cast<std::size_t>(count));
  IndelSet set;
  for (int k = 0; k < count; ++k) {
    set.names.push_back("Seq" + std::to_string(k + 1));
    set.text += (k ? "\n" : "") + set.names.back() + ">" + testing::RandomBases(rng, n) + "<";
  }
  return set;
}

void BM_LengthPolymorphism_NoRows(benchmark::State& state, SearchConditions c, bool reference) {
  const IndelSet set = UnrelatedSequences(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  std::size_t rows = 0;
  for (auto _ : state) {
    LengthPolymorphismResult r = reference ? reference::LengthPolymorphism(set.text, set.names, c)
                                           : FindLengthPolymorphismPrimers(set.text, set.names, c);
    rows = r.sense.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

BENCHMARK_CAPTURE(BM_LengthPolymorphism_NoRows, defaults, testing::DefaultConditions(), false)
    ->Args({2, 1000000})->Args({8, 1000000})->Args({2, 5000000})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LengthPolymorphism_NoRows, every_window, EveryWindow(), false)
    ->Args({2, 10000})->Args({8, 10000})
    ->Args({2, 1000000})->Args({8, 1000000})->Args({2, 5000000})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LengthPolymorphism_NoRows, every_window_reference, EveryWindow(), true)
    ->Args({2, 10000})->Args({8, 10000})->Iterations(1)->Unit(benchmark::kMillisecond);

// Two megabase sequences, the second with a base inserted every `every` bases:
// every window pairs with most windows after it, so the row budget ends the
// search long before the pairs do, and the search's cost must stay that of the
// rows it makes.
void BM_LengthPolymorphism_BudgetEnds(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto every = static_cast<std::size_t>(state.range(1));
  std::mt19937_64 rng(n + every);
  const std::string a = testing::RandomBases(rng, n);
  std::string b;
  for (std::size_t i = 0; i < n; ++i) {
    b += a[i];
    if (i % every == every - 1) b += 'T';
  }
  const std::string text = "Seq1>" + a + "<\nSeq2>" + b + "<";
  std::size_t rows = 0;
  for (auto _ : state) {
    LengthPolymorphismResult r =
        FindLengthPolymorphismPrimers(text, {"Seq1", "Seq2"}, EveryWindow(), {}, RowBudget(std::uint64_t{1} << 30));
    rows = r.sense.Size();
    benchmark::DoNotOptimize(r);
  }
  Rows(state, rows);
}

BENCHMARK(BM_LengthPolymorphism_BudgetEnds)->Args({1000000, 200})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar
