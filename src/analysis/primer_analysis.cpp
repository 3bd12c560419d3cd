// Analysis core: primer numbers and one analysis run. The arithmetic follows
// the window's mixed precision exactly: constants keep their own width (double
// or single) and are widened to long double before each operation.
#include "analysis/primer_analysis.h"

#include <utility>

#include "analysis/complementarity_listing.h"
#include "platform/vcl/sysutils.h"

namespace quenvar {
namespace {

// Computes a primer's numbers and carries out one analysis of a sense/antisense pair, without
// touching a control. AnalysePrimerPair is the entry point: a box text goes through ScanPrimer,
// its counts through ComputePrimerNumbers and PrimerResultsAsText, and its cleaned text into a
// ListingLines. The outcome, including messages and button changes, is collected in a
// PrimerPairAnalysis for the window to apply. The scan must come before the arithmetic, because a
// valid scan is what guarantees a length of at least one base.
constexpr BilingualText kWriteOneOligonucleotideText = {
    "Write one oligonucleotide sequence", "Escriba una secuencia de oligonucle\xC3\xB3tidos"};
constexpr BilingualText kBadSenseText = {
    "In the sense box there is are character that are not A,G,C,T.",
    "En la casilla del cebador sentido hay caracteres que no son A,G,C,T"};
constexpr BilingualText kBadAntisenseText = {
    "In the antisense box there are characters that are not A,G,C,T.",
    "En la casilla del cebador antisentido hay caracteres que no son A,G,C,T"};

// Counts characters, sign and separator included: "58.40291" becomes "58.40".
constexpr std::size_t kTmCutLength = 5;

// Widening helpers: each constant is first held in the width the window gives it.
long double FromDouble(double value) { return static_cast<long double>(value); }
long double FromSingle(float value) { return static_cast<long double>(value); }

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it.
const BilingualText& MessageTexts(AnalysisMessage message) {
  switch (message) {
    case AnalysisMessage::kWriteOneOligonucleotide: return kWriteOneOligonucleotideText;
    case AnalysisMessage::kBadSense: return kBadSenseText;
    case AnalysisMessage::kBadAntisense: return kBadAntisenseText;
  }
  // Reached only by a value outside the enum; it keeps the function returning a real object.
  return kWriteOneOligonucleotideText;
}

// No value differs from an empty text here: the window shows no box at all for nullopt.
std::optional<std::string> MessageText(AnalysisMessage message, const std::string& language_flag) {
  if (language_flag == "En") return std::string(MessageTexts(message).english);
  if (language_flag == "Es") return std::string(MessageTexts(message).spanish);
  return std::nullopt;
}

std::string RemoveBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (ch != ' ') out += ch;
  }
  return out;
}

// The counts are partial when the scan fails, while the text is complete: "AC GX T" gives "ACGXT"
// with one A, one C and one G, and valid stays false. Use the counts only after checking valid.
PrimerScan ScanPrimer(const std::string& box_text) {
  PrimerScan scan;
  scan.text = RemoveBlanks(box_text);
  // An empty text still makes one pass, and fails it.
  if (scan.text.empty()) return scan;
  for (const char ch : scan.text) {
    switch (ch) {
      case 'A': case 'a': ++scan.counts.a; break;
      case 'G': case 'g': ++scan.counts.g; break;
      case 'C': case 'c': ++scan.counts.c; break;
      case 'T': case 't': ++scan.counts.t; break;
      default: return scan;
    }
  }
  scan.valid = true;
  return scan;
}

// Five of each base give length 20 and G+C 10: GC 50, weight 5 x 1235.8 + 79 = 6258, basic Tm 2 x
// 10 + 4 x 10 = 60, simple Tm (10 - 16.4) x 41 / 20 + 64.9 = 51.78, salt Tm 20.5 + 100.5 - 41 -
// 21.59709 = 58.40291. A length of 0 would divide by zero.
PrimerNumbers ComputePrimerNumbers(const BaseCounts& counts) {
  PrimerNumbers numbers;
  numbers.counts = counts;
  numbers.length = counts.Length();
  const int gc = counts.g + counts.c;

  // GC and N pass through single precision; the quotient and the product are
  // extended, so 53/100 lands just below 53 and truncates to 52.
  const long double gc_single = FromSingle(static_cast<float>(gc));
  const long double n_single = FromSingle(static_cast<float>(numbers.length));
  const long double ratio = gc_single / n_single;
  // The cast drops the fraction, so 2 of 3 gives 66.
  numbers.gc_percent = static_cast<int>(ratio * FromSingle(100.0f));

  long double weight = static_cast<long double>(counts.a) * FromDouble(313.21);
  weight += static_cast<long double>(counts.t) * FromDouble(304.2);
  weight += static_cast<long double>(counts.c) * FromDouble(289.18);
  weight += static_cast<long double>(counts.g) * FromDouble(329.21);
  weight += FromSingle(79.0f);
  numbers.molecular_weight = weight;

  numbers.tm_basic = 2 * (counts.a + counts.t) + 4 * gc;

  // The result can be negative for a short primer: one A gives -16.4 x 41 + 64.9 = -607.5.
  numbers.tm_simple =
      ((static_cast<long double>(gc) - FromDouble(16.4)) * FromSingle(41.0f)) / n_single +
      FromDouble(64.9);

  // 21.59709 is 16.6 x log10(0.05), held as a double constant.
  numbers.tm_salt = static_cast<long double>(41LL * gc) / n_single + FromSingle(100.5f) -
                    FromSingle(820.0f) / n_single - FromDouble(21.59709);
  return numbers;
}

