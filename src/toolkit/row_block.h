// Sequence toolkit: a compact store of text rows, one character buffer and the
// rows' ends. A search's tens of millions of short rows cost their characters
// and one offset each, instead of a string object and a heap block per row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace quenvar {

class RowBlock {
 public:
  // What one row costs beyond its characters, at most (rows of one width cost
  // nothing more).
  static constexpr std::size_t kRowOverhead = sizeof(std::uint64_t);

  RowBlock() = default;
  RowBlock(RowBlock&& other) noexcept { Swap(other); }
  RowBlock& operator=(RowBlock&& other) noexcept {
    RowBlock gone(std::move(other));
    Swap(gone);
    return *this;
  }
  // A copy of tens of millions of rows is never wanted by accident.
  RowBlock(const RowBlock&) = delete;
  RowBlock& operator=(const RowBlock&) = delete;
  ~RowBlock();

  std::size_t Size() const { return rows_; }
  bool Empty() const { return rows_ == 0; }
  // Characters of every row together, and of the longest row.
  std::size_t Characters() const { return used_; }
  std::size_t WidestRow() const { return widest_; }

  // The view lasts until the next change of the block.
  std::string_view operator[](std::size_t index) const {
    if (ends_ == nullptr) return {text_ + index * width_, width_};
    const std::uint64_t begin = ends_[index];
    return {text_ + begin, static_cast<std::size_t>(ends_[index + 1] - begin)};
  }

  // A failed allocation raises std::bad_alloc and leaves the block as it was.
  void Append(std::string_view row);
  // Keeps the first `rows` rows (all when there are fewer).
  void Truncate(std::size_t rows);
  // Room for `rows` rows of `characters` characters in all; rows past it still fit.
  void Reserve(std::size_t rows, std::size_t characters);
  // Gives back the room reserved beyond the rows held.
  void ShrinkToFit();
  // Holds no row and no room.
  void Clear() { *this = RowBlock(); }

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const RowBlock* block, std::size_t index) : block_(block), index_(index) {}
    std::string_view operator*() const { return (*block_)[index_]; }
    std::string_view operator[](difference_type n) const { return (*block_)[index_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { ++index_; return *this; }
    const_iterator operator++(int) { const_iterator was = *this; ++index_; return was; }
    const_iterator& operator--() { --index_; return *this; }
    const_iterator operator--(int) { const_iterator was = *this; --index_; return was; }
    const_iterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
    const_iterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

   private:
    const RowBlock* block_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, rows_}; }

  // Row by row, whatever the layout.
  friend bool operator==(const RowBlock& a, const RowBlock& b);

 private:
  void Swap(RowBlock& other) noexcept;
  // Rows stop sharing one width: every row gets its end.
  void KeepEnds();

  // Both buffers grow with realloc: a large block then grows by remapping its
  // pages, neither copied nor held twice.
  char* text_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  // Row i is [ends_[i], ends_[i + 1]); absent while every row has width_
  // characters, as the rows of a primer list do.
  std::uint64_t* ends_ = nullptr;
  std::size_t ends_capacity_ = 0;
  std::size_t width_ = 0;
  std::size_t rows_ = 0;
  std::size_t rows_reserved_ = 0;
  std::size_t widest_ = 0;
};

}  // namespace quenvar
