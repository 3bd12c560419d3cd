// Multi-sequence searches (internal): windows of up to 32 bases packed 2 bits a base,
// rolled along a sequence, and a stable radix sort on the packed keys, for the
// searches that group windows by text.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenvar::detail {

// Windows of up to 32 bases of A, C, G, T pack exactly into 64 bits.
constexpr int kMaxPackedLength = 32;

inline int BaseCode(char c) {
  switch (c) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
  }
}

// The key of the window ending at the last character pushed; Packed() tells whether
// that window holds only A, C, G, T (a window with any other character, or longer
// than 32, has no exact key and is grouped by its text).
class WindowRoller {
 public:
  explicit WindowRoller(std::size_t length)
      : length_(length),
        mask_(length >= kMaxPackedLength ? ~std::uint64_t{0} : (std::uint64_t{1} << (2 * length)) - 1) {}

  void Push(char c) {
    const int code = BaseCode(c);
    key_ = ((key_ << 2) | static_cast<std::uint64_t>(code < 0 ? 0 : code)) & mask_;
    clean_run_ = code < 0 ? 0 : clean_run_ + 1;
  }
  bool Packed() const { return length_ <= kMaxPackedLength && clean_run_ >= length_; }
  std::uint64_t Key() const { return key_; }

 private:
  std::size_t length_;
  std::uint64_t mask_;
  std::uint64_t key_ = 0;
  std::size_t clean_run_ = 0;  // bases A, C, G, T ending at the last character
};

// Stable LSD radix sort of items with a `key` member on its low `bits` bits; skips
// digits that all items share.
template <typename Item>
void RadixSortByKey(std::vector<Item>& items, int bits) {
  constexpr int kDigit = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigit;
  if (items.size() < 2) return;
  std::vector<Item> scratch(items.size());
  std::vector<std::size_t> count(kBuckets);
  for (int shift = 0; shift < bits; shift += kDigit) {
    std::fill(count.begin(), count.end(), 0);
    for (const Item& item : items) ++count[(item.key >> shift) & (kBuckets - 1)];
    if (std::any_of(count.begin(), count.end(), [&](std::size_t c) { return c == items.size(); })) continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) {
      const std::size_t here = c;
      c = sum;
      sum += here;
    }
    for (const Item& item : items) scratch[count[(item.key >> shift) & (kBuckets - 1)]++] = item;
    items.swap(scratch);
  }
}

}  // namespace quenvar::detail
