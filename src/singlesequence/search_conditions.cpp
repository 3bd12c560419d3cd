// Single-sequence window: condition readers and the message texts of its searches.
#include "singlesequence/search_conditions.h"

namespace quenvar::singlesequence {

// The order of the tests decides: a text holding both words gives kBasic. The match is
// case-sensitive, and an empty or unknown text ends as kSalt, not as the kSimple that a fresh
// SingleSequenceConditions holds.
TmFormula TmFormulaFromText(std::string_view combo_text) {
  if (combo_text.find("Basic") != std::string_view::npos) return TmFormula::kBasic;
  if (combo_text.find("Simple") != std::string_view::npos) return TmFormula::kSimple;
  return TmFormula::kSalt;
}

// The text is needed beside the number because "0" and "00" convert to the same value but give
// different limits. The window passes "0" for an empty box, so both limits become 1 when their
// boxes are empty.
RepeatLimits RepeatLimitsFromEdits(int edit_repeat, std::string_view edit_dint_text,
                                   int edit_dint) {
  RepeatLimits limits;
  // A limit of 3 rejects a window at four identical bases in a row, and 0 is raised to 1, which
  // rejects at two. Negative values pass through unchanged and so switch the check off.
  limits.mononucleotide = edit_repeat == 0 ? 1 : edit_repeat;
  // Only the exact text "0" is read as 1; "00" is taken at its value.
  limits.dinucleotide = edit_dint_text == "0" ? 1 : edit_dint;
  return limits;
}

// The texts are string literals, so the pointers stay valid and the caller frees nothing. The
// switch has no default, which lets a compiler warn when a new SearchMessage has no text here.
const char* SearchMessageText(SearchMessage message, bool spanish) {
  switch (message) {
    case SearchMessage::kEnterPrimerLengths:
      return spanish ? "Por favor, introduzca la longitud del primer sentido y antisentido."
                     : "Pelase, enter the length of the sense and antisense primers.";
    // The one-sided start check shows this text in two cases: when the sense length and both
    // segment lengths read as zero, and when the length of the primer it would search for is not
    // positive.
    case SearchMessage::kEnterPrimerAndProductLength:
      return spanish ? "Introduzca la longitud del primer y, al menos, la longitud del producto "
                       "de la PCR"
                     : "Enter the primer length and, at least, the length of the PCR product "
                       "between primers";
    // This text and the next differ only in the S or AS at the end, which tells the user which
    // primer's conditions to loosen.
    case SearchMessage::kNoSenseCandidate:
      return spanish ? "No se han encontrado pares de cebadores. Cambie las condiciones del "
                       "primer S"
                     : "No pair of primers were found. Change conditions of the S primer";
    case SearchMessage::kNoAntisenseCandidate:
      return spanish ? "No se han encontrado pares de cebadores. Cambie las condiciones del "
                       "primer AS"
                     : "No pair of primers were found. Change conditions of the AS primer";
    case SearchMessage::kNoPairInRange:
      return spanish ? "No se han encontrado pares de cebadores con esas condiciones. "
                       "Incremente la distancia de los productos de PCR"
                     : "No pair of primers were found in the sequence with these conditions. "
                       "Increase the distance of the PCR product";
    case SearchMessage::kNoSenseOnlyCandidate:
      return spanish ? "No se han encontrado cebadores sentido. Cambie las condiciones del "
                       "primer S"
                     : "No pair sense primers were found. Change conditions of the S primer";
    case SearchMessage::kNoAntisenseOnlyCandidate:
      // The Spanish text names the S primer; it is the window's own text.
      return spanish ? "No se han encontrado cebadores anti-sentido. Cambie las condiciones "
                       "del primer S"
                     : "No Antisense primers were found. Change conditions of the AS primer";
    case SearchMessage::kPrimerCanBeSense:
      return spanish ? "El primer introducido puede ser de tipo sentido"
                     : "The primer can be sense.";
    case SearchMessage::kPrimerCanBeAntisense:
      return spanish ? "El primer introducido puede ser de tipo AntiSentido"
                     : "The primer can be AntiSense.";
    // The accented letter stands in the literal itself, so the file's encoding must be kept when
    // it is saved.
    case SearchMessage::kPrimerNotInSequence:
      return spanish ? "El primer que se ha incluido en las condiciones no está en la "
                       "secuencia"
                     : "The entered primer is not in the sequence";
    // Unlike kNoPairInRange, this one says that the typed primer was taken as sense. Like that
    // one, it points to the product distance rather than to the primer conditions.
    case SearchMessage::kNoPartnerAsSense:
      return spanish ? "Usando el primer como uno de sentido, no se han encontrado pares de "
                       "cebadores con esas condiciones. Incremente la distancia de los "
                       "productos de PCR"
                     : "Using that primer as sense, no pair of primers were found in the "
                       "sequence with these conditions. Increase the distance of the PCR "
                       "product";
  }
  // Each enumerator returns above, so only a value cast from outside the enum gets here; the
  // return keeps the function from running off its end.
  return "";
}

}  // namespace quenvar::singlesequence
