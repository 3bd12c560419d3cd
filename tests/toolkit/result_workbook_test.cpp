// Tests of ResultWorkbook as every exporting window calls it: columns of unequal
// length, row by row, cut texts counted, the guarded start.
#include "toolkit/result_workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "workbook_desk.h"
#include "xlsx_reader.h"

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

class ResultWorkbookTest : public testing::HeadlessTest {
 protected:
  testing::WorkbookDesk desk;
};

// Two adjacent columns of unequal length, as the single-sequence window's pair
// lists after a sense-only search: the shorter column leaves its cells empty.
TEST_F(ResultWorkbookTest, UnequalColumnsLeaveTheShorterOnesEmpty) {
  TStrings sense, antisense;
  for (const char* s : {"12-ACGTACGT", "40-GGCCAATT", "77-TTTTACGA"}) sense.Add(s);
  antisense.Add("TTGGCCAA-130");
  const WorkbookExport result = ResultWorkbook({{1, "Sense", &sense}, {2, "Antisense", &antisense}}, "Es");
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.sheets, 1);
  EXPECT_EQ(result.cut_cells, 0);
  ASSERT_EQ(desk.opener->opened.size(), 1u);
  const auto sheets = testing::ReadXlsx(desk.opener->opened[0]);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].Text(1, 1), "Sense");
  EXPECT_EQ(sheets[0].Text(1, 2), "Antisense");
  EXPECT_EQ(sheets[0].Column(1), sense.Lines());
  EXPECT_EQ(sheets[0].Column(2), antisense.Lines());
  EXPECT_EQ(sheets[0].cells.size(), 6u);
}

// A column without a list holds its header alone; the flag only picks the
// message, so an unknown flag still exports.
TEST_F(ResultWorkbookTest, HeaderAloneAndAnyFlag) {
  const WorkbookExport result = ResultWorkbook({{3, "Only a header", nullptr}}, "xx");
  EXPECT_TRUE(result.started);
  const auto sheets = testing::ReadXlsx(desk.opener->opened.at(0));
  EXPECT_EQ(sheets.at(0).Text(1, 3), "Only a header");
  EXPECT_EQ(sheets.at(0).cells.size(), 1u);
}

TEST(CutToCharactersTest, CutsWholeCharacters) {
  const struct {
    const char* text;
    int characters;
    const char* cut;
    bool was_longer;
  } rows[] = {
      {"ACGT", 4, "ACGT", false},   {"ACGTA", 4, "ACGT", true}, {"", 0, "", false},
      {"ñññ", 3, "ñññ", false},     {"ñññ", 2, "ññ", true},     {"añb", 2, "añ", true},
      {"a\xF0\x9F\x98\x80z", 2, "a\xF0\x9F\x98\x80", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    std::string text = row.text;
    EXPECT_EQ(CutToCharacters(text, row.characters), row.was_longer);
    EXPECT_EQ(text, row.cut);
  }
}

}  // namespace
}  // namespace quenvar
