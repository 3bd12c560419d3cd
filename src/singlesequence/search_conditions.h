// Single-sequence window: the conditions, statuses, messages and rows shared by
// its searches (plain values; the window converts its edit texts into them).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Nested so that the multi-sequence window's own kinds of the same names
// (formula, conditions) cannot collide with these at link time.
namespace quenvar::singlesequence {

enum class TmFormula { kBasic, kSimple, kSalt };

// The formula named by the formula combo's text: a text containing "Basic",
// else one containing "Simple", else the salt formula.
TmFormula TmFormulaFromText(std::string_view combo_text);

// Effective repeat limits: a window is rejected when it holds
// mononucleotide + 1 identical bases in a row, or dinucleotide + 1 copies of
// one of the twelve two-base dinucleotides. A limit below 0 never rejects.
struct RepeatLimits {
  std::int64_t mononucleotide = 1;
  std::int64_t dinucleotide = 1;
};

// The limits as the searches read them from the two limit edits: a run limit
// of 0 counts as 1; a dinucleotide text of exactly "0" counts as 1, while any
// other text counts as its value (so "00" gives 0: a single dinucleotide
// rejects the window).
RepeatLimits RepeatLimitsFromEdits(int edit_repeat, std::string_view edit_dint_text,
                                   int edit_dint);

// Values of the condition edits, converted by the caller (whole numbers with
// the class library's StrToInt, decimals with StrToFloat; the sense Tm
// tolerance box is held in single precision).
struct SingleSequenceConditions {
  int sense_length = 0;                 // EditLengthS
  int antisense_length = 0;             // EditLengthAS
  int min_amplified = 0;                // EditLengthMin
  int max_amplified = 0;                // EditLengthMax
  int gc_target = 0;                    // EditGCS, percent
  int gc_tolerance = 0;                 // EdRangeGC, percent points
  double tm_sense = 0;                  // TMUser
  float tm_sense_tolerance = 0;         // TMvar
  double tm_antisense = 0;              // TMUserAs
  double tm_antisense_tolerance = 0;    // TMVarAs
  TmFormula formula = TmFormula::kSimple;  // ComboTM
  RepeatLimits repeats;                 // EditRepeat, EditDINT
};

enum class SearchStatus {
  kDone,                     // the search ran; rows and messages tell the outcome
  kPrimerLengthNotPositive,  // a primer length read as 0 or less: nothing searched
};

// Every message a search can leave for the window, in the order to show them.
enum class SearchMessage {
  kEnterPrimerLengths,          // pair search refused: a primer length is not positive
  kEnterPrimerAndProductLength, // one-sided search refused: its primer length is not positive
  kNoSenseCandidate,            // pair search: no sense window passed
  kNoAntisenseCandidate,        // pair search: no antisense window passed
  kNoPairInRange,               // pairs: no partner at the allowed distances
  kNoSenseOnlyCandidate,        // sense-only search found nothing
  kNoAntisenseOnlyCandidate,    // antisense-only search found nothing
  kPrimerCanBeSense,            // given primer found as typed
  kPrimerCanBeAntisense,        // its reverse complement found
  kPrimerNotInSequence,         // found neither way
  kNoPartnerAsSense,            // given primer as sense: no antisense partner
};

// The message box text, English or Spanish, exactly as the window shows it.
const char* SearchMessageText(SearchMessage message, bool spanish);

// Rows for the two result lists: "position-primer" for ListBoxSense,
// "primer-position" for ListBoxAntiSense (the antisense primer read 5' to 3',
// the position that of its site's first base on the template). After a pair
// search row i of one list pairs with row i of the other.
struct SearchRows {
  SearchStatus status = SearchStatus::kDone;
  std::vector<std::string> sense_rows;
  std::vector<std::string> antisense_rows;
  std::vector<SearchMessage> messages;
  // The row budget ran out: the rows are those found up to there, in order
  // (pairs still in step), and the window says so (RowBudgetMessage).
  bool budget_spent = false;
};

// Progress in coarse steps, a bounded number of calls per search (done rises
// to total, which is kSearchProgressTotal, the progress bar's maximum).
using SearchProgress = std::function<void(int done, int total)>;
inline constexpr int kSearchProgressTotal = 1000;

}  // namespace quenvar::singlesequence
