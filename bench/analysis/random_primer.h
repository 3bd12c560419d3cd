// Benchmarks: seeded random primers of A, C, G and T.
#pragma once

#include <random>
#include <string>

namespace quenvar::bench {

inline std::string RandomPrimer(int length, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> pick(0, 3);
  std::string out;
  for (int i = 0; i < length; ++i) out += "ACGT"[pick(rng)];
  return out;
}

}  // namespace quenvar::bench
