// Multi-sequence searches (subsystem 3): the identical and unique primer search and
// the best-SNP pairs, as plain functions over the sequence text and the conditions.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "multisequence/primer_conditions.h"
#include "toolkit/row_block.h"
#include "toolkit/row_budget.h"

namespace quenvar {

struct IdenticalUniqueResult {
  // kOk; kNoLength for a length of 0 or less (nothing searched); kNoPrimers when no
  // window was accepted (the lists are empty).
  SearchStatus status = SearchStatus::kOk;
  // Lines of LBSame (primers in no or several sequences) and LBDifferent (in exactly
  // one), in the order the accepted windows were found. Each line repeats
  // primer + ";" + title + ";" for every record that contains the primer.
  RowBlock same;
  RowBlock different;
  // Number of accepted windows, the lines the hidden candidate list would hold.
  std::size_t candidate_count = 0;
  // Title of the last record walked, quoted by the kNoPrimers message.
  std::string last_title;
  // The row budget ran out: both lists hold the lines found up to there, in order,
  // and the window says so (RowBudgetMessage).
  bool budget_spent = false;
};

// Walks `file_count` records of `sequence_text` (the sequence text of the window, as
// search text: toolkit/search_text.h) and classifies every accepted window. Windows
// and lines count characters, one byte each; the lines and last_title are search
// text for the window to convert. Records and titles are read as
// WalkSequenceRecords reads them; a sequence shorter than the primer gives no window.
// Lines stop when `budget` is spent (charged per line, before the line is built)
// or a list holds kMaxListRows.
IdenticalUniqueResult FindIdenticalUniquePrimers(std::string_view sequence_text, std::size_t file_count,
                                                 const SearchConditions& conditions,
                                                 const SearchProgress& progress = {},
                                                 RowBudget budget = RowBudget::ForThisMachine());

struct BestSnpPairsResult {
  RowBlock pairs;
  bool budget_spent = false;  // the pairs stop there, each pair whole
};

// Pairs of lines i < j whose first primer_length - 1 characters are equal: line i
// then line j for each pair, ordered by i, then j, until `budget` is spent or the
// list would pass kMaxListRows.
BestSnpPairsResult BestSnpPairs(const RowBlock& lines, int primer_length,
                                RowBudget budget = RowBudget::ForThisMachine());

}  // namespace quenvar
