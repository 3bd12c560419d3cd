// Single-sequence window tests: the candidate test - GC proportion, the three
// Tm formulas with their precisions, and the repeat filters as the searches
// apply them.
#include "singlesequence/window_scan.h"

#include <gtest/gtest.h>

#include "reference_search.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"

namespace quenvar::singlesequence {
namespace {

WindowTest MakeTest(int length, TmFormula formula, SaltProduct product = SaltProduct::kSingle) {
  WindowTest test;
  test.length = length;
  test.formula = formula;
  test.salt_product = product;
  return test;
}

TEST(WindowTm, WorkedValues) {
  EXPECT_EQ(WindowTm(10, MakeTest(20, TmFormula::kSalt)), 47.42f);  // 675 div 20 = 33
  EXPECT_EQ(WindowTm(11, MakeTest(22, TmFormula::kSalt)), 50.42f);
  EXPECT_EQ(WindowTm(9, MakeTest(18, TmFormula::kSimple)), 48.0444450378418f);
  EXPECT_EQ(WindowTm(9, MakeTest(18, TmFormula::kBasic)), 54.0f);
}

TEST(WindowTm, SaltProductPrecisionDiffersBetweenSearches) {
  // 2 G/C in 10 bases: rounding 0.41 x 20 to single first moves the last bit.
  EXPECT_EQ(WindowTm(2, MakeTest(10, TmFormula::kSalt, SaltProduct::kSingle)), 1.11999989f);
  EXPECT_EQ(WindowTm(2, MakeTest(10, TmFormula::kSalt, SaltProduct::kExtended)), 1.12000012f);
}

// The same 10-mers through the searches: a Tm bound exactly on one value keeps
// them in the pair searches only, on the other in the given-primer search only.
TEST(WindowTm, SaltProductPrecisionThroughTheSearches) {
  const std::string s = "ATGATCATTA" "TTAGTACTAA";  // 2 G/C in each half
  SingleSequenceConditions c;
  c.sense_length = c.antisense_length = 10;
  c.min_amplified = 11;
  c.max_amplified = 30;
  c.gc_target = 20;
  c.formula = TmFormula::kSalt;
  c.repeats = {100, 100};
  struct Row {
    float tm;
    bool pair_searches, given_primer;
  } rows[] = {{1.11999989f, true, false}, {1.12000012f, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tm);
    c.tm_sense = c.tm_antisense = row.tm;
    const SearchRows pair = PairSearch(s, c);
    EXPECT_EQ(pair.sense_rows.empty(), !row.pair_searches);
    if (!pair.sense_rows.empty()) {
      EXPECT_EQ(pair.sense_rows.front(), "1-ATGATCATTA");
      EXPECT_EQ(pair.antisense_rows.front(), "TTAGTACTAA-11");
    }
    EXPECT_EQ(SenseOnlySearch(s, c).sense_rows.empty(), !row.pair_searches);
    const GivenPrimerRows given = GivenPrimerSearch(s, "ATGATCATTA", c);
    EXPECT_EQ(given.branch, GivenPrimerBranch::kSense);
    EXPECT_EQ(given.antisense_rows.empty(), !row.given_primer);
  }
}

TEST(WindowTm, SaltConstantIsADouble) {
  // The double 0.41 lies below 0.41; in these windows that moves the single Tm
  // by one step against an extended-precision 0.41.
  struct Row {
    int gc, length;
    SaltProduct product;
    float tm;
  } rows[] = {
      {17, 81, SaltProduct::kSingle, 60.5249367f},    // 60.5249405 with 0.41L
      {38, 59, SaltProduct::kExtended, 75.3267746f},  // 75.3267822 with 0.41L
      {61, 69, SaltProduct::kExtended, 87.1663742f},  // 87.1663818 with 0.41L
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.gc << "/" << row.length);
    EXPECT_EQ(WindowTm(row.gc, MakeTest(row.length, TmFormula::kSalt, row.product)), row.tm);
  }
}

TEST(PassesGcAndTm, GcBoundsIncluded) {
  struct Row {
    int gc, length, target, tolerance;
    bool passes;
  } rows[] = {
      {10, 20, 48, 2, true},   // P = 50
      {10, 20, 52, 2, true},
      {11, 20, 50, 4, false},  // P = 55
      {11, 20, 50, 5, true},
      {0, 20, 0, 0, true},     // P = 0
      {11, 22, 50, 0, true},
      {9, 18, 50, -1, false},  // a negative tolerance passes nothing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.gc << "/" << row.length);
    WindowTest test = MakeTest(row.length, TmFormula::kBasic);
    test.gc_target = row.target;
    test.gc_tolerance = row.tolerance;
    test.tm_target = WindowTm(row.gc, test);
    EXPECT_EQ(PassesGcAndTm(row.gc, test), row.passes);
  }
}

TEST(PassesGcAndTm, TmBoundsInExtendedPrecision) {
  WindowTest test = MakeTest(18, TmFormula::kSimple);
  test.gc_target = 50;
  test.gc_tolerance = 0;
  // The single-precision Tm 48.0444450378418 lies above the double 48.0444444444444.
  test.tm_target = 48.0444444444444;
  test.tm_tolerance = 0;
  EXPECT_FALSE(PassesGcAndTm(9, test));
  test.tm_target = 48.0444450378418;
  EXPECT_TRUE(PassesGcAndTm(9, test));
  test.tm_target = 48.0444444444444;
  test.tm_tolerance = 2.0f;
  EXPECT_TRUE(PassesGcAndTm(9, test));
}

// One window alone through the sense-only search (which leaves out the window
// ending on the last base, hence the extra base), engine and reference.
TEST(RepeatFilter, RunsAndDinucleotides) {
  struct Row {
    const char* window;
    const char* repeat_text;
    const char* dint_text;
    bool passes;
  } rows[] = {
      {"CAAG", "0", "3", false},     // a limit of 0 filters like 1
      {"CAAG", "1", "3", false},
      {"CAAG", "2", "3", true},
      {"CAAAG", "2", "3", false},
      {"CAAAG", "-2", "3", true},    // empty run text: never found
      {"CaaaG", "1", "3", true},     // case-sensitive
      {"CATAT", "3", "1", false},    // ATAT
      {"CATAG", "3", "1", true},     // ATA only
      {"CATAG", "3", "0", true},     // the text "0" is limit 1
      {"CATAG", "3", "00", false},   // "00" is limit 0: AT alone rejects
      {"CCCC", "5", "00", true},     // no two different bases
      {"CATATAT", "3", "2", false},  // ATATAT
      {"CATATAG", "3", "2", true},
      {"CATATAG", "3", "-1", true},  // empty dinucleotide text
      {"GTGTGTG", "3", "3", true},
      {"GTGTGTGT", "3", "3", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.window << " " << row.repeat_text << "/"
                                      << row.dint_text);
    const std::string window = row.window;
    SingleSequenceConditions c;
    c.sense_length = static_cast<int>(window.size());
    c.gc_target = 50;
    c.gc_tolerance = 100;
    c.tm_sense = 50;
    c.tm_sense_tolerance = 1000;
    c.formula = TmFormula::kBasic;
    c.repeats = RepeatLimitsFromEdits(std::stoi(row.repeat_text), row.dint_text,
                                      std::stoi(row.dint_text));
    const std::string sequence = window + "C";
    const SearchRows rows = SenseOnlySearch(sequence, c);
    EXPECT_EQ(rows.sense_rows.size(), row.passes ? 1u : 0u);
    EXPECT_EQ(reference::SenseOnlySearch(sequence, c, row.repeat_text, row.dint_text).sense_rows,
              rows.sense_rows);
  }
}

}  // namespace
}  // namespace quenvar::singlesequence
