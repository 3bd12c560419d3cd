// Multi-sequence window tests: the searches under an address-space limit
// (ulimit -v), run in a child process with a budget far above the limit, so
// that only a failed allocation can stop them. Each must end as a spent budget
// ends it: the rows found so far, lists in step, and never the process.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "multisequence/identical_unique_search.h"
#include "multisequence/length_polymorphism_search.h"
#include "random_sequences.h"
#include "support/address_limited_child.h"

namespace quenvar {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

SearchConditions Permissive(int length) {
  SearchConditions c = testing::DefaultConditions();
  c.length = length;
  c.gc_range = 100;
  c.tm_range = 1000;
  c.mono_limit = 100;
  c.dint_limit = 100;
  return c;
}

TEST(SearchesUnderAnAddressLimit, AnAllocationThatFailsEndsEverySearchAsTheBudgetDoes) {
  if (!testing::kAddressLimitsWork) GTEST_SKIP() << "no address limit under the address sanitizer";
  std::mt19937_64 rng(41);
  const RowBudget unlimited(std::uint64_t{1} << 62);
  // 64 copies of 20 kb: 1.3 million lines of 64 occurrences each, gigabytes.
  const std::string copy = testing::RandomBases(rng, 20000);
  std::string copies;
  for (int k = 0; k < 64; ++k) copies += "S" + std::to_string(k) + ">" + copy + "<";
  // Every window on each side of an insertion pairs with every window on the
  // other side: over a hundred million rows.
  const std::string left = testing::RandomBases(rng, 8000);
  const std::string right = testing::RandomBases(rng, 8000);
  const std::string insertion = "A>" + left + right + "<\nB>" + left + "T" + right + "<";
  const struct {
    const char* name;
    std::function<std::string()> run;
  } cases[] = {
      {"identical/unique",
       [&] {
         const IdenticalUniqueResult r = FindIdenticalUniquePrimers(copies, 64, Permissive(20), {}, unlimited);
         return "spent=" + std::to_string(r.budget_spent) + " status=" + std::to_string(static_cast<int>(r.status)) +
                " rows=" + std::to_string(r.same.Size() + r.different.Size());
       }},
      {"length polymorphism",
       [&] {
         const LengthPolymorphismResult r = FindLengthPolymorphismPrimers(insertion, {"A", "B"}, Permissive(24), {}, unlimited);
         const bool in_step = r.sense.Size() == r.antisense.Size() && r.sense.Size() == r.sequences.Size();
         return "spent=" + std::to_string(r.budget_spent) + " status=" + std::to_string(static_cast<int>(r.status)) +
                " in_step=" + std::to_string(in_step) + " rows=" + std::to_string(r.sense.Size());
       }},
  };
  const std::string ok = "status=" + std::to_string(static_cast<int>(SearchStatus::kOk));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ChildOutcome child = testing::RunWithAddressRoom(256 * kMiB, c.run);
    ASSERT_TRUE(child.exited) << "the child was killed by signal " << child.signal;
    ASSERT_EQ(child.exit_code, 0) << child.report;
    EXPECT_EQ(child.report.rfind("spent=1 " + ok, 0), 0u) << child.report;
    EXPECT_EQ(child.report.find("in_step=0"), std::string::npos) << child.report;
    EXPECT_EQ(child.report.find("rows=0"), std::string::npos) << child.report;
  }
}

}  // namespace
}  // namespace quenvar
