// Sequence toolkit: a long search's progress, from fine-grained work counts to a
// bounded number of progress calls.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace quenvar {

// Searches plan their progress in work units, each about the time of examining one
// base for the primer windows. A caller that still works on the rows after the
// search (filling its lists) tells the cost of that per row, in these units: the
// search then stops its progress short of the end by that share of the work.
using RowWorkAfter = std::uint32_t;

// Reports the share of the planned work done as `steps` even steps of a bar that
// runs to `reported_total`, so a search of any size calls back at most steps + 1
// times. A search that learns how much work is left as it goes replans: the bar
// never goes back; one behind the new estimate catches up with it, one ahead of it
// stays where it is and slows down. Only Finish fills the bar.
class ProgressSteps {
 public:
  using Callback = std::function<void(int done, int total)>;

  ProgressSteps(Callback callback, std::uint64_t total_work, int steps = 100, int reported_total = 100)
      : callback_(std::move(callback)), steps_(steps), reported_total_(reported_total),
        total_(std::max<std::uint64_t>(total_work, 1)) {
    if (callback_) callback_(0, reported_total_);
    PlanNextStep();
  }

  void Advance(std::uint64_t work) {
    done_ += work;
    if (done_ >= next_) Report();
  }

  // From now on `work_left` units remain.
  void Replan(std::uint64_t work_left) {
    const double shown = Share();
    total_ = done_ + std::max<std::uint64_t>(work_left, 1);
    base_ = std::max(shown, static_cast<double>(done_) / static_cast<double>(total_));
    base_done_ = done_;
    Report();
  }

  // The search's own work is done; `work_after` units (its caller's) remain,
  // which the caller shows from the last step on.
  void Finish(std::uint64_t work_after = 0) {
    if (work_after > 0) {
      Replan(work_after);
    } else if (step_ < steps_) {
      step_ = steps_;
      next_ = UINT64_MAX;
      if (callback_) callback_(reported_total_, reported_total_);
    }
  }

 private:
  double Share() const {
    const double ahead = static_cast<double>(done_ - base_done_) / static_cast<double>(total_ - base_done_);
    return std::min(1.0, base_ + (1.0 - base_) * ahead);
  }

  void Report() {
    // An estimate short of the truth holds the bar one step before the end.
    const int step = std::min(static_cast<int>(Share() * steps_), steps_ - 1);
    if (step > step_) {
      step_ = step;
      if (callback_) callback_(static_cast<int>(static_cast<long long>(reported_total_) * step_ / steps_), reported_total_);
    }
    PlanNextStep();
  }

  // The work at which the next step is due.
  void PlanNextStep() {
    if (step_ + 1 >= steps_) {
      next_ = UINT64_MAX;
      return;
    }
    const double share = static_cast<double>(step_ + 1) / steps_;
    const double ahead = base_ >= 1.0 ? 0.0 : (share - base_) / (1.0 - base_);
    next_ = base_done_ + static_cast<std::uint64_t>(std::ceil(std::max(0.0, ahead) * static_cast<double>(total_ - base_done_)));
    next_ = std::max(next_, done_ + 1);
  }

  // A copy: a lambda given where a callback is expected lives only as long as the call.
  Callback callback_;
  int steps_;
  int reported_total_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  double base_ = 0;              // the share shown when the plan was last made
  std::uint64_t base_done_ = 0;  // the work done then
  std::uint64_t next_ = 0;
  int step_ = 0;
};

}  // namespace quenvar
