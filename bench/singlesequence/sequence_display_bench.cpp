// Single-sequence window benchmarks: the ruler display of a megabase sequence
// against a plain block-by-block copy, and what a click on a pair computes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/vcl/controls.h"
#include "random_cases.h"
#include "singlesequence/result_display.h"
#include "singlesequence/sequence_display.h"
#include "toolkit/funcioncomplementaria.h"
#include "toolkit/funcionquitaespaciosnumeros.h"

namespace quenvar::singlesequence {
namespace {

const std::string& Template(int length) {
  static std::string cached;
  if (static_cast<int>(cached.size()) != length) {
    std::mt19937 rng(12345);
    cached = test_support::RandomSequence(rng, length);
  }
  return cached;
}

void BM_SequenceDisplayLines(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SequenceDisplayLines(s).data());
}
BENCHMARK(BM_SequenceDisplayLines)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The plain way: each block's 3070 characters copied by counting characters
// from the start of the text, as a character-indexed copy does.
void BM_SequenceDisplayLinesReference(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  const int n = Utf8Length(s);
  for (auto _ : state) {
    const std::string ruler = FuncionReglaNumeros(n);
    const std::string ticks = FuncionReglaMarcas(n);
    std::vector<std::string> lines;
    for (int p = 1; p == 1 || p <= n; p += kDisplayBlockColumns) {
      for (const std::string* text : {&ruler, &ticks, &s}) {
        const std::size_t from = Utf8Offset(*text, p - 1);
        lines.push_back(text->substr(from, Utf8Offset(*text, p - 1 + kDisplayBlockColumns) - from));
      }
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_SequenceDisplayLinesReference)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The length shown while the user types: the whole frame (ruler, ticks and
// bases of every block) counted once per keystroke, against the cleaning's
// copy the plain way would make.
std::string JoinedDisplay(const std::string& s) {
  std::string text;
  for (const String& line : SequenceDisplayLines(s)) text += line + "\r\n";
  return text;
}

void BM_TypedBaseCount(benchmark::State& state) {
  const std::string text = JoinedDisplay(Template(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(TypedBaseCount(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TypedBaseCount)->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);

void BM_TypedBaseCountReference(benchmark::State& state) {
  const std::string text = JoinedDisplay(Template(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(Utf8Length(FuncionQuitaEspaciosNumeros(text)));
}
BENCHMARK(BM_TypedBaseCountReference)->Arg(5'000'000)->Unit(benchmark::kMillisecond);

// A click on a pair in the middle of a megabase: the display's layout, the
// amplicon panel, the map's geometry and the tagging plan.
void BM_PairClick(benchmark::State& state) {
  const std::string& s = Template(static_cast<int>(state.range(0)));
  const std::vector<String> lines = SequenceDisplayLines(s);
  const std::int64_t a = static_cast<std::int64_t>(s.size() / 2), b = a + 450;
  const SelectedPair pair{s.substr(a - 1, 18), a, ReverseComplement(s.substr(b - 1, 18)), b};
  for (auto _ : state) {
    const SequenceDisplayLayout layout(lines);
    benchmark::DoNotOptimize(SegmentProperties(s, pair).tm.data());
    benchmark::DoNotOptimize(PairMap(static_cast<std::int64_t>(s.size()), pair).segment.right);
    benchmark::DoNotOptimize(TagPair(layout, pair).steps.data());
  }
}
BENCHMARK(BM_PairClick)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenvar::singlesequence
