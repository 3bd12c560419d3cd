// Tests of the searches' progress steps: a plan that changes as a search learns
// its work moves the bar forward only, and only the end of the search fills it.
#include "toolkit/progress_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quenvar {
namespace {

TEST(ProgressSteps, ThePlanChangesWithoutTheBarGoingBackOrStopping) {
  struct Op {
    enum { kAdvance, kReplan, kFinish } kind;
    std::uint64_t work;
  };
  const struct {
    const char* name;
    std::uint64_t planned;
    std::vector<Op> ops;
    int last;  // the last step reported
    int steps = 100, bar = 100;
  } cases[] = {
      {"as planned", 100, {{Op::kAdvance, 50}}, 50},
      {"the end only at the finish", 100, {{Op::kAdvance, 100}}, 99},
      {"past the plan", 100, {{Op::kAdvance, 250}}, 99},
      {"finished", 100, {{Op::kAdvance, 30}, {Op::kFinish, 0}}, 100},
      // 50 % shown, 900 more found: the rest of the bar spreads over them.
      {"more work found", 100, {{Op::kAdvance, 50}, {Op::kReplan, 900}, {Op::kAdvance, 450}}, 75},
      // 10 % shown, but only 100 left of 200: the bar catches up with the truth.
      {"less work found", 1000, {{Op::kAdvance, 100}, {Op::kReplan, 100}, {Op::kAdvance, 50}}, 75},
      // The caller's work after the search keeps its share of the bar.
      {"work left to the caller", 100, {{Op::kAdvance, 40}, {Op::kFinish, 40}}, 50},
      {"fifty steps of a bar to 1000", 100, {{Op::kAdvance, 37}}, 360, 50, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> steps;
    const ProgressSteps::Callback record = [&](int done, int total) {
      EXPECT_EQ(total, c.bar);
      steps.push_back(done);
    };
    ProgressSteps progress(record, c.planned, c.steps, c.bar);
    for (const Op& op : c.ops) {
      if (op.kind == Op::kAdvance) progress.Advance(op.work);
      if (op.kind == Op::kReplan) progress.Replan(op.work);
      if (op.kind == Op::kFinish) progress.Finish(op.work);
    }
    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i - 1], steps[i]);
    EXPECT_EQ(steps.back(), c.last);
  }
}

}  // namespace
}  // namespace quenvar
