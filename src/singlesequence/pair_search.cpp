// Single-sequence window: the pair search pairs its two sorted candidate lists
// with a sweep whose lower bound only moves forward, so the cost is that of the
// candidates and the rows, not candidates squared.
#include "singlesequence/pair_search.h"

#include <algorithm>

#include "singlesequence/window_scan.h"

namespace quenvar::singlesequence {
namespace {

// Finds primer candidates in one template and turns them into listed rows, as pairs or for one
// strand alone. Each public search runs its worker through RowsUntilMemoryRunsOut. The worker
// refuses non-positive lengths, scans with a WindowTest made from the conditions, and then adds
// rows until the budget refuses one. Candidates travel as 1-based positions, and their text is cut
// from the template only when a row is built. Scans come first because pairing relies on both
// position lists being complete and in ascending order.
WindowTest SenseTest(const SingleSequenceConditions& c) {
  WindowTest test;
  test.length = c.sense_length;
  test.repeats = c.repeats;
  test.gc_target = c.gc_target;
  test.gc_tolerance = c.gc_tolerance;
  test.formula = c.formula;
  test.salt_product = SaltProduct::kSingle;
  test.tm_target = c.tm_sense;
  test.tm_tolerance = c.tm_sense_tolerance;
  return test;
}

// Starts from the sense test, so the repeat, GC, formula and salt settings are shared by both
// strands, and replaces only length, Tm target and tolerance. The tolerance is a parameter because
// PairRows and AntisenseOnlyRows pass different ones.
WindowTest AntisenseTest(const SingleSequenceConditions& c, long double tm_tolerance) {
  WindowTest test = SenseTest(c);
  test.length = c.antisense_length;
  test.tm_target = c.tm_antisense;
  test.tm_tolerance = tm_tolerance;
  return test;
}

// Returns a fresh result that the callers assign over their rows, so a refusal holds only the
// status and one message.
SearchRows Refused(SearchMessage message) {
  SearchRows rows;
  rows.status = SearchStatus::kPrimerLengthNotPositive;
  rows.messages.push_back(message);
  return rows;
}

// Position is 1-based and must be at least 1, because position - 1 is the offset into the text:
// position 5 with length 20 takes offsets 4 to 23.
std::string SenseRowAt(std::string_view sequence, int position, int length) {
  return SenseRow(position, sequence.substr(position - 1, length));
}

// The text is reverse complemented, but the position stays that of the window's first character on
// the template. The amplified length is computed from that same position.
std::string AntisenseRowAt(std::string_view sequence, int position, int length) {
  return AntisenseRow(SearchTextReverseComplement(sequence.substr(position - 1, length)), position);
}

// Work units of the pair search (see RowWorkAfter), from megabase templates: a
// window scanned, a sense candidate visited, a pair made.
constexpr std::uint64_t kVisitWork = 1;
constexpr std::uint64_t kPairWork = 10;
// Until the pairs are counted, they are taken to cost three times the scans.
constexpr std::uint64_t kUnknownPairsShare = 3;

// The pairs of sense and antisense candidates whose amplified segment fits.
std::uint64_t PairCount(const std::vector<int>& sense, const std::vector<int>& antisense, int antisense_length,
                        std::int64_t min_amplified, std::int64_t max_amplified) {
  std::uint64_t pairs = 0;
  // Both bounds only move forward, so counting costs about the two list lengths, not their
  // product. With antisense positions 100, 150, 200, length 20 and limits 100 to 180, sense
  // position 1 gives lengths 119, 169, 219 and two pairs. Sense position 51 gives 69, 119, 169, so
  // low becomes 1, high becomes 3, and two more pairs are added.
  std::size_t low = 0;
  std::size_t high = 0;
  for (int ps : sense) {
    const auto amplified = [&](std::size_t k) { return static_cast<std::int64_t>(antisense[k]) - ps + antisense_length; };
    while (low < antisense.size() && amplified(low) < min_amplified) ++low;
    // When low has overtaken high, the run is empty. Without this step the unsigned high - low
    // below would wrap to a huge count.
    high = std::max(high, low);
    while (high < antisense.size() && amplified(high) <= max_amplified) ++high;
    pairs += high - low;
  }
  return pairs;
}

void PairRows(SearchRows& rows, std::string_view sequence, const SingleSequenceConditions& conditions,
              const SearchProgress& progress, RowBudget& budget, RowWorkAfter row_work_after) {
  if (conditions.sense_length <= 0 || conditions.antisense_length <= 0) {
    rows = Refused(SearchMessage::kEnterPrimerLengths);
    return;
  }

  const std::int64_t n = static_cast<std::int64_t>(sequence.size());
  const std::int64_t min_amplified = conditions.min_amplified;
  const std::int64_t max_amplified = conditions.max_amplified;
  const int sense_length = conditions.sense_length;
  const int antisense_length = conditions.antisense_length;
  // The last sense start that still leaves min_amplified characters up to the template's end: 1000
  // characters and a minimum of 100 give 901.
  const std::int64_t sense_last = std::max<std::int64_t>(1, n - min_amplified + 1);
  const std::int64_t antisense_last = std::max(min_amplified, n - antisense_length);

  const std::int64_t sense_windows = WholeWindowCount(n, 1, sense_last, sense_length);
  const std::int64_t antisense_windows =
      WholeWindowCount(n, min_amplified, antisense_last, antisense_length);
  // The pair count is unknown before the scans, so the first plan is four times the windows: 1900
  // windows plan 7600 units.
  ProgressMeter meter(progress, (1 + kUnknownPairsShare) * static_cast<std::uint64_t>(sense_windows + antisense_windows));

  std::vector<int> sense;
  std::vector<int> antisense;
  ScanWindows(sequence, 1, sense_last, SenseTest(conditions), meter, sense);
  ScanWindows(sequence, min_amplified, antisense_last,
              AntisenseTest(conditions, conditions.tm_antisense_tolerance), meter, antisense);

  if (sense.empty()) {
    rows.messages.push_back(SearchMessage::kNoSenseCandidate);
    for (int p : antisense)
      if (!AddRow(rows.antisense_rows, AntisenseRowAt(sequence, p, antisense_length), budget)) break;
  }
  if (antisense.empty()) {
    rows.messages.push_back(SearchMessage::kNoAntisenseCandidate);
    for (int p : sense)
      if (!AddRow(rows.sense_rows, SenseRowAt(sequence, p, sense_length), budget)) break;
  }
  // With both lists empty, both messages have been added and neither loop listed a row. Pairing
  // needs candidates on both sides, so the search ends here.
  if (sense.empty() || antisense.empty()) {
    rows.budget_spent = budget.Spent();
    meter.Finish(row_work_after * std::max(rows.sense_rows.size(), rows.antisense_rows.size()));
    return;
  }
  // A pair is estimated as two rows of the average primer length plus 12 characters: lengths 20
  // and 22 give RowCost(33), doubled.
  const std::uint64_t row_bytes = 2 * RowBudget::RowCost(static_cast<std::size_t>(sense_length + antisense_length) / 2 + 12);
  // Capped by what the remaining budget can hold, so progress is not planned for pairs that would
  // never be listed.
  const std::uint64_t pairs =
      std::min(PairCount(sense, antisense, antisense_length, min_amplified, max_amplified), budget.Left() / row_bytes);
  meter.Replan(kVisitWork * sense.size() + pairs * (kPairWork + row_work_after));

  // Amplified length a = pA - pS + antisense length grows with pA, so the
  // partners of a sense candidate are one contiguous run of the antisense list,
  // and the run's start only moves forward as pS grows. Each antisense row is
  // built once into a cache, which is charged like a row: it holds at most the
  // antisense rows listed, and the budget covers both.
  std::vector<std::string> antisense_row_cache(antisense.size());
  // Returns false only when the budget refuses a row. A sense candidate without partners returns
  // true, so the sweep goes on.
  auto add_partners = [&](int ps, std::size_t low) {
    auto amplified = [&](std::size_t k) {
      return static_cast<std::int64_t>(antisense[k]) - ps + antisense_length;
    };
    // Checked before the sense row is built, so a candidate with no partner costs no text.
    if (low == antisense.size() || amplified(low) > max_amplified) return true;
    const std::string sense_row = SenseRowAt(sequence, ps, sense_length);
    for (std::size_t k = low; k < antisense.size() && amplified(k) <= max_amplified; ++k) {
      std::string& antisense_row = antisense_row_cache[k];
      // An empty string marks a row not built yet; a later sense candidate with the same partner
      // reuses the text and is not charged for the cache again.
      if (antisense_row.empty()) {
        antisense_row = AntisenseRowAt(sequence, antisense[k], antisense_length);
        if (!budget.Take(antisense_row.size())) return false;
      }
      if (!AddPair(rows, sense_row, antisense_row, budget)) return false;
    }
    return true;
  };
  std::size_t low = 0;
  for (int ps : sense) {
    // An antisense candidate too close to this sense position is even closer to the later ones, so
    // low is never moved back.
    while (low < antisense.size() &&
           static_cast<std::int64_t>(antisense[low]) - ps + antisense_length < min_amplified)
      ++low;
    const std::size_t before = rows.sense_rows.size();
    const bool fits = add_partners(ps, low);
    // Advances before the stop is tested, so pairs made by a candidate that ran out of budget
    // still count.
    meter.Advance(kVisitWork + kPairWork * (rows.sense_rows.size() - before));
    if (!fits) break;
  }
  rows.budget_spent = budget.Spent();
  // An empty list after a spent budget does not prove that no pair fits, so the message is left
  // out then.
  if (rows.sense_rows.empty() && !rows.budget_spent)
    rows.messages.push_back(SearchMessage::kNoPairInRange);
  meter.Finish(row_work_after * rows.sense_rows.size());
}

void SenseOnlyRows(SearchRows& rows, std::string_view sequence, const SingleSequenceConditions& conditions,
                   const SearchProgress& progress, RowBudget& budget) {
  if (conditions.sense_length <= 0) {
    rows = Refused(SearchMessage::kEnterPrimerAndProductLength);
    return;
  }
  const int length = conditions.sense_length;
  // The size is made signed before the subtraction, so a template shorter than the primer gives a
  // negative last start instead of a wrapped one.
  const std::int64_t last = static_cast<std::int64_t>(sequence.size()) - length;
  ProgressMeter meter(progress, WholeWindowCount(sequence.size(), 1, last, length));
  std::vector<int> candidates;
  ScanWindows(sequence, 1, last, SenseTest(conditions), meter, candidates);

  if (candidates.empty()) rows.messages.push_back(SearchMessage::kNoSenseOnlyCandidate);
  rows.sense_rows.reserve(candidates.size());
  for (int p : candidates)
    if (!AddRow(rows.sense_rows, SenseRowAt(sequence, p, length), budget)) break;
  rows.budget_spent = budget.Spent();
  meter.Finish();
}

void AntisenseOnlyRows(SearchRows& rows, std::string_view sequence, const SingleSequenceConditions& conditions,
                       const SearchProgress& progress, RowBudget& budget) {
  if (conditions.antisense_length <= 0) {
    rows = Refused(SearchMessage::kEnterPrimerAndProductLength);
    return;
  }
  const int length = conditions.antisense_length;
  const std::int64_t last = static_cast<std::int64_t>(sequence.size()) - length;
  ProgressMeter meter(progress, WholeWindowCount(sequence.size(), 1, last, length));
  std::vector<int> candidates;
  // Passing the tolerance in keeps AntisenseTest the same for both searches; only the target and
  // length are the antisense ones.
  ScanWindows(sequence, 1, last, AntisenseTest(conditions, conditions.tm_sense_tolerance), meter,
              candidates);

  if (candidates.empty()) rows.messages.push_back(SearchMessage::kNoAntisenseOnlyCandidate);
  rows.antisense_rows.reserve(candidates.size());
  for (int p : candidates)
    if (!AddRow(rows.antisense_rows, AntisenseRowAt(sequence, p, length), budget)) break;
  rows.budget_spent = budget.Spent();
  meter.Finish();
}

// Memory that runs out while the rows are found ends the search as the budget
// does: the rows found so far, the note that the search stopped.
template <typename Fill>
SearchRows RowsUntilMemoryRunsOut(Fill fill) {
  // Declared outside the callable, so rows already stored outlive a fill that is cut short.
  SearchRows rows;
  if (RanOutOfMemory([&] { fill(rows); })) rows.budget_spent = true;
  return rows;
}

}  // namespace

// The budget arrives by value and reaches the worker by reference: each call spends its own copy,
// and all charges within the call add up.
SearchRows PairSearch(std::string_view sequence, const SingleSequenceConditions& conditions,
                      const SearchProgress& progress, RowBudget budget, RowWorkAfter row_work_after) {
  return RowsUntilMemoryRunsOut(
      [&](SearchRows& rows) { PairRows(rows, sequence, conditions, progress, budget, row_work_after); });
}

SearchRows SenseOnlySearch(std::string_view sequence, const SingleSequenceConditions& conditions,
                           const SearchProgress& progress, RowBudget budget) {
  return RowsUntilMemoryRunsOut([&](SearchRows& rows) { SenseOnlyRows(rows, sequence, conditions, progress, budget); });
}

SearchRows AntisenseOnlySearch(std::string_view sequence, const SingleSequenceConditions& conditions,
                               const SearchProgress& progress, RowBudget budget) {
  return RowsUntilMemoryRunsOut(
      [&](SearchRows& rows) { AntisenseOnlyRows(rows, sequence, conditions, progress, budget); });
}

}  // namespace quenvar::singlesequence