// A text shorter than the cut comes back whole, so "60" stays "60".
std::string CutTmText(const std::string& text) { return text.substr(0, kTmCutLength); }

PrimerResultTexts PrimerResultsAsText(const PrimerNumbers& numbers) {
  PrimerResultTexts texts;
  texts.count_a = std::to_string(numbers.counts.a);
  texts.count_g = std::to_string(numbers.counts.g);
  texts.count_c = std::to_string(numbers.counts.c);
  texts.count_t = std::to_string(numbers.counts.t);
  texts.length = std::to_string(numbers.length);
  texts.gc_content = std::to_string(numbers.gc_percent);
  // The weight is shown uncut, unlike the three Tm texts below.
  texts.molecular_weight = FloatToStr(numbers.molecular_weight);
  texts.tm_basic = CutTmText(FloatToStr(static_cast<long double>(numbers.tm_basic)));
  texts.tm_simple = CutTmText(FloatToStr(numbers.tm_simple));
  texts.tm_salt = CutTmText(FloatToStr(numbers.tm_salt));
  return texts;
}

PrimerPairAnalysis AnalysePrimerPair(const std::string& sense_box,
                                     const std::string& antisense_box) {
  PrimerPairAnalysis run;
  run.sense_text = sense_box;
  run.antisense_text = antisense_box;

  // This tests the raw texts. A box holding only blanks goes on to the scan, ends up empty and is
  // reported as bad characters.
  if (sense_box.empty() && antisense_box.empty()) {
    // Nothing to analyse: the message, and the three lists left empty rather
    // than restored from an earlier run.
    run.both_empty = true;
    run.messages.push_back(AnalysisMessage::kWriteOneOligonucleotide);
    run.release_analysis_button = true;
    run.buttons = CommandButtons::kShowAnalysisHideReset;
    return run;
  }

  // Carries a sense failure into the antisense branch, where it holds back the results and the
  // self listing.
  bool error = false;
  if (!sense_box.empty()) {
    PrimerScan scan = ScanPrimer(sense_box);
    // Taken before the validity check, so a rejected primer also goes back to its box without
    // blanks. The counts are still readable after this move.
    run.sense_text = std::move(scan.text);
    if (!scan.valid) {
      run.messages.push_back(AnalysisMessage::kBadSense);
      run.release_analysis_button = true;
      error = true;
    } else {
      run.sense_results =
          PrimerResultsAsText(ComputePrimerNumbers(scan.counts));
      run.sense_self_lines = SenseSelfLines(run.sense_text);
    }
  }

  if (!antisense_box.empty()) {
    // Set before the scan, so a rejected antisense primer switches the buttons too. A run with a
    // sense primer alone leaves them unchanged.
    run.buttons = CommandButtons::kHideAnalysisShowReset;
    PrimerScan scan = ScanPrimer(antisense_box);
    run.antisense_text = std::move(scan.text);
    if (!scan.valid) {
      run.messages.push_back(AnalysisMessage::kBadAntisense);
      run.release_analysis_button = true;
      error = true;
    }
    // A bad sense primer keeps the antisense panel empty too.
    if (!error) {
      run.antisense_results =
          PrimerResultsAsText(ComputePrimerNumbers(scan.counts));
      run.antisense_self_lines = AntisenseSelfLines(run.antisense_text);
    }
  }

  // The cleaned texts decide here, so a box of blanks gives no listing. Bad characters do not
  // prevent one: they pair with nothing and show as dashes.
  if (!run.sense_text.empty() && !run.antisense_text.empty()) {
    run.buttons = CommandButtons::kHideAnalysisShowReset;
    run.between_lines = BetweenPrimersLines(run.sense_text, run.antisense_text);
  }
  return run;
}

}  // namespace quenvar
