// The searches' text (one byte per character) and the row budget.
#include <gtest/gtest.h>

#include "toolkit/funcioncomplementaria.h"
#include "toolkit/row_budget.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

TEST(SearchText, OneBytePerCharacterAndBack) {
  const std::string pasted = "GGCC\xC3\xB1" "ACGT\xC3\x86";  // GGCCñACGTÆ
  const std::string text = ToSearchText(pasted);
  ASSERT_EQ(text.size(), 10u);
  EXPECT_EQ(text[4], '\xF1');
  EXPECT_EQ(FromSearchText(text), pasted);
  EXPECT_EQ(ToSearchText("A\xE4\xB8\xAD" "C"), "A?C");  // outside Windows-1252
}

// The byte complement agrees with the UTF-8 routine on every character of
// Windows-1252, the working characters included.
TEST(SearchText, ComplementAgreesWithTheToolkitRoutine) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(FromSearchText(SearchTextComplement(all)), FuncionComplementaria(FromSearchText(all)));
  const std::string primer = "AC\xF1g\xC6";  // ACñgÆ
  EXPECT_EQ(FromSearchText(SearchTextReverseComplement(primer)),
            ReverseComplement(FromSearchText(primer)));
}

TEST(RowBudget, StopsAtTheFirstRowThatDoesNotFit) {
  RowBudget budget(3 * RowBudget::RowCost(10));
  EXPECT_TRUE(budget.Take(10));
  EXPECT_TRUE(budget.Take(10));
  EXPECT_FALSE(budget.Take(11));
  EXPECT_TRUE(budget.Spent());
  EXPECT_FALSE(budget.Take(1)) << "a spent budget takes nothing more";
  EXPECT_GT(RowBudget::RowCost(0), 0u);
}

TEST(RowBudget, MessageInBothLanguages) {
  EXPECT_EQ(RowBudgetMessage(1200, false),
            "The search stopped at 1200 rows; narrow the conditions to see every row.");
  EXPECT_EQ(RowBudgetMessage(5, true),
            "La b\xC3\xBAsqueda se detuvo en 5 filas; restrinja las condiciones para ver todas las filas.");
}

}  // namespace
}  // namespace quenvar
