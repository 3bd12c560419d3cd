// Multi-sequence searches (subsystem 3): the window filters, i.e. repeat texts, GC
// proportion and Tm, and the scan that applies them to every candidate window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "multisequence/primer_conditions.h"

namespace quenvar {

// The repeat texts a window must not contain. A window is rejected when it holds
// mono_run equal bases (A, C, G or T) in a row, or dint_copies consecutive copies of
// one of the twelve dinucleotides of two different bases. A count of 0 or less is a
// filter text that came out empty, and an empty text is never found.
struct RepeatFilter {
  long long mono_run = 0;
  long long dint_copies = 0;

  // The literal test on one window.
  bool Rejects(std::string_view window) const;
};

// Identical/unique search: each filter exists only for a limit above 1.
RepeatFilter IdenticalUniqueRepeatFilter(int mono_limit, int dint_limit);
// Length-polymorphism search: both filters always exist; a mononucleotide limit of
// 0 counts as 1, so the defaults reject AA and ATAT.
RepeatFilter LengthPolymorphismRepeatFilter(int mono_limit, int dint_limit);

// %GC of a window of `length` bases holding g G or C: g / L x 100 in extended
// precision, stored in single precision; 0 for g = 0.
float GcProportion(int g, int length);

// Tm of such a window by the searches' formulas (the salt one with 675 div L).
float SearchTm(TmFormula formula, int g, int length);

// The GC and Tm tests, which depend only on g, tabled for g = 0 ... L.
class GcTmTable {
 public:
  // Holds length + 1 entries: build it only for a length some sequence reaches.
  explicit GcTmTable(const SearchConditions& conditions);
  bool Accepts(int g) const { return accepts_[static_cast<std::size_t>(g)] != 0; }

 private:
  std::vector<std::uint8_t> accepts_;
};

// Both tests on one g, without a table.
bool AcceptsGcTm(const SearchConditions& conditions, int g);

// Number of candidate windows of a sequence of n characters: the positions 1 to
// n - L, the window ending on the last base left out; a sequence exactly L long
// gives its one window, a shorter one none.
std::size_t CandidateWindowCount(std::size_t n, int length);

// 0-based starts of the candidate windows of `sequence` that pass the repeat, GC and
// Tm tests, in increasing order. G and C are counted in upper case only, and only
// the upper-case bases A, C, G, T form repeats, as in the literal text search.
std::vector<std::uint32_t> AcceptedWindows(std::string_view sequence, int length,
                                           const RepeatFilter& repeats, const GcTmTable& gc_tm);

}  // namespace quenvar
