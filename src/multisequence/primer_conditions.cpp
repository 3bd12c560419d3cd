// Multi-sequence searches: formula names, the Tm suggestion and the rules of the
// condition boxes, start checks and the request messages.
#include "multisequence/primer_conditions.h"

#include <cmath>
#include <limits>

#include "platform/vcl/sysutils.h"

namespace quenvar {

namespace {

// Storing an extended value in a narrower type raises on overflow, as the runtime
// does with its overflow exception enabled. The limit is where rounding to the
// narrow type gives infinity: its largest value plus half a unit in the last place.
template <typename Narrow>
Narrow Store(long double value) {
  using Limits = std::numeric_limits<Narrow>;
  // For float this is (1 - 2^-25) x 2^128, halfway between the largest float and 2^128. That tie
  // itself rounds to infinity, hence >= in the test below.
  const long double limit = std::ldexp(1.0L - std::ldexp(1.0L, -Limits::digits - 1), Limits::max_exponent);
  // Only a finite value that would turn infinite raises; an infinity or NaN already in the input
  // passes through the cast.
  if (std::isfinite(value) && std::fabs(value) >= limit) throw EOverflow("Floating point overflow");
  return static_cast<Narrow>(value);
}

}  // namespace

// The match is case-sensitive, so "basic" falls through to the salt formula.
TmFormula TmFormulaFromText(std::string_view combo_text) {
  if (combo_text.find("Basic") != std::string_view::npos) return TmFormula::kBasic;
  if (combo_text.find("Simple") != std::string_view::npos) return TmFormula::kSimple;
  return TmFormula::kSalt;
}

// Keep these tests in the same order as in TmFormulaFromText, so that a text naming two formulas
// picks the same one for the suggestion and for the searches.
std::optional<TmFormula> SuggestionFormulaFromText(std::string_view combo_text) {
  if (combo_text.find("Basic") != std::string_view::npos) return TmFormula::kBasic;
  if (combo_text.find("Simple") != std::string_view::npos) return TmFormula::kSimple;
  if (combo_text.find("Salt") != std::string_view::npos) return TmFormula::kSalt;
  return std::nullopt;
}

long double SuggestedTm(double length, float gc, TmFormula formula) {
  const long double l = length;
  // A length of 21 at 50 %GC gives n = 10.5, and the basic formula then gives 4 x 10.5 + 2 x 10.5
  // = 63.
  const double n = Store<double>(l * gc * 0.01);
  switch (formula) {
    case TmFormula::kBasic:
      return 4 * static_cast<long double>(n) + 2 * (l - n);
    case TmFormula::kSimple:
      return 64.9 + 41 * (static_cast<long double>(n) - 16.4) / l;
    case TmFormula::kSalt: {
      const float s = -21.58f;
      const float a = Store<float>(0.41 * static_cast<long double>(gc));
      // For 20 bases b is 33.75, where the integer division of SearchTm gives 33. At 50 %GC the
      // result is about 81.5 - 21.58 + 20.5 - 33.75 = 46.67.
      const float b = Store<float>(675 / l);
      return 81.5 + static_cast<long double>(s) + a - b;
    }
  }
  return 0;
}

std::optional<std::string> SuggestedTmText(const std::string& length_text, const std::string& gc_text,
                                           std::string_view combo_text) {
  // These are exact text tests: "00" passes them. As a length it is stopped by the test after
  // conversion, but as a %GC it counts as 0 and still gives a suggestion.
  if (length_text == "0" || gc_text == "0" || length_text.empty() || gc_text.empty()) return std::nullopt;
  const double length = Store<double>(StrToFloat(length_text));
  // Written as a negation so that a NaN is refused too. Returning here also means that the %GC
  // text is not converted, and cannot raise, when the length is 0 or less.
  if (!(length > 0)) return std::nullopt;
  const float gc = Store<float>(StrToFloat(gc_text));
  // Looked up after both conversions, so a malformed number raises even when the text names no
  // formula.
  const auto formula = SuggestionFormulaFromText(combo_text);
  if (!formula) return std::nullopt;
  return FloatToStr(SuggestedTm(length, gc, *formula));
}

std::optional<std::string> TmToleranceText(const std::string& gc_tolerance_text) {
  // StrToInt raises on an empty text, so a box being cleared has to leave before the conversion.
  if (gc_tolerance_text.empty()) return std::nullopt;
  return IntToStr(StrToInt(gc_tolerance_text) / 2);
}

std::string CutCommaDecimals(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::string(text);
  // Two characters, not bytes: a UTF-8 sequence is never split.
  std::size_t end = comma + 1;
  // In "49,738" end starts at 3 and moves to 5, giving "49,73". A text with fewer than two
  // characters after the comma ends the loop early and stays whole.
  for (int kept = 0; kept < 2 && end < text.size(); ++kept) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

std::string RepeatLimitText(std::string_view text) { return text == "0" ? "1" : std::string(text); }

// The first failing check decides the status, so a short file list hides missing conditions. An
// empty box or "00" passes here and is left to the later conversion.
SearchStatus CheckSearchStart(std::size_t file_count, std::string_view length_text,
                              std::string_view gc_text) {
  if (file_count < 2) return SearchStatus::kFewerThanTwoSequences;
  const bool no_length = length_text == "0";
  const bool no_gc = gc_text == "0";
  // Must come before the single tests, which would otherwise report only one of the two missing
  // values.
  if (no_length && no_gc) return SearchStatus::kNoLengthAndGc;
  if (no_length) return SearchStatus::kNoLength;
  if (no_gc) return SearchStatus::kNoGc;
  return SearchStatus::kOk;
}

std::string SearchMessage(SearchStatus status, bool spanish, std::string_view last_title) {
  switch (status) {
    case SearchStatus::kOk:
      return {};
    case SearchStatus::kFewerThanTwoSequences:
      return spanish ? "Escriba o pegue al menos dos secuencia de nucleotidos en el marco de texto. "
                       "Tambi\u00e9n pude abrir un archivo VXL"
                     : "Write or paste at least two nucleotide sequences in the text frame. "
                       "You may also open VXL files";
    case SearchStatus::kNoLengthAndGc:
      return spanish ? "Por favor, introduzca la longitud del primer y la %GC."
                     : "Please, enter the length of the primer and at least the %GC.";
    case SearchStatus::kNoLength:
      return spanish ? "Por favor, introduzca la longitud del primer."
                     : "Please, enter the length of the primer.";
    case SearchStatus::kNoGc:
      return spanish ? "Por favor, introduzca un valor de la %GC." : "Please, enter the one %GC value.";
    case SearchStatus::kNoPrimers:
      // last_title is copied into a std::string because operator+ does not join a string with a
      // string_view.
      return spanish ? "No se han encontrado cebadores en la Secuencia " + std::string(last_title) +
                           ". Cambie las condiciones del primer"
                     : "No primers were found in the Sequence " + std::string(last_title) +
                           ". Change the primer conditions";
    case SearchStatus::kNoLengthPolymorphism:
      return spanish ? "La aplicaci\u00f3n no ha encontrado pares de cebadores que detecten inserciones o "
                       "delecciones en las diferentes secuencias. "
                     : "The application did not find any pair of primer that detect insertions or "
                       "deletions in the different sequences.";
  }
  return {};
}

}  // namespace quenvar
