// Tests of the multi-sequence searches: repeat, GC and Tm filters and the sliding
// window scan, against worked values and literal text searches.
#include "multisequence/primer_filters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "random_sequences.h"
#include "reference_search.h"

namespace quenvar {
namespace {

// Checks the search arithmetic from single values up to the whole scan. The first tests fix
// SearchTm and GcProportion to worked numbers, then AcceptsGcTm and RepeatFilter at their limits.
// The randomized test joins these parts: it lists the accepted positions by plain text search and
// reference arithmetic, and AcceptedWindows must return the same list. CandidateWindowCount sets
// how many start positions both sides visit, so its own edge cases are tested last.
TEST(SearchTm, WorkedValues) {
  EXPECT_EQ(SearchTm(TmFormula::kBasic, 11, 22), 66.0f);
  EXPECT_EQ(SearchTm(TmFormula::kSalt, 11, 22), 50.42f);  // 675 div 22 = 30
  EXPECT_FLOAT_EQ(SearchTm(TmFormula::kSimple, 11, 22), 54.8363636f);
  EXPECT_EQ(GcProportion(0, 22), 0.0f);
  EXPECT_EQ(GcProportion(11, 22), 50.0f);
  EXPECT_EQ(GcProportion(10, 22), static_cast<float>(10.0L / 22 * 100));
}

TEST(SearchTm, SaltProductRoundedToSingle) {
  // 2 G/C in 10 bases: 0.41 x 20 rounded to single moves the last bit
  // (1.12000012 without the rounding); a bound on that value shows it.
  EXPECT_EQ(SearchTm(TmFormula::kSalt, 2, 10), 1.11999989f);
  SearchConditions c = testing::DefaultConditions();
  c.length = 10;
  c.gc = 20;
  c.gc_range = 0;
  c.formula = TmFormula::kSalt;
  // With both tolerances at zero only an exact match passes, so a target one float step away is
  // enough to reject.
  c.tm_range = 0;
  c.tm_target = 1.11999989f;
  EXPECT_TRUE(AcceptsGcTm(c, 2));
  c.tm_target = 1.12000012f;
  EXPECT_FALSE(AcceptsGcTm(c, 2));
}

// One base more or less already leaves the 50 +- 2 range: 10 of 22 is 45.45 % and 12 of 22 is
// 54.55 %.
TEST(AcceptsGcTm, DefaultConditionsAcceptExactlyElevenGcOfTwentyTwo) {
  const SearchConditions c = testing::DefaultConditions();
  for (int g = 0; g <= 22; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(AcceptsGcTm(c, g), g == 11);
  }
}

TEST(AcceptsGcTm, BoundsAreIncluded) {
  SearchConditions c = testing::DefaultConditions();
  c.length = 25;
  // A Tm tolerance this wide leaves %GC alone to decide the two checks below.
  c.tm_range = 100;
  EXPECT_TRUE(AcceptsGcTm(c, 12));   // 48 % with 50 +- 2
  EXPECT_FALSE(AcceptsGcTm(c, 11));  // 44 %
  // Salt: the window's 50.42 is 0.68 above the suggested 49.738..., so +-0.5 rejects.
  c = testing::DefaultConditions();
  c.formula = TmFormula::kSalt;
  // The two values differ in the division: 80.42 - 675/22 (30.68) gives this target, while the
  // search takes 80.42 - 30 = 50.42.
  c.tm_target = 49.7381820678711;
  c.tm_range = 0.5f;
  EXPECT_FALSE(AcceptsGcTm(c, 11));
  c.tm_range = 0.7f;
  EXPECT_TRUE(AcceptsGcTm(c, 11));
}

// The limit is the longest repeat kept, so 2 rejects from three copies on. The two searches differ
// at 1: the unique search then filters nothing, while the polymorphism search already rejects two
// copies.
TEST(RepeatFilter, ChoosesItsTextsPerSearch) {
  struct Row {
    const char* name;
    RepeatFilter filter;
    const char* window;
    bool rejected;
  } rows[] = {
      {"unique: limit 1 is no filter", IdenticalUniqueRepeatFilter(1, 1), "AAAAAAATATATAT", false},
      {"unique: N1 2 rejects AAA", IdenticalUniqueRepeatFilter(2, 1), "CAAAC", true},
      {"unique: N1 2 keeps AA", IdenticalUniqueRepeatFilter(2, 1), "CAACAAC", false},
      {"unique: N2 2 rejects ATATAT", IdenticalUniqueRepeatFilter(1, 2), "GATATATG", true},
      {"unique: N2 2 keeps ATAT", IdenticalUniqueRepeatFilter(1, 2), "GATATG", false},
      {"polymorphism: defaults reject AA", LengthPolymorphismRepeatFilter(1, 1), "CAAC", true},
      {"polymorphism: defaults reject ATAT", LengthPolymorphismRepeatFilter(1, 1), "CATATC", true},
      {"polymorphism: N1 0 counts as 1", LengthPolymorphismRepeatFilter(0, 2), "CAAC", true},
      {"polymorphism: N1 2 keeps AA", LengthPolymorphismRepeatFilter(2, 5), "CAAC", false},
      {"polymorphism: N2 0 rejects any two different bases", LengthPolymorphismRepeatFilter(5, 0), "AAC", true},
      {"polymorphism: N2 0 keeps one base", LengthPolymorphismRepeatFilter(5, 0), "AAAA", false},
      {"negative limits give empty texts, never found", LengthPolymorphismRepeatFilter(-1, -1), "AAAAATATAT", false},
      {"lower case forms no repeat", LengthPolymorphismRepeatFilter(1, 1), "aacaca", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.filter.Rejects(row.window), row.rejected);
  }
}

// The filter texts spelled out, as the literal search builds them.
std::vector<std::string> LiteralTexts(const RepeatFilter& f) {
  std::vector<std::string> texts;
  // The guard matters because a negative count would convert to a huge size and make the string
  // constructor throw.
  for (char base : std::string("AGCT")) texts.push_back(f.mono_run > 0 ? std::string(f.mono_run, base) : "");
  // Both orders of each pair are needed: CTATAG holds TATA but not ATAT.
  for (const char* d : {"AT", "TA", "GC", "CG", "AG", "GA", "AC", "CA", "TG", "GT", "TC", "CT"}) {
    std::string t;
    for (long long i = 0; i < f.dint_copies; ++i) t += d;
    texts.push_back(t);
  }
  return texts;
}

bool LiteralRejects(const std::vector<std::string>& texts, std::string_view window) {
  for (const std::string& t : texts) {
    // Pos counts from 1 and gives 0 for no match. Empty texts must also give 0, or a switched-off
    // filter would reject every window.
    if (reference::Pos(t, window) != 0) return true;
  }
  return false;
}

TEST(AcceptedWindows, EqualsTheLiteralTestOfEveryCandidateWindow) {
  std::mt19937_64 rng(20240501);
  const char* alphabets[] = {"ACGT", "AT", "AC", "ACGTacgtN", "GC"};
  for (int round = 0; round < 1500; ++round) {
    SearchConditions c;
    c.length = std::uniform_int_distribution<int>(1, 14)(rng);
    c.formula = static_cast<TmFormula>(round % 3);
    const int g0 = std::uniform_int_distribution<int>(0, c.length)(rng);
    // The cast drops the fraction, so 5 of 14 (35.71 %) becomes 35 and a zero tolerance can reject
    // even g0 itself.
    c.gc = static_cast<int>(GcProportion(g0, c.length));
    c.gc_range = std::uniform_int_distribution<int>(0, 10)(rng);
    c.tm_target = SearchTm(c.formula, g0, c.length) + std::uniform_int_distribution<int>(-2, 2)(rng);
    c.tm_range = static_cast<float>(std::uniform_int_distribution<int>(0, 10)(rng));
    const RepeatFilter filter{std::uniform_int_distribution<long long>(-1, 5)(rng),
                              std::uniform_int_distribution<long long>(-1, 4)(rng)};
    // The first 60 rounds use lengths one below, equal to and one above the window, where the
    // candidate count changes its rule.
    const std::size_t n = round < 60 ? static_cast<std::size_t>(c.length + round % 3 - 1)
                                     : std::uniform_int_distribution<std::size_t>(0, 120)(rng);
    const std::string s = testing::RandomBases(rng, n, alphabets[round % 5]);
    const std::size_t windows = CandidateWindowCount(n, c.length);
    // Without a window, windows - 1 would wrap around to a huge unsigned bound.
    if (round % 2 == 1 && windows > 0) {  // a Tm bound on a window's own value
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, windows - 1)(rng);
      testing::BoundOnReferenceTm(rng, std::string_view(s).substr(at, static_cast<std::size_t>(c.length)), c);
    }
    SCOPED_TRACE(s + " L=" + std::to_string(c.length));
    const std::vector<std::string> texts = LiteralTexts(filter);
    std::vector<std::uint32_t> expected;
    for (std::size_t p = 0; p < CandidateWindowCount(n, c.length); ++p) {
      const std::string_view window = std::string_view(s).substr(p, static_cast<std::size_t>(c.length));
      // Comparing the filter window by window separates a filter error from an error in the
      // sliding scan.
      EXPECT_EQ(filter.Rejects(window), LiteralRejects(texts, window)) << window;
      // Positions are zero-based and collected in ascending order, which the scan's result has to
      // match as well.
      if (!LiteralRejects(texts, window) && reference::PassesGcTm(window, c)) expected.push_back(static_cast<std::uint32_t>(p));
    }
    EXPECT_EQ(AcceptedWindows(s, c.length, filter, GcTmTable(c)), expected);
  }
}

// The count is n minus length, 100 - 5 = 95, except that a sequence exactly as long as the primer
// still gives one window instead of zero.
TEST(CandidateWindowCount, LeavesOutTheWindowEndingOnTheLastBase) {
  EXPECT_EQ(CandidateWindowCount(0, 5), 0u);
  EXPECT_EQ(CandidateWindowCount(4, 5), 0u);  // shorter than the primer: none
  EXPECT_EQ(CandidateWindowCount(5, 5), 1u);  // the whole sequence
  EXPECT_EQ(CandidateWindowCount(6, 5), 1u);  // position 1 only
  EXPECT_EQ(CandidateWindowCount(100, 5), 95u);
}

}  // namespace
}  // namespace quenvar
