// Sequence toolkit: the memory a search may fill with result rows. Typed
// conditions can ask for more rows than any machine holds; a search stops
// adding rows when its budget is spent, keeps those found, and says so.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "toolkit/row_block.h"

namespace quenvar {

class RowBudget {
 public:
  // Half of the room this process has under the lowest of its limits (the
  // machine's memory, its cgroups, its rlimits), see MemoryRoom.
  static RowBudget ForThisMachine();
  // A budget of `bytes`, for tests and for callers that know better.
  explicit RowBudget(std::uint64_t bytes) : left_(bytes) {}

  // Charges one row of `text_size` characters, kept as a string in a list.
  // False, and nothing charged, once the row no longer fits: the search then
  // stops adding rows and reports Spent().
  bool Take(std::size_t text_size) { return Charge(RowCost(text_size)); }
  // The same for a row kept in a RowBlock, which costs far less.
  bool TakeBlockRow(std::size_t text_size) { return Charge(BlockRowCost(text_size)); }
  // Rows of parallel lists count once each: call Take per list.
  bool Spent() const { return spent_; }
  // The bytes still free, for a search that plans how far its rows can go.
  std::uint64_t Left() const { return left_; }

  // A row's text, its string object and the list's slot for it.
  static std::uint64_t RowCost(std::size_t text_size) {
    return sizeof(std::string) + text_size + 1 + sizeof(void*);
  }
  // A row's characters and its end in the block.
  static std::uint64_t BlockRowCost(std::size_t text_size) { return text_size + RowBlock::kRowOverhead; }

 private:
  bool Charge(std::uint64_t cost) {
    if (spent_ || cost > left_) {
      spent_ = true;
      return false;
    }
    left_ -= cost;
    return true;
  }

  std::uint64_t left_;
  bool spent_ = false;
};

// Runs the part of a search that fills its result. An allocation that fails
// inside it ends the search as a spent budget does: the rows it added so far
// stay (the caller keeps parallel lists in step) and the answer is true. The
// budget leaves room for the rows' true cost, so this happens only when memory
// runs out under it all the same (another program took it, a limit that
// could not be read).
template <typename Search>
bool RanOutOfMemory(Search&& search) {
  try {
    search();
    return false;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

// The most rows one list holds: a list counts its rows in an int. A search
// stops there as it does when its budget is spent.
inline constexpr std::size_t kMaxListRows = INT_MAX;

// "The search stopped at N rows; narrow the conditions to see every row.", in
// the window's language.
std::string RowBudgetMessage(std::uint64_t rows, bool spanish);

}  // namespace quenvar
