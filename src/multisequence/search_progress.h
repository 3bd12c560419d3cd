// Multi-sequence searches (internal): turns fine-grained work counts into a bounded
// number of progress calls.
#pragma once
#include <algorithm>
#include <cstdint>

#include "multisequence/primer_conditions.h"

namespace quenvar::detail {

// Reports the share of the planned work done, in steps of 1/kSteps, so a search of
// any size calls back at most kSteps + 1 times. A search that learns how much work
// is left as it goes replans: the share already shown stays and the rest of the
// bar spreads over the new estimate, so the steps never go back and never wait.
class ProgressSteps {
 public:
  static constexpr int kSteps = 100;

  ProgressSteps(const SearchProgress& callback, std::uint64_t total_work)
      : callback_(callback), total_(std::max<std::uint64_t>(total_work, 1)) {
    if (callback_) callback_(0, kSteps);
  }

  void Advance(std::uint64_t work) {
    done_ += work;
    Report();
  }

  // From now on `work_left` units remain. A bar behind the new estimate catches up
  // with it; one ahead of it stays where it is and slows down.
  void Replan(std::uint64_t work_left) {
    const double shown = Share();
    total_ = done_ + std::max<std::uint64_t>(work_left, 1);
    base_ = std::max(shown, static_cast<double>(done_) / static_cast<double>(total_));
    base_done_ = done_;
  }

  // The search's own work is done; `work_after` units (its caller's) remain,
  // which the caller shows from the last step on.
  void Finish(std::uint64_t work_after = 0) {
    if (work_after == 0) {
      if (callback_ && reported_ < kSteps) callback_(reported_ = kSteps, kSteps);
      return;
    }
    Replan(work_after);
    Report();
  }

 private:
  double Share() const {
    const double ahead = static_cast<double>(done_ - base_done_) / static_cast<double>(total_ - base_done_);
    return std::min(1.0, base_ + (1.0 - base_) * ahead);
  }

  void Report() {
    if (!callback_) return;
    // Only Finish shows the end: an estimate short of the truth holds the bar one step before it.
    const int step = std::min(static_cast<int>(Share() * kSteps), kSteps - 1);
    if (step > reported_) {
      reported_ = step;
      callback_(step, kSteps);
    }
  }

  const SearchProgress& callback_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  double base_ = 0;               // the share shown when the plan was last made
  std::uint64_t base_done_ = 0;   // the work done then
  int reported_ = 0;
};

}  // namespace quenvar::detail
