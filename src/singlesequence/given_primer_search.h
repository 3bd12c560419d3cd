// Single-sequence window: the search from a primer the user typed - is it a
// sense or an antisense primer of the template, and which partners fit it.
#pragma once
#include <string>
#include <string_view>

#include "singlesequence/search_conditions.h"
#include "toolkit/row_budget.h"

namespace quenvar::singlesequence {

enum class GivenPrimerBranch {
  kNotInSequence,  // found neither as typed nor as reverse complement
  kSense,          // found as typed: partners are antisense primers downstream
  kAntisense,      // its reverse complement found: partners are sense primers upstream
};

struct GivenPrimerRows : SearchRows {
  GivenPrimerBranch branch = GivenPrimerBranch::kNotInSequence;
  std::string primer;  // the typed primer in upper case, as it is listed
  int site = 0;        // 1-based first position of the primer (or of its reverse complement)
};

// Reads min_amplified, max_amplified, gc_target, gc_tolerance, tm_sense,
// tm_sense_tolerance (for the partners of both branches), formula and repeats;
// the partner length is the primer's length. The partner window holds
// max_amplified - min_amplified characters from site + min_amplified - length
// (sense) or site + length - max_amplified (antisense), cut at the end of the
// template; a window that would start before position 1 starts at 1 and keeps
// its end. Rows pair the typed primer with every partner that passes, in
// position order, each listed at its true position. Messages: the branch, then
// kNoPartnerAsSense or kNoPairInRange when no partner passed. Rows stop when
// `budget` is spent (budget_spent), as in the pair search.
// The template, the typed primer and the rows (and `primer`) are search text
// (toolkit/search_text.h), one byte per character, so a primer holding a
// working character such as "Æ" keeps its length in its reverse complement.
GivenPrimerRows GivenPrimerSearch(std::string_view sequence, std::string_view typed_primer,
                                  const SingleSequenceConditions& conditions,
                                  const SearchProgress& progress = {},
                                  RowBudget budget = RowBudget::ForThisMachine());

}  // namespace quenvar::singlesequence
