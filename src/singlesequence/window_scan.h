// Single-sequence window: the candidate test its searches share (repeat runs,
// GC proportion, Tm), applied to every window of a range in one streaming pass,
// plus the row texts and the coarse progress meter.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "singlesequence/search_conditions.h"
#include "toolkit/progress_steps.h"
#include "toolkit/row_budget.h"
#include "toolkit/search_text.h"

namespace quenvar::singlesequence {

// The pair searches round 0.41 x GC% to single precision before the salt sum;
// the search from a given primer keeps that product in extended precision.
enum class SaltProduct { kSingle, kExtended };

struct WindowTest {
  int length = 0;  // primer length L, above 0
  RepeatLimits repeats;
  int gc_target = 0;
  int gc_tolerance = 0;
  TmFormula formula = TmFormula::kSimple;
  SaltProduct salt_product = SaltProduct::kSingle;
  double tm_target = 0;
  long double tm_tolerance = 0;
};

// GC proportion (percent, single precision) and Tm (single precision) of a
// window of test.length bases holding gc G or C.
float WindowGcPercent(int gc, int length);
float WindowTm(int gc, const WindowTest& test);

// Whether a window with gc G or C passes the GC and Tm tests; the bounds are
// formed in extended precision.
bool PassesGcAndTm(int gc, const WindowTest& test);

// Coarse progress: at most 50 steps of the bar per search, reported to
// kSearchProgressTotal.
class ProgressMeter : public ProgressSteps {
 public:
  ProgressMeter(const SearchProgress& callback, std::int64_t total_units)
      : ProgressSteps(callback, static_cast<std::uint64_t>(std::max<std::int64_t>(total_units, 0)), 50,
                      kSearchProgressTotal) {}
};

// Number of whole windows of `length` characters starting at 1-based positions
// first..last of a text of text_size characters. A window that would start
// before position 1 or run past the end is no window.
std::int64_t WholeWindowCount(std::int64_t text_size, std::int64_t first, std::int64_t last,
                              int length);

// Appends, in position order, the 1-based starts p in first..last of the whole
// windows that pass the test; advances the meter by one per whole window.
void ScanWindows(std::string_view text, std::int64_t first, std::int64_t last,
                 const WindowTest& test, ProgressMeter& meter, std::vector<int>& accepted);

// "position-primer" and "primer-position".
std::string SenseRow(std::int64_t position, std::string_view primer);
std::string AntisenseRow(std::string_view primer, std::int64_t position);

// Adds a row to one list, or a pair to both lists, when the budget still holds
// it; false once the budget is spent (nothing added: the lists stay in step).
// An allocation that fails adds nothing either, and is raised.
bool AddRow(std::vector<std::string>& list, std::string row, RowBudget& budget);
bool AddPair(SearchRows& rows, std::string sense_row, std::string antisense_row,
             RowBudget& budget);

}  // namespace quenvar::singlesequence
