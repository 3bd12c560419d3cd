// Tests of the checks a window makes on a text before it takes it as a
// sequence: binary characters, FASTA titles, and the removal's progress.
#include "toolkit/sequence_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quenvar {
namespace {

TEST(HoldsBinaryCharacters, OnlyControlsNoTextFileHolds) {
  // NUL, tab, line feed, vertical tab, form feed and carriage return pass, and so do the bytes of
  // non-ASCII letters. The PNG row is caught by its 0x1A. The UTF-16 row gives its length of 6
  // because a plain literal would end at the first NUL.
  const struct {
    const char* name;
    std::string text;
    bool binary;
  } cases[] = {
      {"bases and layout", "acgt 12\r\n\tGG\v\f|", false},
      {"UTF-16 read without its signature", std::string("A\0C\0G\0", 6), false},
      {"non-ASCII letters", "\xC3\xB1\xC2\xB7", false},
      {"a PNG signature", "\x89PNG\r\n\x1A\n", true},
      {"start of heading", "AC\x01GT", true},
      {"escape", "AC\x1BGT", true},
      {"delete", "AC\x7FGT", true},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HoldsBinaryCharacters(c.text), c.binary);
  }
}

TEST(FastaTitles, CountedAndLeftOutWithTheirLineBreaks) {
  // A title is a line whose very first character is >, so a blank before it makes it ordinary
  // text. Removal takes the title and the break that ends it, CRLF counting as one, but leaves the
  // break before it: "AC\n>" becomes "AC\n".
  const struct {
    const char* name;
    const char* text;
    int titles;
    const char* without;
  } cases[] = {
      {"no title", "ACGT\r\nGG", 0, "ACGT\r\nGG"},
      {"one title, CRLF", ">chr1 Homo sapiens\r\nACGT\r\nGG\r\n", 1, "ACGT\r\nGG\r\n"},
      {"one title, LF, no break at the end", ">x\nAC", 1, "AC"},
      {"CR alone ends a line", ">x\rAC\rGT", 1, "AC\rGT"},
      {"two records", ">a\nAC\n>b\nGT\n", 2, "AC\nGT\n"},
      {"a > inside a line is no title", "AC>GT\n >x", 0, "AC>GT\n >x"},
      {"a title as the last line", "AC\n>", 1, "AC\n"},
      {"empty", "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FastaTitleCount(c.text), c.titles);
    EXPECT_EQ(WithoutFastaTitles(c.text), c.without);
  }
}

TEST(ProgressAfterSteps, OneStepPerCharacterAndBackToTenAtTheMaximum) {
  // Reaching the maximum sends the bar back to 10, so with a maximum of 1000 it repeats every 990
  // steps: 20 + 980 lands on 10, and 980 + 990 steps land there again. Five billion steps, too
  // many for 32 bits, end at 70. A bar already at its maximum stays put, and so does one whose
  // maximum is no higher than 10.
  const struct {
    int position;
    std::uint64_t steps;
    int maximum;
    int after;
  } cases[] = {
      {20, 0, 1000, 20},    {20, 979, 1000, 999}, {20, 980, 1000, 10},  {20, 981, 1000, 11},
      {20, 980 + 990, 1000, 10},                    {20, 5'000'000'000ULL, 1000, 10 + (5'000'000'000ULL - 980) % 990},
      {1000, 5, 1000, 1000}, {5, 3, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " + " + std::to_string(c.steps));
    EXPECT_EQ(ProgressAfterSteps(c.position, c.steps, c.maximum), c.after);
  }
}

TEST(SplitFastaRecords, OneRecordPerTitleNamedByItsFirstWord) {
  using Record = std::pair<std::string, std::string>;  // name, body
  // The name is the first word after > and any blanks, and may be empty; the body keeps its line
  // breaks up to the next title. A title without bases still gives a record. Text before the first
  // title becomes a nameless record unless it is only blank.
  const struct {
    const char* name;
    std::string text;
    std::vector<Record> records;
  } cases[] = {
      {"three records", ">seq_A ACT gene\r\nGGGG\r\nCC\r\n>seq_B\nTT\n>seq_C\rAA",
       {{"seq_A", "GGGG\r\nCC\r\n"}, {"seq_B", "TT\n"}, {"seq_C", "AA"}}},
      {"blanks and accents", ">  \xC3\x81rbol_\xC3\xB1 de \xC3\xA1rboles\nACGT", {{"\xC3\x81rbol_\xC3\xB1", "ACGT"}}},
      {"a tab ends the word", ">id\tdescription\nA", {{"id", "A"}}},
      {"a bare title and one without bases", ">\nACGT\n>empty\n", {{"", "ACGT\n"}, {"empty", ""}}},
      {"bases before the first title", "CCCC\n>a\nG", {{"", "CCCC\n"}, {"a", "G"}}},
      {"only blank lines before it", " \r\n\n>a\nG", {{"a", "G"}}},
      {"a > inside a line is no title", ">a\nAC>GT\n", {{"a", "AC>GT\n"}}},
      {"no title at all", "ACGT", {{"", "ACGT"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Record> got;
    for (const FastaRecord& r : SplitFastaRecords(c.text)) got.push_back({std::string(r.name), std::string(r.body)});
    EXPECT_EQ(got, c.records);
  }
}

}  // namespace
}  // namespace quenvar
