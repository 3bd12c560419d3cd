// Tests of the complementarity listings and their reordering.
#include <gtest/gtest.h>

#include <random>

#include "analysis/complementarity_listing.h"

namespace quenvar {
namespace {

// Checks the listings that slide a reversed partner along a primer and mark the bases that pair,
// both as first appended and in their final, reversed order. Hand-written expectations pin down
// short primers, letter case, unequal lengths and characters outside ASCII. Random primers are
// then compared with ReferenceListing, which rebuilds the result by a plain double loop, and the
// lines that ListingLines makes one at a time have to equal the same reference.
const std::string kFive = std::string("5") + kAcuteAccent;  // "5´"

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Plain reference for ASCII texts, 1-based as the window's procedure reads.
std::vector<std::string> ReferenceListing(const std::string& p, const std::string& q,
                                          const std::string& end, bool closing) {
  // Pairing is decided on upper-case copies; `p` itself stays as typed, because the primer line
  // shows it that way.
  std::string u = p;
  for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The strands of a pair run in opposite directions, so the partner is read from its last
  // character.
  std::string ru(q.rbegin(), q.rend());
  for (char& ch : ru) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const int l = static_cast<int>(p.size());
  std::vector<std::string> lines;
  // Offset k moves the partner k - 1 columns to the right. Every offset compares as many
  // characters as the primer has, so a longer partner loses the rest and a shorter one is filled
  // up with dashes.
  for (int k = 1; k <= l; ++k) {
    std::string m = Blanks(k - 1);
    for (int j = 1; j <= l; ++j) {
      // Past either end the character is 0, which pairs with nothing. For ACGT against ACGTAA at k
      // = 4, the primer's T meets the partner's last A at j = 1 and the other three columns are
      // empty: "A---".
      const char a = k + j - 1 <= static_cast<int>(u.size()) ? u[k + j - 2] : 0;
      const char b = j <= static_cast<int>(ru.size()) ? ru[j - 1] : 0;
      const bool pairs = (a == 'A' && b == 'T') || (a == 'G' && b == 'C') ||
                         (a == 'T' && b == 'A') || (a == 'C' && b == 'G');
      // The symbol shown is the partner's base, not the primer's.
      m += pairs ? b : '-';
    }
    lines.push_back(kFive + " " + p);
    lines.push_back("   " + m + end);
    lines.push_back(" ");
  }
  if (closing) lines.insert(lines.end(), {" ", " "});
  std::vector<std::string> reordered;
  // Walks backwards and leaves out index 0, the first primer line, so the list ends with a partner
  // line. A primer of L characters gives 2L - 1 lines, 7 for ACGT; the blank lines, closing ones
  // included, drop out.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 1; --i) {
    if (lines[i] != " ") reordered.push_back(lines[i]);
  }
  return reordered;
}

TEST(ComplementarityListing, AcgtAgainstItselfAsAppended) {
  const std::string primer = kFive + " ACGT";
  const std::string end = " " + kFive;
  // Three lines for each of the four offsets and two closing blanks make 14. The partner line
  // starts at column 3, below the primer's first base after "5´ ", and moves one column per
  // offset.
  const std::vector<std::string> expected = {
      primer, Blanks(3) + "TGCA" + end, " ",
      primer, Blanks(4) + "----" + end, " ",
      primer, Blanks(5) + "----" + end, " ",
      primer, Blanks(6) + "----" + end, " ",
      " ",    " "};
  EXPECT_EQ(ComplementarityListing("ACGT", "ACGT", ListingKind::kSenseSelf), expected);
}

// Traced for GAATTC against itself: the reversed partner is CTTAAG, and moved by one column it
// meets AATTC. A-C, T-T and C-A do not pair, A-T and T-A do, and the last column has no primer
// base, which gives "-T-A--" after 3 + 1 blanks. Unmoved, all six columns pair.
TEST(ComplementarityListing, FinalLinesAfterReordering) {
  // The ends differ by listing: the antisense one closes with a blank, which the comparison
  // counts, and the one between primers names the partner.
  const std::string antisense_end = " " + kFive + " ";
  const std::string between_end = " " + kFive + " ANTISENSE PRIMER";
  const struct {
    const char* name;
    std::vector<std::string> actual;
    std::vector<std::string> expected;
  } cases[] = {
      {"ACGT self", SenseSelfLines("ACGT").Lines(),
       {Blanks(6) + "---- " + kFive, kFive + " ACGT", Blanks(5) + "---- " + kFive,
        kFive + " ACGT", Blanks(4) + "---- " + kFive, kFive + " ACGT",
        Blanks(3) + "TGCA " + kFive}},
      {"A self keeps only its partner line", SenseSelfLines("A").Lines(), {Blanks(3) + "- " + kFive}},
      {"GAATTC antisense self", AntisenseSelfLines("GAATTC").Lines(),
       {Blanks(8) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(7) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(6) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(5) + "------" + antisense_end, kFive + " GAATTC",
        Blanks(4) + "-T-A--" + antisense_end, kFive + " GAATTC",
        Blanks(3) + "CTTAAG" + antisense_end}},
      {"lower-case primer shown as typed, upper-case symbols", SenseSelfLines("acgt").Lines(),
       {Blanks(6) + "---- " + kFive, kFive + " acgt", Blanks(5) + "---- " + kFive,
        kFive + " acgt", Blanks(4) + "---- " + kFive, kFive + " acgt",
        Blanks(3) + "TGCA " + kFive}},
      {"longer antisense: only the first L reversed characters", BetweenPrimersLines("ACGT", "ACGTAA").Lines(),
       {Blanks(6) + "A---" + between_end, kFive + " ACGT", Blanks(5) + "-A--" + between_end,
        kFive + " ACGT", Blanks(4) + "----" + between_end, kFive + " ACGT",
        Blanks(3) + "----" + between_end}},
      {"shorter antisense: dashes past its end", BetweenPrimersLines("ACGT", "A").Lines(),
       {Blanks(6) + "A---" + between_end, kFive + " ACGT", Blanks(5) + "----" + between_end,
        kFive + " ACGT", Blanks(4) + "----" + between_end, kFive + " ACGT",
        Blanks(3) + "----" + between_end}},
      {"bad characters never pair", BetweenPrimersLines("ANGT", "ACNT").Lines(),
       {Blanks(6) + "----" + between_end, kFive + " ANGT", Blanks(5) + "----" + between_end,
        kFive + " ANGT", Blanks(4) + "----" + between_end, kFive + " ANGT",
        Blanks(3) + "T-CA" + between_end}},
      {"a non-ASCII character takes one column", BetweenPrimersLines("A\xC3\x91T", "A").Lines(),
       {Blanks(5) + "A--" + between_end, kFive + " A\xC3\x91T", Blanks(4) + "---" + between_end,
        kFive + " A\xC3\x91T", Blanks(3) + "---" + between_end}},
      {"a non-ASCII partner character is read backwards whole", BetweenPrimersLines("TA", "T\xC3\x91").Lines(),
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
  // Only a line of exactly one blank is dropped: the one with two blanks stays, and "first" goes
  // because of its position, not its content.
  EXPECT_EQ(ReorderListing({"first", " ", "b", "  ", "c", " "}),
            (std::vector<std::string>{"c", "  ", "b"}));
}

// Line k made on demand equals line k of the whole listing, as the plain
// reference builds it and as the appended listing reordered gives it.
TEST(ListingLines, MatchesPlainReferenceOnRandomPrimers) {
  // The fixed seed repeats the same primers on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 rng(20261212);
  // Both cases of the bases test the upper-casing, and N brings in a character that never pairs.
  // The picks 0 to 8 cover the nine characters without the terminator.
  const char kBases[] = "ACGTacgtN";
  auto random_primer = [&](int max_length) {
    std::uniform_int_distribution<int> length(1, max_length);
    std::uniform_int_distribution<int> pick(0, 8);
    std::string out;
    for (int n = length(rng); n > 0; --n) out += kBases[pick(rng)];
    return out;
  };
  for (int round = 0; round < 300; ++round) {
    // The last ten rounds allow up to 300 characters; the double loop of the reference makes long
    // primers costly, so most rounds stay at 30.
    const int max_length = round < 290 ? 30 : 300;
    const std::string sense = random_primer(max_length);
    const std::string antisense = random_primer(max_length);
    SCOPED_TRACE(sense + " / " + antisense);
    // `primer` and `partner` are references to the two strings of this round, which outlive the
    // table.
    const struct {
      ListingKind kind;
      const std::string& primer;
      const std::string& partner;
      std::string end;
      bool closing;
    } listings[] = {
        {ListingKind::kSenseSelf, sense, sense, " " + kFive, true},
        {ListingKind::kAntisenseSelf, antisense, antisense, " " + kFive + " ", false},
        {ListingKind::kBetweenPrimers, sense, antisense, " " + kFive + " ANTISENSE PRIMER", false},
    };
    for (const auto& l : listings) {
      const ListingLines on_demand(l.primer, l.partner, l.kind);
      const std::vector<std::string> reference = ReferenceListing(l.primer, l.partner, l.end, l.closing);
      ASSERT_EQ(ReorderListing(ComplementarityListing(l.primer, l.partner, l.kind)), reference);
      // An ASSERT, as a wrong count would let the loop below index past the reference. Primers
      // have at least one character, so there is at least one line and the range of any_line is
      // valid.
      ASSERT_EQ(on_demand.Count(), static_cast<int>(reference.size()));
      // Every line in order, then as many asked in random order, as a scrolled list asks.
      std::uniform_int_distribution<int> any_line(0, on_demand.Count() - 1);
      // The second half asks out of order, so a line that depended on the one requested before it
      // would show up here.
      for (int n = 0; n < 2 * on_demand.Count(); ++n) {
        const int k = n < on_demand.Count() ? n : any_line(rng);
        ASSERT_EQ(on_demand.Line(k), reference[static_cast<std::size_t>(k)]) << "line " << k;
      }
    }
  }
  // A default listing and one of an empty primer both have no lines, where 2L - 1 would give -1.
  EXPECT_EQ(ListingLines().Count(), 0);
  EXPECT_EQ(SenseSelfLines("").Count(), 0);
}

}  // namespace
}  // namespace quenvar
