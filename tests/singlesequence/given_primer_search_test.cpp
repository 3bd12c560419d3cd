// Single-sequence window tests: the search from a given primer - branch
// choice, partner windows of both branches, clamping at the template's start,
// the filters of both branches, and rows equal to the plain reference.
#include "singlesequence/given_primer_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "random_cases.h"
#include "reference_search.h"
#include "singlesequence/window_scan.h"

namespace quenvar::singlesequence {
namespace {

SingleSequenceConditions Permissive(int min_amplified, int max_amplified) {
  SingleSequenceConditions c;
  c.min_amplified = min_amplified;
  c.max_amplified = max_amplified;
  c.gc_target = 50;
  c.gc_tolerance = 100;
  c.tm_sense = 40;
  c.tm_sense_tolerance = 1000;
  c.formula = TmFormula::kSalt;
  c.repeats = {100, 100};
  return c;
}

class GivenPrimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 rng(5);
    sequence_ = test_support::RandomSequence(rng, 1000);
  }
  std::string sequence_;
};

TEST_F(GivenPrimerTest, SenseBranchPartnersDownstream) {
  const std::string primer = sequence_.substr(99, 22);  // at position 100
  const GivenPrimerRows rows = GivenPrimerSearch(sequence_, primer, Permissive(450, 500));
  EXPECT_EQ(rows.branch, GivenPrimerBranch::kSense);
  EXPECT_EQ(rows.site, 100);
  EXPECT_EQ(rows.messages, std::vector{SearchMessage::kPrimerCanBeSense});
  ASSERT_EQ(rows.antisense_rows.size(), 29u);  // positions 528 .. 556
  for (std::size_t i = 0; i < rows.antisense_rows.size(); ++i) {
    const int q = 528 + static_cast<int>(i);
    EXPECT_EQ(rows.antisense_rows[i],
              SearchTextReverseComplement(sequence_.substr(q - 1, 22)) + "-" + std::to_string(q));
    EXPECT_EQ(rows.sense_rows[i], "100-" + primer);
  }
}

TEST_F(GivenPrimerTest, AntisenseBranchPartnersUpstream) {
  const std::string primer = SearchTextReverseComplement(sequence_.substr(599, 22));  // site at 600
  const GivenPrimerRows rows = GivenPrimerSearch(sequence_, primer, Permissive(450, 500));
  EXPECT_EQ(rows.branch, GivenPrimerBranch::kAntisense);
  EXPECT_EQ(rows.messages, std::vector{SearchMessage::kPrimerCanBeAntisense});
  ASSERT_EQ(rows.sense_rows.size(), 29u);  // positions 122 .. 150: segments 500 down to 472
  for (std::size_t i = 0; i < rows.sense_rows.size(); ++i) {
    const int q = 122 + static_cast<int>(i);
    EXPECT_EQ(rows.sense_rows[i], std::to_string(q) + "-" + sequence_.substr(q - 1, 22));
    EXPECT_EQ(rows.antisense_rows[i], primer + "-600");
  }
}

