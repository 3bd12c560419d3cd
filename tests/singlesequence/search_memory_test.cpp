// Single-sequence window tests: the searches under an address-space limit
// (ulimit -v), run in a child process. The row budget must stop a huge pair
// search before memory runs out, and an allocation that fails all the same
// must end the search as the budget does, never the process.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>

#include "random_cases.h"
#include "singlesequence/given_primer_search.h"
#include "singlesequence/pair_search.h"
#include "support/address_limited_child.h"

namespace quenvar::singlesequence {
namespace {

using quenvar::testing::ChildOutcome;
using quenvar::testing::RunWithAddressRoom;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// What the parent checks of a child's search: the rows are well formed and
// the search says it stopped.
std::string Summary(const SearchRows& rows, bool pairs) {
  const bool in_step = !pairs || rows.sense_rows.size() == rows.antisense_rows.size();
  return "spent=" + std::to_string(rows.budget_spent) + " in_step=" + std::to_string(in_step) +
         " rows=" + std::to_string(rows.sense_rows.size() + rows.antisense_rows.size());
}

std::size_t RowsIn(const std::string& summary) { return std::stoul(summary.substr(summary.find("rows=") + 5)); }

void ExpectStoppedWithRows(const ChildOutcome& child) {
  ASSERT_TRUE(child.exited) << "the child was killed by signal " << child.signal;
  ASSERT_EQ(child.exit_code, 0) << child.report;
  EXPECT_EQ(child.report.substr(0, child.report.find(" rows=")), "spent=1 in_step=1");
  EXPECT_GT(RowsIn(child.report), 0u) << child.report;
}

// The case of the report: 10 kb, amplified lengths 1 .. 10,000, about 50
// million pairs, in 512 MiB of address space.
TEST(SearchesUnderAnAddressLimit, TheBudgetStopsAHugePairSearchBeforeMemoryRunsOut) {
  if (!quenvar::testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  std::mt19937 rng(23);
  const std::string s = test_support::RandomSequence(rng, 10000);
  const SingleSequenceConditions c = test_support::EveryWindowPasses(20, 1, 10000);
  const ChildOutcome child = RunWithAddressRoom(512 * kMiB, [&] {
    const RowBudget budget = RowBudget::ForThisMachine();
    const SearchRows rows = PairSearch(s, c, {}, budget);
    // Charging what was listed must leave less than one more pair: the budget
    // stopped the search, not a failed allocation.
    RowBudget left = budget;
    std::set<std::string> cached;
    for (std::size_t i = 0; i < rows.sense_rows.size(); ++i) {
      if (cached.insert(rows.antisense_rows[i]).second) left.Take(rows.antisense_rows[i].size());
      left.Take(rows.sense_rows[i].size());
      left.Take(rows.antisense_rows[i].size());
    }
    const bool charged = !left.Spent();
    const bool full = !left.Take(3 * RowBudget::RowCost(30));
    return Summary(rows, true) + " charged=" + std::to_string(charged) + " full=" + std::to_string(full);
  });
  ExpectStoppedWithRows(child);
  EXPECT_NE(child.report.find("charged=1 full=1"), std::string::npos) << child.report;
}

// With a budget far above the limit only the allocations can stop a search:
// each ends with the rows found so far, pairs in step, and the note.
TEST(SearchesUnderAnAddressLimit, AnAllocationThatFailsEndsEverySearchAsTheBudgetDoes) {
  if (!quenvar::testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  std::mt19937 rng(29);
  const std::string pair_template = test_support::RandomSequence(rng, 10000);
  // The one-sided and given-primer searches list a row per window at most:
  // only a long template fills a small room.
  const std::string long_template = test_support::RandomSequence(rng, 3'000'000);
  const SingleSequenceConditions pairs = test_support::EveryWindowPasses(20, 1, 10000);
  const SingleSequenceConditions windows = test_support::EveryWindowPasses(20, 20, 2'900'000);
  const std::string typed = long_template.substr(0, 20);
  const RowBudget unlimited(std::uint64_t{1} << 62);
  const struct {
    const char* name;
    std::uint64_t room;
    bool pairs;
    std::function<SearchRows()> run;
  } cases[] = {
      {"pair", 256 * kMiB, true, [&] { return PairSearch(pair_template, pairs, {}, unlimited); }},
      {"sense only", 192 * kMiB, false, [&] { return SenseOnlySearch(long_template, windows, {}, unlimited); }},
      {"antisense only", 192 * kMiB, false,
       [&] { return AntisenseOnlySearch(long_template, windows, {}, unlimited); }},
      {"given primer", 96 * kMiB, true,
       [&]() -> SearchRows { return GivenPrimerSearch(long_template, typed, windows, {}, unlimited); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStoppedWithRows(RunWithAddressRoom(c.room, [&] { return Summary(c.run(), c.pairs); }));
  }
}

}  // namespace
}  // namespace quenvar::singlesequence
