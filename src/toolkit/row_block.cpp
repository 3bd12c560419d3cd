// Sequence toolkit: the compact row store.
#include "toolkit/row_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace quenvar {
namespace {

// realloc rather than new[]: glibc serves a large buffer from its own mapping
// and grows it with mremap, so a block of gigabytes never exists twice.
template <typename T>
void Resize(T*& buffer, std::size_t& capacity, std::size_t wanted) {
  // realloc with size 0 differs between implementations, so an empty buffer is freed explicitly
  // and becomes null.
  if (wanted == 0) {
    std::free(buffer);
    buffer = nullptr;
    capacity = 0;
    return;
  }
  // On failure realloc leaves the old buffer valid; buffer and capacity are therefore assigned
  // only after the check.
  void* grown = std::realloc(buffer, wanted * sizeof(T));
  if (grown == nullptr) throw std::bad_alloc();
  buffer = static_cast<T*>(grown);
  capacity = wanted;
}

template <typename T>
void Grow(T*& buffer, std::size_t& capacity, std::size_t needed) {
  if (needed <= capacity) return;
  // Growing by at least half keeps the number of reallocations low over many appends: a full
  // capacity of 64 that needs 65 becomes 96.
  Resize(buffer, capacity, std::max({needed, capacity + capacity / 2, std::size_t{64}}));
}

}  // namespace

RowBlock::~RowBlock() {
  std::free(text_);
  std::free(ends_);
}

// Move construction, move assignment and Clear all rest on this exchange, so every data member has
// to appear here.
void RowBlock::Swap(RowBlock& other) noexcept {
  std::swap(text_, other.text_);
  std::swap(used_, other.used_);
  std::swap(capacity_, other.capacity_);
  std::swap(ends_, other.ends_);
  std::swap(ends_capacity_, other.ends_capacity_);
  std::swap(width_, other.width_);
  std::swap(rows_, other.rows_);
  std::swap(rows_reserved_, other.rows_reserved_);
  std::swap(widest_, other.widest_);
}

void RowBlock::KeepEnds() {
  // One entry more than there are rows, because row k also needs the end at k + 1. Earlier
  // reserved room is honoured now that the offsets exist.
  Grow(ends_, ends_capacity_, std::max(rows_, rows_reserved_) + 1);
  // Three rows of width 20 give 0, 20, 40, 60, so every row reads the same as before.
  for (std::size_t k = 0; k <= rows_; ++k) ends_[k] = k * width_;
}

void RowBlock::Append(std::string_view row) {
  // The first row sets the shared width. A block emptied by Truncate may still hold offsets and
  // then goes on using them.
  if (rows_ == 0 && ends_ == nullptr) {
    width_ = row.size();
  } else if (ends_ == nullptr && row.size() != width_) {
    KeepEnds();
  }
  // Both buffers grow before anything changes: a failed allocation leaves the
  // block as it was.
  if (ends_ != nullptr) Grow(ends_, ends_capacity_, rows_ + 2);
  if (used_ + row.size() > capacity_) {
    // A row of this very block moves with the buffer.
    const std::less<const char*> before;
    // std::less orders unrelated pointers too, which a plain < does not guarantee.
    const bool own = text_ != nullptr && !before(row.data(), text_) && before(row.data(), text_ + used_);
    const std::size_t offset = own ? static_cast<std::size_t>(row.data() - text_) : 0;
    Grow(text_, capacity_, used_ + row.size());
    if (own) row = std::string_view(text_ + offset, row.size());
  }
  // An empty view may carry a null pointer, which memcpy must not receive even for zero bytes.
  if (!row.empty()) std::memcpy(text_ + used_, row.data(), row.size());
  used_ += row.size();
  if (ends_ != nullptr) ends_[rows_ + 1] = used_;
  ++rows_;
  widest_ = std::max(widest_, row.size());
}

void RowBlock::Truncate(std::size_t rows) {
  if (rows >= rows_) return;
  rows_ = rows;
  // With ends 0, 3, 5, 9, keeping two rows leaves 5 characters in use. The buffers keep their
  // capacity.
  used_ = ends_ != nullptr ? static_cast<std::size_t>(ends_[rows]) : rows * width_;
  widest_ = 0;
  // The widest row may be among those dropped, so the kept ones are measured again.
  for (std::size_t k = 0; k < rows_; ++k) widest_ = std::max(widest_, (*this)[k].size());
}

void RowBlock::Reserve(std::size_t rows, std::size_t characters) {
  if (characters > capacity_) Resize(text_, capacity_, characters);
  // Remembered even while no offsets exist, so that KeepEnds can allocate for the full number
  // later.
  rows_reserved_ = std::max(rows_reserved_, rows);
  if (ends_ != nullptr && rows + 1 > ends_capacity_) Resize(ends_, ends_capacity_, rows + 1);
}

void RowBlock::ShrinkToFit() {
  if (capacity_ > used_) Resize(text_, capacity_, used_);
  if (ends_ != nullptr && ends_capacity_ > rows_ + 1) Resize(ends_, ends_capacity_, rows_ + 1);
  rows_reserved_ = rows_;
}

bool operator==(const RowBlock& a, const RowBlock& b) {
  // The size test comes first because this form of std::equal reads as many rows from b as a has.
  return a.Size() == b.Size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace quenvar
