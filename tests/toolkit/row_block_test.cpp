// Tests of the compact row store: rows of one width and of many, the room it
// keeps, moves without copies, against a plain vector of strings.
#include "toolkit/row_block.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quenvar {
namespace {

using Lines = std::vector<std::string>;

Lines RowsOf(const RowBlock& block) { return {block.begin(), block.end()}; }

TEST(RowBlock, HoldsTheRowsItWasGiven) {
  const struct {
    const char* name;
    Lines rows;
  } cases[] = {
      {"no rows", {}},
      {"rows of one width", {"ACGT", "CCGG", "TTAA"}},
      {"the width changes after some rows", {"ACGT", "CCGG", "ACGTACGT", "", "TT"}},
      {"the second row differs", {"ACGTAC;Seq1>;", "ACGTAC;Seq1>;ACGTAC;\nSeq2>;"}},
      {"empty rows only", {"", "", ""}},
      {"an empty row first", {"", "A", ""}},
      {"bytes beyond ASCII and line breaks", {"\xF1\xC6\r\n", std::string("\0A", 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowBlock block;
    std::size_t characters = 0, widest = 0;
    for (const std::string& row : c.rows) {
      block.Append(row);
      characters += row.size();
      widest = std::max(widest, row.size());
    }
    EXPECT_EQ(block.Size(), c.rows.size());
    EXPECT_EQ(block.Empty(), c.rows.empty());
    EXPECT_EQ(RowsOf(block), c.rows);
    EXPECT_EQ(block.Characters(), characters);
    EXPECT_EQ(block.WidestRow(), widest);
    block.ShrinkToFit();
    EXPECT_EQ(RowsOf(block), c.rows);
  }
}

// Many rows through every growth step, widths changing at random points, and
// room reserved before, between and after: the block reads back as the vector.
TEST(RowBlock, EqualsAVectorOfStringsOnRandomRows) {
  std::mt19937_64 rng(17);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    RowBlock block;
    Lines want;
    const std::size_t rows = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
    const std::size_t uniform_until = std::uniform_int_distribution<std::size_t>(0, rows)(rng);
    if (round % 3 == 0) block.Reserve(rows / 2, rows * 4);
    for (std::size_t i = 0; i < rows; ++i) {
      const std::size_t width = i < uniform_until ? 22 : std::uniform_int_distribution<std::size_t>(0, 40)(rng);
      std::string row(width, 'A');
      for (char& ch : row) ch = "ACGT;>\n\xF1"[rng() % 8];
      block.Append(row);
      want.push_back(row);
      if (round % 5 == 1 && i == rows / 3) block.ShrinkToFit();
      if (round % 7 == 2 && i == rows / 2) block.Reserve(rows * 2, rows * 60);
    }
    ASSERT_EQ(RowsOf(block), want);
    for (std::size_t i = 0; i < want.size(); i += 97) EXPECT_EQ(block[i], want[i]);
  }
}

TEST(RowBlock, AppendsARowOfItsOwn) {
  RowBlock block;
  block.Append("ACGTACGT");
  for (int i = 0; i < 20; ++i) block.Append(block[block.Size() - 1]);  // grows past its room
  block.Append(block[0].substr(2, 3));
  ASSERT_EQ(block.Size(), 22u);
  EXPECT_EQ(block[20], "ACGTACGT");
  EXPECT_EQ(block[21], "GTA");
  RowBlock other;
  other.Append("TT");
  other.Append(other[0]);
  other.Append("GTA");
  other.Append(other[2]);
  EXPECT_EQ(RowsOf(other), (Lines{"TT", "TT", "GTA", "GTA"}));
}

// A move hands over the buffer itself: a search's rows reach a list uncopied.
TEST(RowBlock, AMoveKeepsTheRowsWhereTheyAre) {
  RowBlock block;
  block.Append("ACGTACGTAC");
  block.Append("GG");
  const char* text = block[0].data();
  RowBlock moved(std::move(block));
  EXPECT_EQ(moved[0].data(), text);
  EXPECT_TRUE(block.Empty());  // NOLINT(bugprone-use-after-move): a moved-from block is empty
  RowBlock assigned;
  assigned.Append("x");
  assigned = std::move(moved);
  EXPECT_EQ(assigned[0].data(), text);
  EXPECT_EQ(RowsOf(assigned), (Lines{"ACGTACGTAC", "GG"}));
  assigned.Clear();
  EXPECT_TRUE(assigned.Empty());
  EXPECT_EQ(assigned.Characters(), 0u);
  EXPECT_EQ(assigned.WidestRow(), 0u);
  assigned.Append("AC");  // usable again
  EXPECT_EQ(RowsOf(assigned), (Lines{"AC"}));
}

TEST(RowBlock, ComparesRowByRow) {
  const auto block = [](const Lines& rows) {
    RowBlock b;
    for (const std::string& row : rows) b.Append(row);
    return b;
  };
  EXPECT_TRUE(block({"ACGT", "ACGTAC"}) == block({"ACGT", "ACGTAC"}));
  EXPECT_FALSE(block({"ACGT", "ACGTAC"}) == block({"AC", "ACGTAC"}));
  EXPECT_TRUE(block({"AC", "GT"}) == block({"AC", "GT"}));
  EXPECT_FALSE(block({"AC", "GT"}) == block({"AC", "GT", "A"}));
  EXPECT_FALSE(block({"ACG", "T"}) == block({"AC", "GT"}));  // same characters, other rows
  EXPECT_TRUE(block({}) == RowBlock());
}

}  // namespace
}  // namespace quenvar