TEST_F(GivenPrimerTest, BranchChoice) {
  std::string s = sequence_;
  s.replace(200, 8, "ACGTACGT");  // its own reverse complement
  struct Row {
    std::string typed;
    GivenPrimerBranch branch;
    std::string primer;
  } rows[] = {
      {"acgtacgt", GivenPrimerBranch::kSense, "ACGTACGT"},  // upper-cased, found both ways
      {"", GivenPrimerBranch::kNotInSequence, ""},
      {"NNNNNNNN", GivenPrimerBranch::kNotInSequence, "NNNNNNNN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const GivenPrimerRows result = GivenPrimerSearch(s, row.typed, Permissive(50, 80));
    EXPECT_EQ(result.branch, row.branch);
    EXPECT_EQ(result.primer, row.primer);
    if (row.branch == GivenPrimerBranch::kNotInSequence) {
      EXPECT_EQ(result.messages, std::vector{SearchMessage::kPrimerNotInSequence});
      EXPECT_TRUE(result.sense_rows.empty() && result.antisense_rows.empty());
    }
  }
}

// With the dinucleotide box at "0" both branches reject a partner holding two
// copies of a dinucleotide; each partner window below holds one candidate.
TEST(GivenPrimerSearch, DinucleotideFilterInBothBranches) {
  const std::string primer = "GGGAAGGGAA";
  const std::string partner = "CATATCCCCC";  // holds ATAT
  struct Row {
    const char* name;
    std::string sequence, typed;
    int min_amplified, max_amplified;
    std::string row_with_limit_2;
  } rows[] = {
      {"sense", primer + partner, primer, 20, 30,
       SearchTextReverseComplement(partner) + "-11"},
      {"antisense", partner + primer, SearchTextReverseComplement(primer), 10, 20, "1-" + partner},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SingleSequenceConditions c = Permissive(row.min_amplified, row.max_amplified);
    c.repeats = RepeatLimitsFromEdits(100, "0", 0);
    GivenPrimerRows result = GivenPrimerSearch(row.sequence, row.typed, c);
    EXPECT_TRUE(result.sense_rows.empty() && result.antisense_rows.empty());
    EXPECT_EQ(result.messages.size(), 2u);
    c.repeats = RepeatLimitsFromEdits(100, "2", 2);
    result = GivenPrimerSearch(row.sequence, row.typed, c);
    const auto& partner_rows =
        result.branch == GivenPrimerBranch::kSense ? result.antisense_rows : result.sense_rows;
    EXPECT_EQ(partner_rows, std::vector{row.row_with_limit_2});
  }
}

TEST_F(GivenPrimerTest, PartnerWindowNearTheEnds) {
  struct Row {
    const char* name;
    bool sense;
    int site;
    int min_amplified, max_amplified;
    int first, last;  // partner positions listed; 0: none
  } rows[] = {
      // Starts before position 1: cut at position 1, its end kept, so only the
      // allowed distances are offered (segments 69 down to 60 = Lmin + 10),
      // at true positions.
      {"antisense near start", false, 60, 50, 80, 1, 10},
      {"sense near start", true, 3, 0, 20, 1, 3},  // segments 8 to 10 = Lmax - 10
      // Ends before position 1: no partner (the window slid to 1 would offer
      // sense primers downstream of the antisense site).
      {"antisense before start", false, 30, 50, 80, 0, 0},
      // Cut at the end of the template.
      {"sense near end", true, 960, 30, 100, 980, 991},
      // Narrower than the primer: no partner, no error.
      {"narrow", true, 100, 450, 459, 0, 0},
      {"past the end", true, 900, 450, 500, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string site_text = sequence_.substr(row.site - 1, 10);
    const std::string typed = row.sense ? site_text : SearchTextReverseComplement(site_text);
    const GivenPrimerRows result =
        GivenPrimerSearch(sequence_, typed, Permissive(row.min_amplified, row.max_amplified));
    ASSERT_EQ(result.site, row.site);
    const auto& partners = row.sense ? result.antisense_rows : result.sense_rows;
    if (row.first == 0) {
      EXPECT_TRUE(partners.empty());
      continue;
    }
    ASSERT_EQ(partners.size(), static_cast<std::size_t>(row.last - row.first + 1));
    for (std::size_t i = 0; i < partners.size(); ++i) {
      const int q = row.first + static_cast<int>(i);
      const std::string text = sequence_.substr(q - 1, 10);
      EXPECT_EQ(partners[i], row.sense ? SearchTextReverseComplement(text) + "-" + std::to_string(q)
                                       : std::to_string(q) + "-" + text);
    }
  }
}

TEST(GivenPrimerSearch, SameRowsAsReferenceOnRandomCases) {
  std::mt19937 rng(99);
  int with_partners[2] = {0, 0};  // sense, antisense branch
  for (int round = 0; round < 10000; ++round) {
    const int primer_length = std::uniform_int_distribution<int>(1, 24)(rng);
    const std::string s = test_support::RandomTemplate(rng, primer_length);
    const test_support::RandomCase rc =
        test_support::RandomConditions(rng, s, primer_length, /*single_product=*/false);
    std::string typed = test_support::RandomSequence(rng, primer_length);
    const int how = std::uniform_int_distribution<int>(0, 3)(rng);
    if (how < 3 && static_cast<int>(s.size()) >= primer_length) {
      const int at = std::uniform_int_distribution<int>(
          0, static_cast<int>(s.size()) - primer_length)(rng);
      typed = s.substr(at, primer_length);
      if (how == 1) typed = SearchTextReverseComplement(typed);
      if (how == 2)
        for (char& ch : typed) ch = static_cast<char>(ch - 'A' + 'a');
    }
    SCOPED_TRACE(::testing::Message() << "round " << round << " primer " << typed << " template "
                                      << s);
    const GivenPrimerRows rows = GivenPrimerSearch(s, typed, rc.conditions);
    const GivenPrimerRows ref =
        reference::GivenPrimerSearch(s, typed, rc.conditions, rc.repeat_text, rc.dint_text);
    ASSERT_EQ(rows.branch, ref.branch);
    ASSERT_EQ(rows.site, ref.site);
    ASSERT_EQ(rows.primer, ref.primer);
    ASSERT_EQ(rows.sense_rows, ref.sense_rows);
    ASSERT_EQ(rows.antisense_rows, ref.antisense_rows);
    ASSERT_EQ(rows.messages, ref.messages);
    if (!rows.sense_rows.empty()) ++with_partners[rows.branch == GivenPrimerBranch::kSense ? 0 : 1];
  }
  // The cases reach the partner rows of both branches.
  EXPECT_GT(with_partners[0], 850);
  EXPECT_GT(with_partners[1], 140);
}

}  // namespace
}  // namespace quenvar::singlesequence
