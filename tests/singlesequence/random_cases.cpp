// Single-sequence window tests: generators of random differential cases.
#include "random_cases.h"

#include <algorithm>
#include <type_traits>

#include "reference_search.h"
#include "toolkit/funcioncomplementaria.h"

namespace quenvar::singlesequence::test_support {
namespace {

// Both ends are included, and low must not exceed high. The callers share one generator, so
// adding, dropping or reordering a draw changes the cases that follow for the same seed.
int Uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

}  // namespace

std::string RandomSequence(std::mt19937& rng, int length) {
  static const char kBases[] = "ACGT";
  // A negative length counts as zero and gives an empty string.
  std::string s(static_cast<std::size_t>(std::max(length, 0)), 'A');
  for (char& c : s) c = kBases[Uniform(rng, 0, 3)];
  return s;
}

std::string RandomTemplate(std::mt19937& rng, int primer_length) {
  const int kind = Uniform(rng, 0, 5);
  switch (kind) {
    case 0:  // shorter than, equal to or one longer than the primer
      return RandomSequence(rng, primer_length + Uniform(rng, -1, 1));
    case 1: {  // two letters only: long runs and dinucleotide repeats
      static const char* const kPairs[] = {"AT", "GC", "AG", "CT", "AC", "GT"};
      const char* pair = kPairs[Uniform(rng, 0, 5)];
      std::string s(static_cast<std::size_t>(Uniform(rng, 20, 300)), 'A');
      for (char& c : s) c = pair[Uniform(rng, 0, 1)];
      return s;
    }
    case 2: {  // a palindrome: its own reverse complement
      const std::string half = RandomSequence(rng, Uniform(rng, 5, 150));
      // The half is reversed first, then complemented: ACG turns into GCA and then CGT, so the
      // template is ACGCGT. Its length is always even.
      return half + FuncionComplementaria(std::string(half.rbegin(), half.rend()));
    }
    case 3: {  // tandem repeats of a short unit with random stretches between
      std::string s;
      const int blocks = Uniform(rng, 1, 8);
      for (int b = 0; b < blocks; ++b) {
        const std::string unit = RandomSequence(rng, Uniform(rng, 1, 4));
        for (int r = Uniform(rng, 1, 10); r > 0; --r) s += unit;
        s += RandomSequence(rng, Uniform(rng, 0, 30));
      }
      return s;
    }
    default:
      return RandomSequence(rng, Uniform(rng, 0, 400));
  }
}

// sense_length must be above zero, because it divides below. Windows of the template supply the
// targets, and half of the cases then replace the Tm targets with exact bounds. The formula has to
// be drawn before tm_of runs, as that lambda reads it from c.
RandomCase RandomConditions(std::mt19937& rng, const std::string& sequence, int sense_length,
                            bool single_product) {
  RandomCase rc;
  SingleSequenceConditions& c = rc.conditions;
  const int n = static_cast<int>(sequence.size());
  c.sense_length = sense_length;
  c.antisense_length = Uniform(rng, 0, 2) == 0 ? Uniform(rng, 1, 24) : sense_length;
  // Segment limits around the template length, sometimes below the primer
  // length, at or below 0, or crossed.
  c.min_amplified = Uniform(rng, 0, 2) == 0 ? Uniform(rng, -5, n + 5) : Uniform(rng, 0, n / 2);
  // The -3 lets the maximum fall under the minimum, such as 7 under 10, while std::max still
  // leaves room above it when the template is empty or very short.
  c.max_amplified = c.min_amplified + Uniform(rng, -3, std::max(3, n / 2));
  static const TmFormula kFormulas[] = {TmFormula::kBasic, TmFormula::kSimple, TmFormula::kSalt};
  c.formula = kFormulas[Uniform(rng, 0, 2)];

  // Targets near the values of a real window, so that windows pass and fail
  // on both sides of each bound.
  auto window_gc = [&](int length) {
    // No window fits, so half the length stands in for a GC count. Returning here also keeps the
    // draw below from getting a negative upper end.
    if (n < length) return length / 2;
    const int at = Uniform(rng, 0, n - length);
    return static_cast<int>(std::count_if(sequence.begin() + at, sequence.begin() + at + length,
                                          [](char ch) { return ch == 'G' || ch == 'C'; }));
  };
  auto tm_of = [&](int gc, int length) {
    switch (c.formula) {
      case TmFormula::kBasic: return 4.0 * gc + 2.0 * (length - gc);
      case TmFormula::kSimple: return 64.9 + 41 * (gc - 16.4) / length;
      // 675 / length divides whole numbers, as the reference does: 10 GC in 20 letters gives 59.92
      // + 20.5 - 33 = 47.42.
      case TmFormula::kSalt: return 81.5 - 21.58 + 0.41 * (100.0 * gc / length) - 675 / length;
    }
    return 0.0;
  };
  auto offset = [&] {
    switch (Uniform(rng, 0, 3)) {
      case 0: return 0.0;
      case 1: return static_cast<double>(Uniform(rng, -3, 3));
      case 2: return Uniform(rng, -6, 6) * 0.5;
      default: return std::uniform_real_distribution<double>(-3, 3)(rng);
    }
  };
  const int sense_gc = window_gc(c.sense_length);
  // Integer division cuts the percentage: 7 of 18 gives 38. The shift can take the target below 0
  // or above 100.
  c.gc_target = 100 * sense_gc / c.sense_length + Uniform(rng, -3, 3);
  c.gc_tolerance = Uniform(rng, 0, 10);
  c.tm_sense = tm_of(sense_gc, c.sense_length) + offset();
  c.tm_antisense = tm_of(window_gc(c.antisense_length), c.antisense_length) + offset();
  auto tolerance = [&] { return Uniform(rng, 0, 10) * (Uniform(rng, 0, 1) ? 1.0 : 0.3); };
  c.tm_sense_tolerance = static_cast<float>(tolerance());
  c.tm_antisense_tolerance = tolerance();
  if (Uniform(rng, 0, 1) == 0) {
    // A whole tolerance keeps the bound exact: the target is the window's
    // single-precision Tm plus or minus it, in double and extended precision.
    auto bound = [&](int length, double& target, auto& tolerance_box) {
      if (n < length) return;
      const double tm = reference::WindowTm(sequence.substr(Uniform(rng, 0, n - length), length),
                                            c.formula, single_product);
      const int whole = Uniform(rng, 0, 1) == 0 ? 0 : Uniform(rng, 1, 2);
      tolerance_box = static_cast<std::remove_reference_t<decltype(tolerance_box)>>(whole);
      // The window's Tm ends up on a bound: with Tm 52 and whole 2 the target is 54 or 50, and 52
      // is its lower or upper limit. The reference passes a Tm that equals a limit.
      target = Uniform(rng, 0, 1) ? tm + whole : tm - whole;
    };
    bound(c.sense_length, c.tm_sense, c.tm_sense_tolerance);
    bound(c.antisense_length, c.tm_antisense, c.tm_antisense_tolerance);
    c.gc_target = 50;  // the Tm decides
    c.gc_tolerance = 50;
  }
  // "00" is zero as a number but differs from the text "0", and the reference treats the two
  // differently for dinucleotides.
  static const char* const kLimits[] = {"0", "1", "2", "3", "2", "3", "00", "-1"};
  rc.repeat_text = kLimits[Uniform(rng, 0, 7)];
  rc.dint_text = kLimits[Uniform(rng, 0, 7)];
  c.repeats = LimitsFromTexts(rc.repeat_text, rc.dint_text);
  return rc;
}

SingleSequenceConditions EveryWindowPasses(int length, int min_amplified, int max_amplified) {
  SingleSequenceConditions c;
  c.sense_length = c.antisense_length = length;
  c.min_amplified = min_amplified;
  c.max_amplified = max_amplified;
  c.gc_target = 50;
  c.gc_tolerance = 100;
  // A Basic Tm lies between 2 and 4 times the window length, so 40 plus or minus 1000 admits
  // windows of up to 260 letters.
  c.tm_sense = c.tm_antisense = 40;
  c.tm_sense_tolerance = 1000;
  c.tm_antisense_tolerance = 1000;
  c.formula = TmFormula::kBasic;
  c.repeats = {100, 100};
  return c;
}

// The dinucleotide limit goes on both as text and as a number, so "00" can be told from "0".
// std::stoi throws on text that does not begin with a number.
RepeatLimits LimitsFromTexts(const std::string& repeat_text, const std::string& dint_text) {
  return RepeatLimitsFromEdits(std::stoi(repeat_text), dint_text, std::stoi(dint_text));
}

}  // namespace quenvar::singlesequence::test_support
