// Tests of the multi-sequence searches: seeded random sequences and their relatives
// (substitutions, indels, repeats, palindromes) for the differential tests and the
// benchmarks.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "multisequence/primer_conditions.h"
#include "reference_search.h"

namespace quenvar::testing {

// The default conditions: 22 bases, 50 +- 2 %GC, Basic Tm 66 +- 2, repeat limits 1.
inline SearchConditions DefaultConditions() {
  SearchConditions c;
  c.length = 22;
  c.gc = 50;
  c.gc_range = 2;
  c.tm_target = 66;
  c.tm_range = 2;
  c.formula = TmFormula::kBasic;
  c.mono_limit = 1;
  c.dint_limit = 1;
  return c;
}

// Puts a Tm bound exactly on the reference's Tm of `window`, where a change of
// precision moves windows across it: a tolerance of 0 to 3 whole degrees (exact in
// single, double and extended precision) with the target above or below by it. The
// GC test is opened so that the Tm decides.
inline void BoundOnReferenceTm(std::mt19937_64& rng, std::string_view window, SearchConditions& c) {
  c.gc = 50;
  c.gc_range = 60;
  const double tm = reference::WindowTm(window, c);
  c.tm_range = static_cast<float>(std::uniform_int_distribution<int>(0, 3)(rng));
  c.tm_target = std::bernoulli_distribution(0.5)(rng) ? tm + c.tm_range : tm - c.tm_range;
}

inline std::string RandomBases(std::mt19937_64& rng, std::size_t n, std::string_view alphabet = "ACGT") {
  std::string s(n, 'A');
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

// A copy of `s` with each base substituted with probability `rate`.
inline std::string Substituted(std::mt19937_64& rng, std::string s, double rate) {
  std::bernoulli_distribution hit(rate);
  std::uniform_int_distribution<int> shift(1, 3);
  const std::string bases = "ACGT";
  for (char& c : s) {
    if (!hit(rng)) continue;
    const std::size_t k = bases.find(c);
    if (k != std::string::npos) c = bases[(k + static_cast<std::size_t>(shift(rng))) % 4];
  }
  return s;
}

// Reverse complement of an upper-case base text.
inline std::string Palindrome(const std::string& half) {
  std::string out = half;
  for (auto it = half.rbegin(); it != half.rend(); ++it) {
    switch (*it) {
      case 'A': out += 'T'; break;
      case 'C': out += 'G'; break;
      case 'G': out += 'C'; break;
      default: out += 'A'; break;
    }
  }
  return out;
}

}  // namespace quenvar::testing
