// Multi-sequence window: the sequence map's geometry and the sequences it shows,
// values in and out. Texts are search text (toolkit/search_text.h), so lengths
// and positions count characters; positions are 64-bit.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

// The sequence of each entry of the file list, found through one index of the
// record titles built once per drawing. An entry finds what SequenceOfName finds:
// the first record whose whole title (blanks typed before it aside) is the
// entry's text, without any ">" inside it; an entry that names no record has an
// empty sequence.
class MapSequences {
 public:
  // Views into `text`, which must outlive this object.
  MapSequences(std::string_view text, const std::vector<std::string>& names);
  MapSequences(const MapSequences&) = delete;
  MapSequences& operator=(const MapSequences&) = delete;

  std::size_t size() const { return bases_.size(); }
  std::string_view operator[](std::size_t entry) const { return bases_[entry]; }
  // M: the longest sequence, held in single precision; 0 when every one is empty.
  float Scale() const { return scale_; }

 private:
  std::vector<std::string_view> bases_;
  std::deque<std::string> cleaned_;  // bodies that held a stray ">"
  float scale_ = 0;
};

// A rectangle as the canvas draws it: right and bottom edges not painted.
struct MapBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const MapBox&, const MapBox&) = default;
};

constexpr int kMapRowHeight = 20;
constexpr int kMapLeft = 25;

// The top of row `entry`.
int MapRowTop(std::size_t entry);
// "NAME>Sequence length: N nt" (the name as the list shows it).
std::string MapCaption(std::string_view name, std::int64_t length);
// The outline of a sequence's bar, the longest ending at x = 275; none for an
// empty sequence or when every sequence is empty.
std::optional<MapBox> MapBar(std::size_t entry, std::int64_t length, float scale);
// The 3-pixel tick of a 1-based position; none for position 0 or a scale of 0.
std::optional<MapBox> MapTick(std::size_t entry, std::int64_t position, float scale);
// The green segment from the sense primer's position to the downstream window's,
// plus a tick's width; none when either is missing, or when the segment would
// end before it begins.
std::optional<MapBox> MapSegment(std::size_t entry, std::int64_t sense, std::int64_t downstream, float scale);

// The 1-based position of the first occurrence of `primer`; 0 when absent or empty.
std::int64_t FirstPosition(std::string_view sequence, std::string_view primer);

// The two names of a length-polymorphism row "A>=a-B>=b": A before the first ">",
// B from the "-" after it up to the next ">", so a "-" inside A does not cut B.
struct PairNames {
  std::string a, b;
};
PairNames LengthPolymorphismRowNames(std::string_view row);

}  // namespace quenvar
