// Tests of the complementarity listings and their reordering.
#include <gtest/gtest.h>

#include <random>

#include "analysis/complementarity_listing.h"

namespace quenvar {
namespace {

const std::string kFive = std::string("5") + kAcuteAccent;  // "5´"

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Plain reference for ASCII texts, 1-based as the window's procedure reads.
std::vector<std::string> ReferenceListing(const std::string& p, const std::string& q,
                                          const std::string& end, bool closing) {
  std::string u = p;
  for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string ru(q.rbegin(), q.rend());
  for (char& ch : ru) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const int l = static_cast<int>(p.size());
  std::vector<std::string> lines;
  for (int k = 1; k <= l; ++k) {
    std::string m = Blanks(k - 1);
    for (int j = 1; j <= l; ++j) {
      const char a = k + j - 1 <= static_cast<int>(u.size()) ? u[k + j - 2] : 0;
      const char b = j <= static_cast<int>(ru.size()) ? ru[j - 1] : 0;
      const bool pairs = (a == 'A' && b == 'T') || (a == 'G' && b == 'C') ||
                         (a == 'T' && b == 'A') || (a == 'C' && b == 'G');
      m += pairs ? b : '-';
    }
    lines.push_back(kFive + " " + p);
    lines.push_back("   " + m + end);
    lines.push_back(" ");
  }
  if (closing) lines.insert(lines.end(), {" ", " "});
  std::vector<std::string> reordered;
  for (int i = static_cast<int>(lines.size()) - 1; i >= 1; --i) {
    if (lines[i] != " ") reordered.push_back(lines[i]);
  }
  return reordered;
}

TEST(ComplementarityListing, AcgtAgainstItselfAsAppended) {
  const std::string primer = kFive + " ACGT";
  const std::string end = " " + kFive;
  const std::vector<std::string> expected = {
      primer, Blanks(3) + "TGCA" + end, " ",
      primer, Blanks(4) + "----" + end, " ",
      primer, Blanks(5) + "----" + end, " ",
      primer, Blanks(6) + "----" + end, " ",
      " ",    " "};
  EXPECT_EQ(ComplementarityListing("ACGT", "ACGT", ListingKind::kSenseSelf), expected);
}

TEST(ComplementarityListing, FinalLinesAfterReordering) {
  const std::string antisense_end = " " + kFive + " ";
  const std::string between_end = " " + kFive + " ANTISENSE PRIMER";
  const struct {
    const char* name;
    std::vector<std::string> actual;
    std::vector<std::string> expected;
  } cases[] = {
      {"ACGT self", SenseSelfLines("ACGT"),
       {Blanks(6) + "---- " + kFive, kFive + " ACGT", Blanks(5) + "---- " + kFive,
        kFive + " ACGT", Blanks(4) + "---- " + kFive, kFive + " ACGT",
        Blanks(3) + "TGCA " + kFive}},
      {"A self keeps only its partner line", SenseSelfLines("A"), {Blanks(3) + "- " + kFive}},
      {"GAATTC antisense self", AntisenseSelfLines("GAATTC"),
       {Blanks(8) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(7) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(6) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(5) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(4) + "-T-A--" + antisense_end, kFive + " GAATTC",
        Blanks(3) + "CTTAAG" + antisense_end}},
      {"lower-case primer shown as typed, upper-case symbols", SenseSelfLines("acgt"),
       {Blanks(6) + "---- " + kFive, kFive + " acgt", Blanks(5) + "---- " + kFive,
        kFive + " acgt", Blanks(4) + "---- " + kFive, kFive + " acgt",
        Blanks(3) + "TGCA " + kFive}},
      {"longer antisense: only the first L reversed characters", BetweenPrimersLines("ACGT", "ACGTAA"),
       {Blanks(6) + "A---" + between_end, kFive + " ACGT", Blanks(5) + "-A--" + between_end,
        kFive + " ACGT", Blanks(4) + "----" + between_end, kFive + " ACGT",
        Blanks(3) + "----" + between_end}},
      {"shorter antisense: dashes past its end", BetweenPrimersLines("ACGT", "A"),
       {Blanks(6) + "A---" + between_end, kFive + " ACGT", Blanks(5) + "----" + between_end,
        kFive + " ACGT", Blanks(4) + "----" + between_end, kFive + " ACGT",
        Blanks(3) + "----" + between_end}},
      {"bad characters never pair", BetweenPrimersLines("ANGT", "ACNT"),
       {Blanks(6) + "----" + between_end, kFive + " ANGT", Blanks(5) + "----" + between_end,
        kFive + " ANGT", Blanks(4) + "----" + between_end, kFive + " ANGT",
        Blanks(3) + "T-CA" + between_end}},
      {"a non-ASCII character takes one column", BetweenPrimersLines("A\xC3\x91T", "A"),
       {Blanks(5) + "A--" + between_end, kFive + " A\xC3\x91T", Blanks(4) + "---" + between_end,
        kFive + " A\xC3\x91T", Blanks(3) + "---" + between_end}},
      {"a non-ASCII partner character is read backwards whole", BetweenPrimersLines("TA", "T\xC3\x91"),
       {Blanks(4) + "--" + between_end, kFive + " TA", Blanks(3) + "-T" + between_end}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(ReorderListing, ShortListsAndBlankLines) {
  EXPECT_TRUE(ReorderListing({}).empty());
  EXPECT_TRUE(ReorderListing({"5x"}).empty());
  EXPECT_EQ(ReorderListing({"first", " ", "b", "  ", "c", " "}),
            (std::vector<std::string>{"c", "  ", "b"}));
}

TEST(ComplementarityListing, MatchesPlainReferenceOnRandomPrimers) {
  std::mt19937 rng(20261212);
  const char kBases[] = "ACGTacgtN";
  auto random_primer = [&](int max_length) {
    std::uniform_int_distribution<int> length(1, max_length);
    std::uniform_int_distribution<int> pick(0, 8);
    std::string out;
    for (int n = length(rng); n > 0; --n) out += kBases[pick(rng)];
    return out;
  };
  for (int round = 0; round < 200; ++round) {
    const std::string sense = random_primer(30);
    const std::string antisense = random_primer(30);
    SCOPED_TRACE(sense + " / " + antisense);
    ASSERT_EQ(SenseSelfLines(sense), ReferenceListing(sense, sense, " " + kFive, true));
    ASSERT_EQ(AntisenseSelfLines(antisense),
              ReferenceListing(antisense, antisense, " " + kFive + " ", false));
    ASSERT_EQ(BetweenPrimersLines(sense, antisense),
              ReferenceListing(sense, antisense, " " + kFive + " ANTISENSE PRIMER", false));
  }
}

}  // namespace
}  // namespace quenvar
