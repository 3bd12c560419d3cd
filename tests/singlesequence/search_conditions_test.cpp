// Single-sequence window tests: reading the formula and the repeat limits, and
// the message table.
#include "singlesequence/search_conditions.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar::singlesequence {
namespace {

// The order of the checks decides, not the order of the names in the text: "Simple Basic" gives
// kBasic although "Simple" comes first. Matching is case-sensitive and may hit inside a longer
// word, so "basic" falls through to kSalt while "xSimplex" still gives kSimple. Salt is also the
// fallback for the empty text and for texts naming no formula, such as "Help".
TEST(TmFormulaFromText, FirstNameContainedWins) {
  struct Row {
    const char* text;
    TmFormula expected;
  } rows[] = {
      {"Basic", TmFormula::kBasic},        {"Simple", TmFormula::kSimple},
      {"Salt 50mM", TmFormula::kSalt},     {"Help", TmFormula::kSalt},
      {"", TmFormula::kSalt},              {"Simple Basic", TmFormula::kBasic},
      {"basic", TmFormula::kSalt},         {"xSimplex", TmFormula::kSimple},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace tells
  // which text failed.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TmFormulaFromText(row.text), row.expected);
  }
}

// The mononucleotide limit is judged by its number, so 0 becomes 1. The dinucleotide limit is
// judged by its text: "0" becomes 1, but "00" and " 0", which also stand for the number 0, stay 0.
// Negative values pass through unchanged, as the -1 row shows.
TEST(RepeatLimitsFromEdits, ZeroCountsAsOneButOnlyTheTextZeroForDinucleotides) {
  struct Row {
    int repeat;
    // The text and the number of the dinucleotide limit are passed separately, so each row has to
    // keep the two in agreement by hand.
    const char* dint_text;
    int dint;
    std::int64_t mononucleotide, dinucleotide;
  } rows[] = {
      {0, "0", 0, 1, 1},  {1, "1", 1, 1, 1},     {2, "2", 2, 2, 2},
      {0, "00", 0, 1, 0}, {3, " 0", 0, 3, 0},    {-1, "-1", -1, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dint_text);
    const RepeatLimits limits = RepeatLimitsFromEdits(row.repeat, row.dint_text, row.dint);
    EXPECT_EQ(limits.mononucleotide, row.mononucleotide);
    EXPECT_EQ(limits.dinucleotide, row.dinucleotide);
  }
}

TEST(SearchMessageText, EveryMessageHasBothLanguages) {
  // The bound takes kNoPartnerAsSense as the last message and the values as running from 0 without
  // gaps. A message added after it is left out of this loop until the bound moves.
  for (int m = 0; m <= static_cast<int>(SearchMessage::kNoPartnerAsSense); ++m) {
    SCOPED_TRACE(m);
    const auto message = static_cast<SearchMessage>(m);
    EXPECT_STRNE(SearchMessageText(message, false), "");
    EXPECT_STRNE(SearchMessageText(message, true), "");
    // Catches an entry whose text was copied into both languages, which the two checks for empty
    // text would let through.
    EXPECT_STRNE(SearchMessageText(message, false), SearchMessageText(message, true));
  }
  // The misspelling is the expected text, so correcting it in the message table alone fails here
  // and in ExactTexts.
  EXPECT_STREQ(SearchMessageText(SearchMessage::kEnterPrimerLengths, false),
               "Pelase, enter the length of the sense and antisense primers.");
}

// The window's own texts, typos and the Spanish "primer S" of the antisense
// message included.
TEST(SearchMessageText, ExactTexts) {
  // Texts are compared byte for byte, so the accented "está" also requires the same character
  // encoding here and in the message table.
  struct Row {
    SearchMessage message;
    const char* english;
    const char* spanish;
  } rows[] = {
      {SearchMessage::kEnterPrimerLengths,
       "Pelase, enter the length of the sense and antisense primers.",
       "Por favor, introduzca la longitud del primer sentido y antisentido."},
      {SearchMessage::kEnterPrimerAndProductLength,
       "Enter the primer length and, at least, the length of the PCR product between primers",
       "Introduzca la longitud del primer y, al menos, la longitud del producto de la PCR"},
      {SearchMessage::kNoSenseCandidate,
       "No pair of primers were found. Change conditions of the S primer",
       "No se han encontrado pares de cebadores. Cambie las condiciones del primer S"},
      {SearchMessage::kNoAntisenseCandidate,
       "No pair of primers were found. Change conditions of the AS primer",
       "No se han encontrado pares de cebadores. Cambie las condiciones del primer AS"},
      {SearchMessage::kNoPairInRange,
       "No pair of primers were found in the sequence with these conditions. Increase the "
       "distance of the PCR product",
       "No se han encontrado pares de cebadores con esas condiciones. Incremente la distancia "
       "de los productos de PCR"},
      {SearchMessage::kNoSenseOnlyCandidate,
       "No pair sense primers were found. Change conditions of the S primer",
       "No se han encontrado cebadores sentido. Cambie las condiciones del primer S"},
      {SearchMessage::kNoAntisenseOnlyCandidate,
       "No Antisense primers were found. Change conditions of the AS primer",
       "No se han encontrado cebadores anti-sentido. Cambie las condiciones del primer S"},
      {SearchMessage::kPrimerCanBeSense, "The primer can be sense.",
       "El primer introducido puede ser de tipo sentido"},
      {SearchMessage::kPrimerCanBeAntisense, "The primer can be AntiSense.",
       "El primer introducido puede ser de tipo AntiSentido"},
      {SearchMessage::kPrimerNotInSequence, "The entered primer is not in the sequence",
       "El primer que se ha incluido en las condiciones no está en la secuencia"},
      {SearchMessage::kNoPartnerAsSense,
       "Using that primer as sense, no pair of primers were found in the sequence with these "
       "conditions. Increase the distance of the PCR product",
       "Usando el primer como uno de sentido, no se han encontrado pares de cebadores con esas "
       "condiciones. Incremente la distancia de los productos de PCR"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.english);
    // The flag selects the language: false gives English, true Spanish.
    EXPECT_STREQ(SearchMessageText(row.message, false), row.english);
    EXPECT_STREQ(SearchMessageText(row.message, true), row.spanish);
  }
}

}  // namespace
}  // namespace quenvar::singlesequence
