// Tests of the multi-sequence searches: plain, literal implementations of the
// searches (a substring search per candidate, the nested pairing loop) that the
// engine is compared with, row by row. Slow on purpose; the benchmarks use them too.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "multisequence/primer_search.h"

namespace quenvar::reference {

// 1-based position of the first occurrence of `sub` in `text`, 0 when absent; an
// empty `sub` is never found.
std::size_t Pos(std::string_view sub, std::string_view text);

// GC and Tm test of one window, written out step by step.
bool PassesGcTm(std::string_view window, const SearchConditions& c);
// The window's Tm by the formula of `c`, as that test computes it.
float WindowTm(std::string_view window, const SearchConditions& c);

IdenticalUniqueResult IdenticalUnique(std::string_view text, std::size_t file_count, const SearchConditions& c);

LengthPolymorphismResult LengthPolymorphism(std::string_view text, const std::vector<std::string>& file_names,
                                            const SearchConditions& c);

std::vector<std::string> BestSnpPairs(const std::vector<std::string>& lines, int primer_length);

}  // namespace quenvar::reference

namespace quenvar::testing {

// A block's rows as strings, to compare with rows written out; and back.
inline std::vector<std::string> RowsOf(const RowBlock& block) { return {block.begin(), block.end()}; }
inline RowBlock BlockOf(const std::vector<std::string>& rows) {
  RowBlock block;
  for (const std::string& row : rows) block.Append(row);
  return block;
}

}  // namespace quenvar::testing
