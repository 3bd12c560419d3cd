// Single-sequence window tests: reading the formula and the repeat limits, and
// the message table.
#include "singlesequence/search_conditions.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar::singlesequence {
namespace {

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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TmFormulaFromText(row.text), row.expected);
  }
}

TEST(RepeatLimitsFromEdits, ZeroCountsAsOneButOnlyTheTextZeroForDinucleotides) {
  struct Row {
    int repeat;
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
  for (int m = 0; m <= static_cast<int>(SearchMessage::kNoPartnerAsSense); ++m) {
    SCOPED_TRACE(m);
    const auto message = static_cast<SearchMessage>(m);
    EXPECT_STRNE(SearchMessageText(message, false), "");
    EXPECT_STRNE(SearchMessageText(message, true), "");
    EXPECT_STRNE(SearchMessageText(message, false), SearchMessageText(message, true));
  }
  EXPECT_STREQ(SearchMessageText(SearchMessage::kEnterPrimerLengths, false),
               "Pelase, enter the length of the sense and antisense primers.");
}

}  // namespace
}  // namespace quenvar::singlesequence
