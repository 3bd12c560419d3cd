// Tests of the sense/antisense conversions.
#include <gtest/gtest.h>

#include "analysis/primer_conversion.h"

namespace quenvar {
namespace {

// Checks the conversions as plain functions, without a window. ReverseComplement reads the primer
// backwards and swaps A with T and C with G in upper case; another letter comes out in lower case,
// so ACGN gives nCGT, and the bytes of a non-ASCII character keep their order. ConvertPrimer adds
// the position to the new primer, and ConversionAsks and ConversionQuestion decide whether and how
// the user is asked.
TEST(ReverseComplement, Table) {
  const struct {
    const char* name;
    std::string input;
    std::string expected;
  } cases[] = {
      {"sense to antisense", "ACGTTG", "CAACGT"},
      {"antisense back to sense", "CAACGT", "ACGTTG"},
      {"lower case comes out upper", "acgttg", "CAACGT"},
      {"empty", "", ""},
      {"other letters lower case", "ACGN", "nCGT"},
      {"non-ASCII reversed whole", "A\xC3\x91G", "C\xC3\x91T"},
      {"blank and digit stay", "A 1", "1 T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReverseComplement(c.input), c.expected);
  }
}

TEST(ConvertPrimer, NewPrimerAndMovedPosition) {
  const PrimerConversion to_antisense = ConvertPrimer("ACGTTG", "117");
  EXPECT_EQ(to_antisense.target_primer, "CAACGT");
  // The position is carried over as text, unchanged.
  EXPECT_EQ(to_antisense.target_position, "117");
  const PrimerConversion empty = ConvertPrimer("", "");
  EXPECT_EQ(empty.target_primer, "");
  EXPECT_EQ(empty.target_position, "");
  EXPECT_FALSE(ConversionAsks(""));
  EXPECT_TRUE(ConversionAsks("A"));
}

TEST(ConversionQuestion, BothLanguagesAndEmptyForOtherFlags) {
  const struct {
    ConversionDirection direction;
    const char* flag;
    const char* expected;
  } cases[] = {
      {ConversionDirection::kToAntisense, "En", "This will delete the actual antisense primer"},
      {ConversionDirection::kToAntisense, "Es", "Borra la informaci\xC3\xB3n del primer antisense"},
      {ConversionDirection::kToAntisense, "", ""},
      {ConversionDirection::kToSense, "En", "This will delete the actual sense primer"},
      {ConversionDirection::kToSense, "Es", "Borra la informaci\xC3\xB3n del primer sentido"},
      {ConversionDirection::kToSense, "EN", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // An unknown flag gives an empty text, not a missing one as in MessageText, so the window
    // still asks, with an empty question.
    EXPECT_EQ(ConversionQuestion(c.direction, c.flag), c.expected);
  }
}

}  // namespace
}  // namespace quenvar
