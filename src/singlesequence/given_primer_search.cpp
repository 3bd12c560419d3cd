// Single-sequence window: search from a given primer. The partner window is
// scanned with the same one-pass test as the pair search.
#include "singlesequence/given_primer_search.h"

#include <algorithm>

#include "singlesequence/window_scan.h"

namespace quenvar::singlesequence {
namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// 1-based position of the first occurrence, 0 when there is none (and for the
// empty text, which is never found).
std::int64_t Position(std::string_view needle, std::string_view haystack) {
  if (needle.empty()) return 0;
  const std::size_t at = haystack.find(needle);
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

void GivenPrimerRowsInto(GivenPrimerRows& rows, std::string_view sequence, std::string_view typed_primer,
                         const SingleSequenceConditions& conditions, const SearchProgress& progress,
                         RowBudget& budget) {
  rows.primer = UpperCase(typed_primer);
  std::int64_t site = Position(rows.primer, sequence);
  if (site > 0) {
    rows.branch = GivenPrimerBranch::kSense;
    rows.messages.push_back(SearchMessage::kPrimerCanBeSense);
  } else {
    site = Position(SearchTextReverseComplement(rows.primer), sequence);
    if (site == 0) {
      rows.messages.push_back(SearchMessage::kPrimerNotInSequence);
      return;
    }
    rows.branch = GivenPrimerBranch::kAntisense;
    rows.messages.push_back(SearchMessage::kPrimerCanBeAntisense);
  }
  rows.site = static_cast<int>(site);

  const bool sense = rows.branch == GivenPrimerBranch::kSense;
  const int length = static_cast<int>(rows.primer.size());
  const std::int64_t n = static_cast<std::int64_t>(sequence.size());
  const std::int64_t width =
      static_cast<std::int64_t>(conditions.max_amplified) - conditions.min_amplified;
  const std::int64_t unclamped_start = sense ? site + conditions.min_amplified - length
                                             : site + length - conditions.max_amplified;
  // A window reaching before position 1 loses its part before 1 and keeps its
  // end: sliding it whole to position 1 would offer partners at distances
  // outside the minimal and maximal segment lengths.
  const std::int64_t start = std::max<std::int64_t>(unclamped_start, 1);
  const std::int64_t window_end = std::min(unclamped_start + width - 1, n);
  const std::int64_t last = window_end - length + 1;

  WindowTest test;
  test.length = length;
  test.repeats = conditions.repeats;
  test.gc_target = conditions.gc_target;
  test.gc_tolerance = conditions.gc_tolerance;
  test.formula = conditions.formula;
  test.salt_product = SaltProduct::kExtended;
  test.tm_target = conditions.tm_sense;
  test.tm_tolerance = conditions.tm_sense_tolerance;

  ProgressMeter meter(progress, WholeWindowCount(n, start, last, length));
  std::vector<int> partners;
  ScanWindows(sequence, start, last, test, meter, partners);

  if (partners.empty()) {
    rows.messages.push_back(sense ? SearchMessage::kNoPartnerAsSense
                                  : SearchMessage::kNoPairInRange);
  }
  const std::string site_sense_row = SenseRow(site, rows.primer);
  const std::string site_antisense_row = AntisenseRow(rows.primer, site);
  for (int q : partners) {
    const std::string_view partner = sequence.substr(q - 1, length);
    const bool added =
        sense ? AddPair(rows, site_sense_row, AntisenseRow(SearchTextReverseComplement(partner), q),
                        budget)
              : AddPair(rows, SenseRow(q, partner), site_antisense_row, budget);
    if (!added) break;
  }
  rows.budget_spent = budget.Spent();
  meter.Finish();
}

}  // namespace

GivenPrimerRows GivenPrimerSearch(std::string_view sequence, std::string_view typed_primer,
                                  const SingleSequenceConditions& conditions,
                                  const SearchProgress& progress, RowBudget budget) {
  // Memory that runs out ends the search as the budget does.
  GivenPrimerRows rows;
  if (RanOutOfMemory([&] { GivenPrimerRowsInto(rows, sequence, typed_primer, conditions, progress, budget); }))
    rows.budget_spent = true;
  return rows;
}

}  // namespace quenvar::singlesequence
