// Test support: a search's progress bar and result lists as each repaint during
// the search shows them, and the check that the bar runs once, forward, to its
// end while the lists fill.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/stdctrls.h"

namespace quenvar::testing {

class SearchBarMoments {
 public:
  // Records at every keep-alive call of `ws` while this lives.
  SearchBarMoments(headless::HeadlessWidgetset& ws, const TProgressBar* bar, const TListBox* first_list,
                   const TListBox* last_list)
      : ws_(ws), bar_(bar), first_(first_list), last_(last_list) {
    ws_.on_keep_alive = [this] {
      seen_.push_back({bar_->Position(), bar_->Visible(), first_->Count(), last_->Count()});
    };
  }
  ~SearchBarMoments() { ws_.on_keep_alive = nullptr; }
  SearchBarMoments(const SearchBarMoments&) = delete;
  SearchBarMoments& operator=(const SearchBarMoments&) = delete;

  void Clear() { seen_.clear(); }

  // After the search: the bar rose from its start, never stood at its end while
  // work remained, the lists filled with a visible way to go, the last repaint
  // showed them full, and the bar ended full and hidden.
  void ExpectTheBarRanOnce() const {
    const int max = bar_->Max();
    ASSERT_GT(seen_.size(), 10u);
    EXPECT_LE(seen_.front().position, bar_->Min() + 10 + max / 10);
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(seen_[i].shown);
      EXPECT_LT(seen_[i].position, max);
      if (i > 0) EXPECT_GE(seen_[i].position, seen_[i - 1].position);
    }
    const auto filling = std::find_if(seen_.begin(), seen_.end(), [](const Moment& m) { return m.first_rows > 0; });
    ASSERT_NE(filling, seen_.end());
    EXPECT_LT(filling->position, max * 9 / 10);
    EXPECT_EQ(seen_.back().last_rows, last_->Count());
    EXPECT_EQ(bar_->Position(), max);
    EXPECT_FALSE(bar_->Visible());
  }

 private:
  struct Moment {
    int position;
    bool shown;
    int first_rows, last_rows;
  };
  headless::HeadlessWidgetset& ws_;
  const TProgressBar* bar_;
  const TListBox* first_;
  const TListBox* last_;
  std::vector<Moment> seen_;
};

}  // namespace quenvar::testing
