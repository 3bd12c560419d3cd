// Single-sequence window tests: the pair search and the one-sided searches -
// the worked example, the window ranges, the one-sided outcomes, refusals,
// progress, and rows equal to the plain reference on random cases.
#include "singlesequence/pair_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "example_template.h"
#include "random_cases.h"
#include "reference_search.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/window_scan.h"

namespace quenvar::singlesequence {
namespace {

using test_support::ExampleConditions;
using test_support::kExampleTemplate;

int Position(const std::string& sense_row) { return std::stoi(sense_row); }
int AntisensePosition(const std::string& row) { return std::stoi(row.substr(row.find('-') + 1)); }

SingleSequenceConditions Permissive(int length) { return test_support::EveryWindowPasses(length); }

TEST(PairSearch, ExampleTemplateWithSimple) {
  const SingleSequenceConditions c = ExampleConditions();
  const SearchRows rows = PairSearch(kExampleTemplate, c);
  ASSERT_EQ(rows.sense_rows.size(), 238u);
  ASSERT_EQ(rows.antisense_rows.size(), 238u);
  EXPECT_TRUE(rows.messages.empty());
  EXPECT_EQ(rows.sense_rows.front(), "1-AGCTGGCTCCATAACTTG");
  EXPECT_EQ(rows.antisense_rows.front(), "TAGAGCACAGCTGTGCTT-451");  // a segment of 468 bases
  EXPECT_EQ(rows.sense_rows, reference::PairSearch(kExampleTemplate, c, "2", "2").sense_rows);
  EXPECT_EQ(rows.antisense_rows,
            reference::PairSearch(kExampleTemplate, c, "2", "2").antisense_rows);

  // The candidates behind them: 42 sense windows from 1 to N - 450 + 1, 58
  // antisense windows from 450 on.
  const SearchRows sense = SenseOnlySearch(kExampleTemplate, c);
  const SearchRows antisense = AntisenseOnlySearch(kExampleTemplate, c);
  EXPECT_EQ(std::count_if(sense.sense_rows.begin(), sense.sense_rows.end(),
                          [](const std::string& r) { return Position(r) <= 1054 - 450 + 1; }),
            42);
  EXPECT_EQ(std::count_if(antisense.antisense_rows.begin(), antisense.antisense_rows.end(),
                          [](const std::string& r) { return AntisensePosition(r) >= 450; }),
            58);
}

TEST(PairSearch, FixedSegmentLength) {
  SingleSequenceConditions c = ExampleConditions();
  c.min_amplified = c.max_amplified = 468;
  const SearchRows rows = PairSearch(kExampleTemplate, c);
  ASSERT_FALSE(rows.sense_rows.empty());
  for (std::size_t i = 0; i < rows.sense_rows.size(); ++i)
    EXPECT_EQ(AntisensePosition(rows.antisense_rows[i]) + 18 - Position(rows.sense_rows[i]), 468);
}

// One side without candidates leaves the other side's candidates listed alone,
// which shows the window ranges of the pair search.
TEST(PairSearch, WindowRangesAndOneSidedOutcomes) {
  std::mt19937 rng(7);
  const std::string s = test_support::RandomSequence(rng, 200);
  SingleSequenceConditions c = Permissive(10);
  c.min_amplified = 50;
  c.max_amplified = 60;

  c.tm_antisense_tolerance = -1;  // no antisense candidate
  SearchRows rows = PairSearch(s, c);
  EXPECT_EQ(rows.messages, std::vector{SearchMessage::kNoAntisenseCandidate});
  ASSERT_EQ(rows.sense_rows.size(), 151u);  // 1 .. N - Lmin + 1
  EXPECT_EQ(rows.sense_rows.back(), "151-" + s.substr(150, 10));
  EXPECT_TRUE(rows.antisense_rows.empty());

  c.tm_antisense_tolerance = 1000;
  c.tm_sense_tolerance = -1;  // no sense candidate: antisense rows as everywhere else
  rows = PairSearch(s, c);
  EXPECT_EQ(rows.messages, std::vector{SearchMessage::kNoSenseCandidate});
  ASSERT_EQ(rows.antisense_rows.size(), 141u);  // Lmin .. N - lenAS, not the last window
  EXPECT_EQ(AntisensePosition(rows.antisense_rows.front()), 50);
  EXPECT_EQ(AntisensePosition(rows.antisense_rows.back()), 190);
  EXPECT_EQ(rows.antisense_rows.front(), SearchTextReverseComplement(s.substr(49, 10)) + "-50");

  c.tm_antisense_tolerance = -1;
  rows = PairSearch(s, c);
  EXPECT_EQ(rows.messages, (std::vector{SearchMessage::kNoSenseCandidate,
                                        SearchMessage::kNoAntisenseCandidate}));
  EXPECT_TRUE(rows.sense_rows.empty() && rows.antisense_rows.empty());

  c = Permissive(10);
  c.min_amplified = 60;  // crossed limits: candidates on both sides, no pair
  c.max_amplified = 50;
  rows = PairSearch(s, c);
  EXPECT_TRUE(rows.sense_rows.empty() && rows.antisense_rows.empty());
  EXPECT_EQ(rows.messages, std::vector{SearchMessage::kNoPairInRange});
}

TEST(PairSearch, WindowsShorterThanThePrimerAreNoCandidates) {
  std::mt19937 rng(11);
  const std::string s = test_support::RandomSequence(rng, 30);
  SingleSequenceConditions c = Permissive(10);
  c.max_amplified = 100;
  struct Row {
    int min_amplified;
    int last_sense;       // listed alone (no antisense candidate)
    int first_antisense;  // listed alone (no sense candidate); 0: none
    int last_antisense;
  } rows[] = {
      {5, 21, 5, 20},    // sense windows 22..26 run past the end
      {25, 6, 0, 0},     // the one antisense window, at 25, runs past the end
      {21, 10, 21, 21},  // the antisense window ending on the last base, tried at least once
      {-4, 21, 1, 20},   // no window before position 1
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.min_amplified);
    c.min_amplified = row.min_amplified;
    c.tm_sense_tolerance = 1000;
    c.tm_antisense_tolerance = -1;
    SearchRows result = PairSearch(s, c);
    ASSERT_FALSE(result.sense_rows.empty());
    EXPECT_EQ(Position(result.sense_rows.back()), row.last_sense);
    c.tm_sense_tolerance = -1;
    c.tm_antisense_tolerance = 1000;
    result = PairSearch(s, c);
    if (row.first_antisense == 0) {
      EXPECT_TRUE(result.antisense_rows.empty());
      continue;
    }
    ASSERT_FALSE(result.antisense_rows.empty());
    EXPECT_EQ(AntisensePosition(result.antisense_rows.front()), row.first_antisense);
    EXPECT_EQ(AntisensePosition(result.antisense_rows.back()), row.last_antisense);
  }
}

TEST(Searches, PrimerLengthNotPositiveIsRefused) {
  const std::string s = kExampleTemplate;
  struct Row {
    int sense, antisense;
    bool pair_refused, sense_refused, antisense_refused;
  } rows[] = {
      {0, 18, true, true, false},
      {18, 0, true, false, true},
      {-3, -3, true, true, true},
      {18, 18, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.sense << "/" << row.antisense);
    SingleSequenceConditions c = ExampleConditions();
    c.sense_length = row.sense;
    c.antisense_length = row.antisense;
    const SearchRows pair = PairSearch(s, c);
    const SearchRows sense = SenseOnlySearch(s, c);
    const SearchRows antisense = AntisenseOnlySearch(s, c);
    auto refused = [](const SearchRows& r, SearchMessage message) {
      return r.status == SearchStatus::kPrimerLengthNotPositive &&
             r.messages == std::vector{message} &&
             r.sense_rows.empty() && r.antisense_rows.empty();
    };
    EXPECT_EQ(refused(pair, SearchMessage::kEnterPrimerLengths), row.pair_refused);
    EXPECT_EQ(refused(sense, SearchMessage::kEnterPrimerAndProductLength), row.sense_refused);
    EXPECT_EQ(refused(antisense, SearchMessage::kEnterPrimerAndProductLength),
              row.antisense_refused);
  }
}

TEST(OneSidedSearches, WindowsAndMessages) {
  const std::string s = "ACGTTGCAAC";  // 10 bases
  SingleSequenceConditions c = Permissive(4);
  SearchRows rows = SenseOnlySearch(s, c);
  ASSERT_EQ(rows.sense_rows.size(), 6u);  // 1 .. N - 4
  EXPECT_EQ(rows.sense_rows.front(), "1-ACGT");
  EXPECT_EQ(rows.sense_rows.back(), "6-GCAA");
  rows = AntisenseOnlySearch(s, c);
  ASSERT_EQ(rows.antisense_rows.size(), 6u);
  EXPECT_EQ(rows.antisense_rows.back(), "TTGC-6");

  // The antisense-only search reads the sense tolerance, not the antisense one.
  c.tm_sense_tolerance = -1;
  EXPECT_EQ(AntisenseOnlySearch(s, c).messages,
            std::vector{SearchMessage::kNoAntisenseOnlyCandidate});
  EXPECT_EQ(SenseOnlySearch(s, c).messages, std::vector{SearchMessage::kNoSenseOnlyCandidate});
  c = Permissive(10);
  EXPECT_TRUE(SenseOnlySearch(s, c).sense_rows.empty());  // the whole template is not tried
}

TEST(Searches, ProgressInBoundedSteps) {
  std::mt19937 rng(3);
  const std::string s = test_support::RandomSequence(rng, 20000);
  SingleSequenceConditions c = ExampleConditions();
  std::vector<int> reported;
  const SearchRows rows =
      PairSearch(s, c, [&](int done, int total) {
        EXPECT_EQ(total, kSearchProgressTotal);
        reported.push_back(done);
      });
  ASSERT_FALSE(reported.empty());
  EXPECT_LE(reported.size(), 51u);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.back(), kSearchProgressTotal);
}

