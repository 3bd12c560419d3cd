// Multi-sequence searches (subsystem 3): the primer conditions as the searches read
// them, the outcome of a request and its messages. Plain values, no controls.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/progress_steps.h"

namespace quenvar {

// The Tm formula that the text of ComboTM names.
enum class TmFormula { kBasic, kSimple, kSalt };

// "Basic" anywhere in the text, else "Simple" anywhere, else the salt formula
// (also for "Help" or anything typed: the searches fall through to it).
TmFormula TmFormulaFromText(std::string_view combo_text);

// The formula of the target Tm suggestion: the same tests, but a text that names
// none ("Help", anything typed) suggests nothing, where the searches take the salt
// formula.
std::optional<TmFormula> SuggestionFormulaFromText(std::string_view combo_text);

// The suggested target Tm for a primer of `length` bases (above 0) and `gc` percent,
// in the precisions the window has always shown: n = length x gc x 0.01 G/C bases,
// held as a double and not rounded to a whole number; the salt formula divides
// 675 / length as a floating division (the searches use 675 div L). Raises EOverflow
// where a value does not fit the single or double it is held in.
long double SuggestedTm(double length, float gc, TmFormula formula);

// What ButtonTM writes into TMUser, or nothing. Nothing when either box reads "0" or
// is empty, when the length converts to 0 or less (so typing never meets a division
// by zero), or when the formula text names no formula. A box that is not a number
// raises EConvertError from StrToFloat (length first, then %GC).
std::optional<std::string> SuggestedTmText(const std::string& length_text, const std::string& gc_text,
                                           std::string_view combo_text);

// What EdRangeGC's change writes into TMvar: half the %GC tolerance, truncated towards
// zero. Nothing for an empty box; a text that is not an integer raises EConvertError.
std::optional<std::string> TmToleranceText(const std::string& gc_tolerance_text);

// TMUser's rule for comma decimals: cut two characters after the first comma
// ("49,7381820678711" gives "49,73"); a text without a comma is kept whole.
std::string CutCommaDecimals(std::string_view text);

// The repeat boxes' rule: "0" becomes "1", every other text stays.
std::string RepeatLimitText(std::string_view text);

// The condition boxes as the window holds them.
struct ConditionTexts {
  std::string length;      // EditLengthS
  std::string gc;          // EditGCS
  std::string gc_range;    // EdRangeGC
  std::string tm_target;   // TMUser
  std::string tm_range;    // TMvar
  std::string formula;     // ComboTM
  std::string mono_limit;  // EditRepeat
  std::string dint_limit;  // EditRepeatDint
};

// The conditions converted to the types the searches compute with.
struct SearchConditions {
  int length = 0;        // L
  int gc = 0;            // target %GC
  int gc_range = 0;      // +- %GC
  double tm_target = 0;  // target Tm (double)
  float tm_range = 0;    // +- Tm (single)
  TmFormula formula = TmFormula::kSimple;
  int mono_limit = 1;    // longest allowed run of one base
  int dint_limit = 1;    // dinucleotide repeat limit
};

// Converts the boxes in the order the identical/unique search reads them
// (L, TmVar, TmT, GCr, GC, N1, N2). to_int and to_float are the class library's
// StrToInt and StrToFloat: they raise on a text that is not such a number, and the
// exception is the caller's to show, as in the rest of the window.
template <typename ToInt, typename ToFloat>
SearchConditions ReadIdenticalUniqueConditions(const ConditionTexts& texts, ToInt&& to_int,
                                               ToFloat&& to_float) {
  SearchConditions c;
  c.length = to_int(texts.length);
  c.tm_range = static_cast<float>(to_float(texts.tm_range));
  c.tm_target = static_cast<double>(to_float(texts.tm_target));
  c.gc_range = to_int(texts.gc_range);
  c.gc = to_int(texts.gc);
  c.mono_limit = to_int(texts.mono_limit);
  c.dint_limit = to_int(texts.dint_limit);
  c.formula = TmFormulaFromText(texts.formula);
  return c;
}

// The same for the length-polymorphism search, in its order (L, TmVar, TmT, N1, N2,
// GCr, GC). A mononucleotide limit of 0 counts as 1; a dinucleotide box reading
// exactly "0" is taken as 1 without conversion, while "00" converts to 0.
template <typename ToInt, typename ToFloat>
SearchConditions ReadLengthPolymorphismConditions(const ConditionTexts& texts, ToInt&& to_int,
                                                  ToFloat&& to_float) {
  SearchConditions c;
  c.length = to_int(texts.length);
  c.tm_range = static_cast<float>(to_float(texts.tm_range));
  c.tm_target = static_cast<double>(to_float(texts.tm_target));
  c.mono_limit = to_int(texts.mono_limit);
  if (c.mono_limit == 0) c.mono_limit = 1;
  c.dint_limit = texts.dint_limit == "0" ? 1 : to_int(texts.dint_limit);
  c.gc_range = to_int(texts.gc_range);
  c.gc = to_int(texts.gc);
  c.formula = TmFormulaFromText(texts.formula);
  return c;
}

// Outcome of a search request; each value but kOk has its message.
enum class SearchStatus {
  kOk,
  kFewerThanTwoSequences,  // fewer than two entries in the file list
  kNoLengthAndGc,          // length and %GC boxes both "0"
  kNoLength,               // length box "0", or a length that converts to 0 or less
  kNoGc,                   // %GC box "0"
  kNoPrimers,              // identical/unique search: no window accepted
  kNoLengthPolymorphism,   // length-polymorphism search: no pair found
};

// The checks of the start buttons, before anything is converted: the file count,
// then the texts of the length and %GC boxes against "0".
SearchStatus CheckSearchStart(std::size_t file_count, std::string_view length_text,
                              std::string_view gc_text);

// The message box text of a status (empty for kOk). last_title is the title of the
// last record walked, which the kNoPrimers message quotes.
std::string SearchMessage(SearchStatus status, bool spanish, std::string_view last_title = {});

// Progress of a long search, reported in coarse steps: done runs from 0 to total,
// never backwards; the searches call it a bounded number of times.
using SearchProgress = std::function<void(int done, int total)>;

}  // namespace quenvar
