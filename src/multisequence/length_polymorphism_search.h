// Multi-sequence searches (subsystem 3): the length-polymorphism primer search, as a
// plain function over the sequence text, the file list and the conditions. Every
// text in and out is search text (toolkit/search_text.h): one byte per character,
// so positions, windows and segment lengths count characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "multisequence/primer_conditions.h"
#include "multisequence/sequence_records.h"
#include "toolkit/row_block.h"
#include "toolkit/row_budget.h"

namespace quenvar {

struct LengthPolymorphismResult {
  // kOk when rows were found or the budget ran out; kNoLength for a length of 0 or
  // less (nothing searched, no pair lists); kNoLengthPolymorphism when no pair was
  // found.
  SearchStatus status = SearchStatus::kOk;
  // Row k of the three parallel result lists: ListBoxSense (the sense primer as it
  // stands in A), ListBoxAntiSense (reverse complement of the downstream window) and
  // LBSEQ (A + ">=" + a + "-" + B + ">=" + b, the segment lengths in A and B).
  RowBlock sense;
  RowBlock antisense;
  RowBlock sequences;
  // The hidden pair lists ListBox1 / ListBox2.
  PairLists pairs;
  // The rows stopped at the budget: the lists hold the rows found up to there, in
  // step, even when not one row fitted.
  bool budget_spent = false;
};

// Searches every ordered pair of differently named entries of `file_names` once, in
// the order of the pair lists: one pass per first name A (in the order the names
// first appear), whose candidates are the accepted windows of A found in at least
// one of A's partners, and whose pairs (sense s, downstream t) give a row for each
// partner B, in pair-list order, where both occur and t lies further from s than in
// A. Sequences are read by key (SequenceOfName); positions are first occurrences. A
// window that recurs in A gives its rows again, as each candidate does. The names
// are search text too, as the text's record keys and in the LBSEQ rows. Rows stop
// when `budget` is spent (charged per row of each list) or a list holds
// kMaxListRows. Progress runs across the whole search, in proportion to the work
// of each step; with `row_work_after` it ends short of the end by the caller's
// work on the rows.
LengthPolymorphismResult FindLengthPolymorphismPrimers(std::string_view sequence_text,
                                                       const std::vector<std::string>& file_names,
                                                       const SearchConditions& conditions,
                                                       const SearchProgress& progress = {},
                                                       RowBudget budget = RowBudget::ForThisMachine(),
                                                       RowWorkAfter row_work_after = 0);

}  // namespace quenvar
