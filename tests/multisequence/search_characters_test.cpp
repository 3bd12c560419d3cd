// Tests of the multi-sequence searches: pasted sequences and titles that keep a
// non-ASCII character after cleaning. Windows and lines count characters, so no
// line holds half a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multisequence/identical_unique_search.h"
#include "random_sequences.h"
#include "reference_search.h"
#include "toolkit/funcionquitaespaciosnumeros.h"
#include "toolkit/search_text.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

Lines Shown(const RowBlock& lines) {
  Lines shown;
  for (const std::string_view line : lines) shown.push_back(FromSearchText(line));
  return shown;
}

TEST(SearchCharacters, IdenticalUniqueLinesHoldWholeCharacters) {
  // Séq1>GGCCñACGTAC<  and  Seq2>TTGCCñACGA<, 11 and 10 characters.
  const std::string text = ToSearchText("S\xC3\xA9q1>" + FuncionQuitaEspaciosNumeros("GGCC \xC3\xB1" "ACG TAC 11") +
                                        "<\nSeq2>" + FuncionQuitaEspaciosNumeros("TTGCC\xC3\xB1 ACGA") + "<");
  SearchConditions c = testing::DefaultConditions();
  c.length = 4;
  c.gc_range = 60;
  c.tm_range = 1000;
  const IdenticalUniqueResult r = FindIdenticalUniquePrimers(text, 2, c);
  EXPECT_EQ(r.candidate_count, 13u);  // 1 .. n - L in each
  EXPECT_EQ(FromSearchText(r.last_title), "\nSeq2>");

  const std::string n = "\xC3\xB1";  // ñ
  Lines same;
  for (int record = 0; record < 2; ++record) {
    for (const std::string& primer : {"GCC" + n, "CC" + n + "A", "C" + n + "AC", n + "ACG"})
      same.push_back(primer + ";S\xC3\xA9q1>;" + primer + ";\nSeq2>;");
  }
  EXPECT_EQ(Shown(r.same), same);
  EXPECT_EQ(Shown(r.different), (Lines{"GGCC;S\xC3\xA9q1>;", "ACGT;S\xC3\xA9q1>;", "CGTA;S\xC3\xA9q1>;",
                                       "TTGC;\nSeq2>;", "TGCC;\nSeq2>;"}));
  const IdenticalUniqueResult want = reference::IdenticalUnique(text, 2, c);
  EXPECT_EQ(r.same, want.same);
  EXPECT_EQ(r.different, want.different);
}

// Lines differing in their third character, after the "ñ": only the first L - 1
// characters count, not bytes.
TEST(SearchCharacters, BestSnpPairsCompareCharacters) {
  const RowBlock lines = testing::BlockOf({ToSearchText("\xC3\xB1" "ACG;S>;"), ToSearchText("\xC3\xB1" "AGG;S>;"),
                                           ToSearchText("\xC3\xB1" "ACT;S>;")});
  EXPECT_EQ(Shown(BestSnpPairs(lines, 4).pairs), (Lines{"\xC3\xB1" "ACG;S>;", "\xC3\xB1" "ACT;S>;"}));
}

}  // namespace
}  // namespace quenvar