TEST(Searches, PairProgressLeavesTheCallersShareOfThePairs) {
  // Pairs are nearly all the work: each sense window pairs with a hundred
  // antisense windows. The caller's work per pair, as much as the search's own
  // (10 units) or three times it, is the share the bar keeps for it.
  std::mt19937 rng(22);
  const std::string s = test_support::RandomSequence(rng, 4000);
  SingleSequenceConditions c = Permissive(10);
  c.min_amplified = 100;
  c.max_amplified = 200;
  SingleSequenceConditions none = c;
  none.max_amplified = 50;  // no segment that short
  const struct {
    const char* name;
    const SingleSequenceConditions& conditions;
    RowWorkAfter after;
    int low, high;  // where the search leaves the bar
  } cases[] = {
      {"no work after", c, 0, kSearchProgressTotal, kSearchProgressTotal},
      {"as much after", c, 10, 500, 700},
      {"three times as much after", c, 30, 300, 500},
      {"no pair", none, 10, kSearchProgressTotal, kSearchProgressTotal},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    std::vector<int> reported;
    PairSearch(s, row.conditions, [&](int done, int) { reported.push_back(done); }, RowBudget::ForThisMachine(),
               row.after);
    ASSERT_GE(reported.size(), 2u);
    EXPECT_LE(reported.size(), 51u);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    // Only the search's end reaches the end of the bar.
    EXPECT_LT(reported[reported.size() - 2], kSearchProgressTotal);
    EXPECT_GE(reported.back(), row.low);
    EXPECT_LE(reported.back(), row.high);
  }
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// A spent budget stops the rows where it ran out: the rows found so far, in
// order, pairs in step, and the outcome's messages unchanged.
TEST(Searches, RowBudgetKeepsTheRowsFoundSoFar) {
  std::mt19937 rng(17);
  const std::string s = test_support::RandomSequence(rng, 300);
  const SingleSequenceConditions c = test_support::EveryWindowPasses(10, 20, 60);
  const std::string typed = s.substr(99, 10);
  struct Search {
    const char* name;
    std::function<SearchRows(RowBudget)> run;
    bool pairs;
  } searches[] = {
      {"pair", [&](RowBudget b) { return PairSearch(s, c, {}, b); }, true},
      {"sense only", [&](RowBudget b) { return SenseOnlySearch(s, c, {}, b); }, false},
      {"antisense only", [&](RowBudget b) { return AntisenseOnlySearch(s, c, {}, b); }, false},
      {"given primer",
       [&](RowBudget b) -> SearchRows { return GivenPrimerSearch(s, typed, c, {}, b); }, true},
  };
  for (const Search& search : searches) {
    SCOPED_TRACE(search.name);
    const SearchRows full = search.run(RowBudget(std::uint64_t{1} << 30));
    EXPECT_FALSE(full.budget_spent);
    const std::size_t full_rows = full.sense_rows.size() + full.antisense_rows.size();
    ASSERT_GT(full_rows, 30u);
    for (const std::uint64_t bytes : {std::uint64_t{0}, RowBudget::RowCost(16),
                                      10 * RowBudget::RowCost(16), 30 * RowBudget::RowCost(16)}) {
      SCOPED_TRACE(bytes);
      const SearchRows cut = search.run(RowBudget(bytes));
      EXPECT_TRUE(cut.budget_spent);
      EXPECT_LT(cut.sense_rows.size() + cut.antisense_rows.size(), full_rows);
      EXPECT_TRUE(IsPrefix(cut.sense_rows, full.sense_rows));
      EXPECT_TRUE(IsPrefix(cut.antisense_rows, full.antisense_rows));
      if (search.pairs) {
        EXPECT_EQ(cut.sense_rows.size(), cut.antisense_rows.size());
      }
      EXPECT_EQ(cut.messages, full.messages);
    }
  }
}

// 10 kb with amplified lengths 1 .. 10000 asks for about 50 million pairs; a
// small budget stops the pairing after a few thousand, not after building them.
TEST(Searches, HugePairRequestStopsAtItsBudget) {
  std::mt19937 rng(23);
  const std::string s = test_support::RandomSequence(rng, 10000);
  const SearchRows rows =
      PairSearch(s, test_support::EveryWindowPasses(20, 1, 10000), {}, RowBudget(1 << 20));
  EXPECT_TRUE(rows.budget_spent);
  EXPECT_GT(rows.sense_rows.size(), 1000u);
  EXPECT_LT(rows.sense_rows.size(), 20000u);
  EXPECT_EQ(rows.sense_rows.size(), rows.antisense_rows.size());
  EXPECT_TRUE(rows.messages.empty());
}

TEST(Searches, SameRowsAsReferenceOnRandomCases) {
  std::mt19937 rng(20240517);
  int with_pairs = 0;
  int with_sense = 0;
  int with_antisense = 0;
  for (int round = 0; round < 3000; ++round) {
    const int primer_length = std::uniform_int_distribution<int>(1, 24)(rng);
    const std::string s = test_support::RandomTemplate(rng, primer_length);
    const test_support::RandomCase rc =
        test_support::RandomConditions(rng, s, primer_length, /*single_product=*/true);
    const SingleSequenceConditions& c = rc.conditions;
    SCOPED_TRACE(::testing::Message() << "round " << round << " template " << s);

    const SearchRows pair = PairSearch(s, c);
    const SearchRows ref_pair = reference::PairSearch(s, c, rc.repeat_text, rc.dint_text);
    ASSERT_EQ(pair.sense_rows, ref_pair.sense_rows);
    ASSERT_EQ(pair.antisense_rows, ref_pair.antisense_rows);
    ASSERT_EQ(pair.messages, ref_pair.messages);

    const SearchRows sense = SenseOnlySearch(s, c);
    const SearchRows ref_sense = reference::SenseOnlySearch(s, c, rc.repeat_text, rc.dint_text);
    ASSERT_EQ(sense.sense_rows, ref_sense.sense_rows);
    ASSERT_EQ(sense.messages, ref_sense.messages);

    const SearchRows antisense = AntisenseOnlySearch(s, c);
    const SearchRows ref_antisense =
        reference::AntisenseOnlySearch(s, c, rc.repeat_text, rc.dint_text);
    ASSERT_EQ(antisense.antisense_rows, ref_antisense.antisense_rows);
    ASSERT_EQ(antisense.messages, ref_antisense.messages);

    with_pairs += pair.messages.empty();
    with_sense += !sense.sense_rows.empty();
    with_antisense += !antisense.antisense_rows.empty();
  }
  // The cases reach every kind of row, not only the messages.
  EXPECT_GT(with_pairs, 450);
  EXPECT_GT(with_sense, 900);
  EXPECT_GT(with_antisense, 600);
}

}  // namespace
}  // namespace quenvar::singlesequence
