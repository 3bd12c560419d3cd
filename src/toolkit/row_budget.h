// Sequence toolkit: the memory a search may fill with result rows. Typed
// conditions can ask for more rows than any machine holds; a search stops
// adding rows when its budget is spent, keeps those found, and says so.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace quenvar {

class RowBudget {
 public:
  // Half of the memory this process may use (the physical memory, or a lower
  // container limit), less what it already holds.
  static RowBudget ForThisMachine();
  // A budget of `bytes`, for tests and for callers that know better.
  explicit RowBudget(std::uint64_t bytes) : left_(bytes) {}

  // Charges one row of `text_size` characters, kept as a string in a list.
  // False, and nothing charged, once the row no longer fits: the search then
  // stops adding rows and reports Spent().
  bool Take(std::size_t text_size) {
    const std::uint64_t cost = RowCost(text_size);
    if (spent_ || cost > left_) {
      spent_ = true;
      return false;
    }
    left_ -= cost;
    return true;
  }
  // Rows of parallel lists count once each: call Take per list.
  bool Spent() const { return spent_; }

  // A row's text, its string object and the list's slot for it.
  static std::uint64_t RowCost(std::size_t text_size) {
    return sizeof(std::string) + text_size + 1 + sizeof(void*);
  }

 private:
  std::uint64_t left_;
  bool spent_ = false;
};

// "The search stopped at N rows; narrow the conditions to see every row.", in
// the window's language.
std::string RowBudgetMessage(std::uint64_t rows, bool spanish);

}  // namespace quenvar
