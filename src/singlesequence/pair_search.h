// Single-sequence window: the primer-pair search on one sequence and the
// sense-only and antisense-only searches, as plain functions for its handlers.
#pragma once
#include <string_view>

#include "singlesequence/search_conditions.h"
#include "toolkit/progress_steps.h"
#include "toolkit/row_budget.h"

namespace quenvar::singlesequence {

// All three take the clean template (the hidden sequence after the window's
// cleaning) as search text (toolkit/search_text.h): positions, windows and
// rows count characters, one byte each, and the rows come back as search text
// for the window to convert. Positions are 1-based. They refuse, with
// kPrimerLengthNotPositive and the window's length message, a primer length of
// 0 or less that they would use. Each stops adding rows when `budget` is
// spent (charged per row and list) and reports budget_spent.

// "Find pairs of primers". Sense windows start at 1 .. N - min_amplified + 1,
// antisense windows at min_amplified .. N - antisense_length (each range at
// least its first position); only whole windows starting at position 1 or
// later are tried. Pairs (one row in each list) are those whose amplified
// segment, antisense position - sense position + antisense length, lies within
// min_amplified .. max_amplified, sense candidates in position order, each
// with its partners in position order. When one side has no candidate, the
// other side's candidates are listed alone after that side's message. Progress
// runs over the scans and the pairs in proportion to their work; with
// `row_work_after` it ends short of the end by the caller's work on the rows.
SearchRows PairSearch(std::string_view sequence, const SingleSequenceConditions& conditions,
                      const SearchProgress& progress = {},
                      RowBudget budget = RowBudget::ForThisMachine(), RowWorkAfter row_work_after = 0);

// "Only Sense": windows 1 .. N - sense_length (the window ending on the last
// base is not tried), sense Tm target and tolerance.
SearchRows SenseOnlySearch(std::string_view sequence, const SingleSequenceConditions& conditions,
                           const SearchProgress& progress = {},
                           RowBudget budget = RowBudget::ForThisMachine());

// "Only AntiSense": windows 1 .. N - antisense_length, antisense Tm target
// with the sense Tm tolerance (tm_sense_tolerance), as the window reads them.
SearchRows AntisenseOnlySearch(std::string_view sequence,
                               const SingleSequenceConditions& conditions,
                               const SearchProgress& progress = {},
                               RowBudget budget = RowBudget::ForThisMachine());

}  // namespace quenvar::singlesequence
