// Multi-sequence searches (internal): turns fine-grained work counts into a bounded
// number of progress calls.
#pragma once
#include <cstdint>

#include "multisequence/primer_conditions.h"

namespace quenvar::detail {

// Reports done/total in steps of 1/kSteps, so a search of any size calls back at
// most kSteps + 1 times.
class ProgressSteps {
 public:
  static constexpr int kSteps = 100;

  ProgressSteps(const SearchProgress& callback, std::uint64_t total_work)
      : callback_(callback), total_(total_work == 0 ? 1 : total_work) {
    if (callback_) callback_(0, kSteps);
  }

  void Advance(std::uint64_t work) {
    done_ += work;
    if (!callback_) return;
    const std::uint64_t capped = done_ < total_ ? done_ : total_;
    const int step = static_cast<int>(capped * kSteps / total_);
    if (step > reported_) {
      reported_ = step;
      callback_(step, kSteps);
    }
  }

  void Finish() { Advance(total_); }

 private:
  const SearchProgress& callback_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  int reported_ = 0;
};

}  // namespace quenvar::detail
