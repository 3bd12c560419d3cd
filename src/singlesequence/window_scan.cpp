// Single-sequence window: one pass over a range tests every window of it. The
// repeat tests keep the last position where a forbidden run or dinucleotide
// repeat ends, so each window costs O(1) instead of sixteen substring searches;
// GC and Tm depend on the G+C count alone and come from a table.
#include "singlesequence/window_scan.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quenvar::singlesequence {
namespace {

bool IsBase(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }
bool IsGc(char c) { return c == 'G' || c == 'C'; }

// Pass/fail of each G+C count 0..L.
std::vector<char> GcAndTmTable(const WindowTest& test) {
  std::vector<char> table(static_cast<std::size_t>(test.length) + 1);
  for (int gc = 0; gc <= test.length; ++gc) table[gc] = PassesGcAndTm(gc, test) ? 1 : 0;
  return table;
}

}  // namespace

float WindowGcPercent(int gc, int length) {
  if (gc == 0) return 0.0f;
  return static_cast<float>(static_cast<long double>(gc) / length * 100.0L);
}

float WindowTm(int gc, const WindowTest& test) {
  const int length = test.length;
  switch (test.formula) {
    case TmFormula::kBasic:
      return static_cast<float>(4LL * gc + 2LL * (static_cast<long long>(length) - gc));
    case TmFormula::kSimple:
      // 64.9 and 16.4 are double constants too.
      return static_cast<float>(static_cast<long double>(64.9) +
                                41.0L * (gc - static_cast<long double>(16.4)) / length);
    case TmFormula::kSalt: {
      const float constant = -21.58f;
      const float percent = WindowGcPercent(gc, length);
      // 0.41 is a double constant, as in the segment's Tm; only the
      // arithmetic around it runs in extended precision.
      const long double product = static_cast<long double>(0.41) * percent;
      const long double salt_term = test.salt_product == SaltProduct::kSingle
                                        ? static_cast<long double>(static_cast<float>(product))
                                        : product;
      // 675 div L: the whole-number quotient.
      return static_cast<float>(81.5L + constant + salt_term - (675 / length));
    }
  }
  return 0.0f;
}

bool PassesGcAndTm(int gc, const WindowTest& test) {
  const long double percent = WindowGcPercent(gc, test.length);
  const long double gc_low = static_cast<long double>(test.gc_target) - test.gc_tolerance;
  const long double gc_high = static_cast<long double>(test.gc_target) + test.gc_tolerance;
  if (!(gc_low <= percent && percent <= gc_high)) return false;
  const long double tm = WindowTm(gc, test);
  const long double tm_low = static_cast<long double>(test.tm_target) - test.tm_tolerance;
  const long double tm_high = static_cast<long double>(test.tm_target) + test.tm_tolerance;
  return tm_low <= tm && tm <= tm_high;
}

std::int64_t WholeWindowCount(std::int64_t text_size, std::int64_t first, std::int64_t last,
                              int length) {
  if (length <= 0) return 0;
  first = std::max<std::int64_t>(first, 1);
  last = std::min<std::int64_t>(last, text_size - length + 1);
  return last >= first ? last - first + 1 : 0;
}

void ScanWindows(std::string_view text, std::int64_t first, std::int64_t last,
                 const WindowTest& test, ProgressMeter& meter, std::vector<int>& accepted) {
  const std::int64_t length = test.length;
  if (WholeWindowCount(static_cast<std::int64_t>(text.size()), first, last, test.length) == 0)
    return;
  first = std::max<std::int64_t>(first, 1);
  last = std::min<std::int64_t>(last, static_cast<std::int64_t>(text.size()) - length + 1);

  const std::vector<char> passes = GcAndTmTable(test);
  // A forbidden run is run_copies equal bases; a forbidden dinucleotide repeat
  // is an alternating stretch of two different bases of dinucleotide_span
  // characters. Neither can occur when its text is empty or longer than L.
  const std::int64_t run_copies = test.repeats.mononucleotide + 1;
  const std::int64_t dinucleotide_span =
      test.repeats.dinucleotide + 1 >= 1 ? 2 * (test.repeats.dinucleotide + 1) : 0;
  const bool runs_checked = run_copies >= 1 && run_copies <= length;
  const bool dinucleotides_checked = dinucleotide_span >= 2 && dinucleotide_span <= length;

  constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;
  std::int64_t last_run_end = kNever;
  std::int64_t last_dinucleotide_end = kNever;
  std::int64_t run = 0;          // equal bases ending here
  std::int64_t alternation = 0;  // alternating stretch of two bases ending here
  int gc = 0;
  const char* s = text.data() - 1;  // 1-based
  for (std::int64_t j = first; j <= last + length - 1; ++j) {
    const char c = s[j];
    const bool has_previous = j > first;
    if (!IsBase(c)) {
      run = 0;
      alternation = 0;
    } else {
      run = has_previous && s[j - 1] == c ? run + 1 : 1;
      if (has_previous && IsBase(s[j - 1]) && s[j - 1] != c)
        alternation = alternation >= 2 && s[j - 2] == c ? alternation + 1 : 2;
      else
        alternation = 1;
    }
    if (runs_checked && run >= run_copies) last_run_end = j;
    if (dinucleotides_checked && alternation >= dinucleotide_span) last_dinucleotide_end = j;
    gc += IsGc(c);
    if (j - length >= first) gc -= IsGc(s[j - length]);

    const std::int64_t p = j - length + 1;
    if (p < first) continue;
    const bool rejected = last_run_end >= p + run_copies - 1 ||
                          last_dinucleotide_end >= p + dinucleotide_span - 1 || !passes[gc];
    if (!rejected) accepted.push_back(static_cast<int>(p));
    meter.Advance(1);
  }
}

std::string SenseRow(std::int64_t position, std::string_view primer) {
  std::string row = std::to_string(position);
  row += '-';
  row += primer;
  return row;
}

std::string AntisenseRow(std::string_view primer, std::int64_t position) {
  std::string row(primer);
  row += '-';
  row += std::to_string(position);
  return row;
}

bool AddRow(std::vector<std::string>& list, std::string row, RowBudget& budget) {
  if (!budget.Take(row.size())) return false;
  list.push_back(std::move(row));
  return true;
}

bool AddPair(SearchRows& rows, std::string sense_row, std::string antisense_row,
             RowBudget& budget) {
  if (!budget.Take(sense_row.size()) || !budget.Take(antisense_row.size())) return false;
  rows.sense_rows.push_back(std::move(sense_row));
  try {
    rows.antisense_rows.push_back(std::move(antisense_row));
  } catch (...) {
    // Out of memory between the two: the lists stay in step.
    rows.sense_rows.pop_back();
    throw;
  }
  return true;
}

}  // namespace quenvar::singlesequence
