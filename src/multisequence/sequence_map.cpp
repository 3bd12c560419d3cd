// Multi-sequence window: the sequence map's records index and pixel geometry.
#include "multisequence/sequence_map.h"

#include <string.h>  // memmem

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "multisequence/sequence_records.h"

namespace quenvar {

namespace {

constexpr int kBarWidth = 250;

std::vector<std::size_t> Occurrences(std::string_view text, char c) {
  std::vector<std::size_t> at;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* p = begin; p < end;) {
    const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
    if (!hit) break;
    const char* h = static_cast<const char*>(hit);
    at.push_back(static_cast<std::size_t>(h - begin));
    p = h + 1;
  }
  return at;
}

// A title starts at the text's start or after "<" or a line break.
bool EndsTitle(char c) { return c == '<' || c == '\n' || c == '\r'; }

// Names with these characters cannot be indexed by the plain walk below.
bool IndexableName(std::string_view name) { return name.find_first_of("<>\n\r") == std::string_view::npos; }

// x of a position (or length) on the 250-pixel scale: 250·p in 64 bits, divided
// in extended precision.
long double ScaledX(std::int64_t position, float scale) {
  return static_cast<long double>(static_cast<std::int64_t>(kBarWidth) * position) / static_cast<long double>(scale);
}

}  // namespace

MapSequences::MapSequences(std::string_view text, const std::vector<std::string>& names) {
  std::size_t longest_name = 0;
  for (const std::string& name : names) longest_name = std::max(longest_name, WithoutLeadingBlanks(name).size());
  const std::vector<std::size_t> gts = Occurrences(text, '>');
  const std::vector<std::size_t> lts = Occurrences(text, '<');

  // Each ">" closes at most one title: the run back to the previous "<" or line
  // break, when that run is no longer than the longest name.
  std::unordered_map<std::string_view, std::size_t> bodies;  // title -> first body start
  bodies.reserve(names.size() * 2);
  for (const std::size_t g : gts) {
    const std::size_t limit = g > longest_name ? g - longest_name : 0;
    std::size_t s = g;
    while (s > limit && !EndsTitle(text[s - 1]) && text[s - 1] != '>') --s;
    // Blanks typed before a title do not belong to it.
    std::size_t before = s;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
    if (before > 0 && !EndsTitle(text[before - 1])) continue;
    bodies.try_emplace(WithoutLeadingBlanks(text.substr(s, g - s)), g + 1);
  }

  bases_.reserve(names.size());
  std::size_t longest = 0;
  for (const std::string& name : names) {
    std::string_view bases;
    if (!IndexableName(name)) {
      bases = cleaned_.emplace_back(SequenceOfName(text, name));
    } else if (const auto found = bodies.find(WithoutLeadingBlanks(name)); found != bodies.end()) {
      const std::size_t start = found->second;
      const auto lt = std::lower_bound(lts.begin(), lts.end(), start);
      const std::size_t end = lt == lts.end() ? text.size() : *lt;
      bases = text.substr(start, end - start);
      const auto first_gt = std::lower_bound(gts.begin(), gts.end(), start);
      if (first_gt != gts.end() && *first_gt < end) {
        std::string kept;
        kept.reserve(bases.size());
        for (char c : bases) {
          if (c != '>') kept += c;
        }
        bases = cleaned_.emplace_back(std::move(kept));
      }
    }
    longest = std::max(longest, bases.size());
    bases_.push_back(bases);
  }
  scale_ = static_cast<float>(longest);
}

int MapRowTop(std::size_t entry) { return static_cast<int>(entry * kMapRowHeight); }

std::string MapCaption(std::string_view name, std::int64_t length) {
  std::string caption(name);
  caption += ">Sequence length: ";
  caption += std::to_string(length);
  caption += " nt";
  return caption;
}

std::optional<MapBox> MapBar(std::size_t entry, std::int64_t length, float scale) {
  if (length <= 0 || !(scale > 0)) return std::nullopt;
  // The bar's width is held in single precision before the margin is added.
  const float width = static_cast<float>(ScaledX(length, scale));
  const int top = MapRowTop(entry);
  return MapBox{kMapLeft, top + 15, static_cast<int>(std::trunc(kMapLeft + static_cast<long double>(width))), top + 20};
}

std::optional<MapBox> MapTick(std::size_t entry, std::int64_t position, float scale) {
  if (position <= 0 || !(scale > 0)) return std::nullopt;
  const int x = static_cast<int>(std::trunc(ScaledX(position, scale)));
  const int top = MapRowTop(entry);
  return MapBox{x + kMapLeft, top + 15, x + kMapLeft + 3, top + 20};
}

std::optional<MapBox> MapSegment(std::size_t entry, std::int64_t sense, std::int64_t downstream, float scale) {
  const auto from = MapTick(entry, sense, scale);
  const auto to = MapTick(entry, downstream, scale);
  if (!from || !to || to->right <= from->left) return std::nullopt;
  return MapBox{from->left, from->top, to->right, from->bottom};
}

std::int64_t FirstPosition(std::string_view sequence, std::string_view primer) {
  if (primer.empty() || primer.size() > sequence.size()) return 0;
  const void* hit = memmem(sequence.data(), sequence.size(), primer.data(), primer.size());
  if (!hit) return 0;
  return static_cast<const char*>(hit) - sequence.data() + 1;
}

PairNames LengthPolymorphismRowNames(std::string_view row) {
  const std::size_t gt = row.find('>');
  PairNames names;
  names.a = std::string(row.substr(0, gt));
  if (gt == std::string_view::npos) return names;
  const std::size_t dash = row.find('-', gt);
  if (dash == std::string_view::npos) return names;
  const std::string_view rest = row.substr(dash + 1);
  names.b = std::string(rest.substr(0, rest.find('>')));
  return names;
}

}  // namespace quenvar
