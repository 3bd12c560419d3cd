// Single-sequence window: the ruler display of its sequence and the offsets of
// its bases in that display.
#include "singlesequence/sequence_display.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/vcl/controls.h"

namespace quenvar::singlesequence {
namespace {

int DecimalDigits(std::int64_t v) {
  int digits = 1;
  for (; v >= 10; v /= 10) ++digits;
  return digits;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The byte where each block of the sequence starts, one more for its end.
std::vector<std::size_t> BlockBoundaries(std::string_view sequence, std::int64_t blocks) {
  std::vector<std::size_t> bounds;
  bounds.reserve(static_cast<std::size_t>(blocks) + 1);
  if (IsAscii(sequence)) {
    for (std::int64_t b = 0; b <= blocks; ++b)
      bounds.push_back(std::min<std::size_t>(sequence.size(), static_cast<std::size_t>(b) * kDisplayBlockColumns));
    return bounds;
  }
  bounds.push_back(0);
  std::int64_t chars = 0;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if ((static_cast<unsigned char>(sequence[i]) & 0xC0) == 0x80) continue;
    if (chars > 0 && chars % kDisplayBlockColumns == 0) bounds.push_back(i);
    ++chars;
  }
  while (static_cast<std::int64_t>(bounds.size()) <= blocks) bounds.push_back(sequence.size());
  return bounds;
}

// The 3070 columns of an ASCII rule line from the block's first column.
String RuleSlice(const String& rule, std::int64_t block) {
  const std::size_t from = static_cast<std::size_t>(block) * kDisplayBlockColumns;
  return from >= rule.size() ? String() : rule.substr(from, kDisplayBlockColumns);
}

}  // namespace

String FuncionReglaNumeros(std::int64_t n) {
  String rule = "1       ";
  rule.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, 1'000'000)) + 160);
  for (std::int64_t v = 10; v == 10 || v <= n; v += 10) {
    const int digits = DecimalDigits(v);
    if (digits >= 7) break;  // no later number is shorter
    rule += std::to_string(v);
    rule.append(static_cast<std::size_t>(10 - digits), ' ');
  }
  // Each removal takes out a blank before the number that grows a digit, so
  // that every number keeps ending in its own column.
  const struct {
    std::size_t column;
    std::int64_t from_n;
  } removals[] = {{95, 0}, {995, 881}, {9995, 9921}, {99995, 99921}};
  for (const auto& r : removals) {
    if (n >= r.from_n && rule.size() >= r.column) rule.erase(r.column - 1, 1);
  }
  rule.append(139, ' ');
  return rule;
}

String FuncionReglaMarcas(std::int64_t n) {
  const std::int64_t tens = std::max<std::int64_t>(1, n / 10);
  String ticks = "|        ";
  ticks.reserve(static_cast<std::size_t>(9 + 10 * tens + 101));
  for (std::int64_t i = 0; i < tens; ++i) ticks += "|         ";
  ticks.append(101, ' ');
  return ticks;
}

SequenceDisplayRows::SequenceDisplayRows(String sequence)
    : SequenceDisplayRows(std::make_shared<const String>(std::move(sequence))) {}

SequenceDisplayRows::SequenceDisplayRows(std::shared_ptr<const String> sequence) : sequence_(std::move(sequence)) {
  const String& s = *sequence_;
  const std::int64_t n = IsAscii(s) ? static_cast<std::int64_t>(s.size()) : Utf8Length(s);
  const std::int64_t blocks = std::max<std::int64_t>(1, (n + kDisplayBlockColumns - 1) / kDisplayBlockColumns);
  numbers_ = FuncionReglaNumeros(n);
  tens_ = std::max<std::int64_t>(1, n / 10);
  bounds_ = BlockBoundaries(s, blocks);
}

String SequenceDisplayRows::Row(int index) const {
  const auto block = static_cast<std::size_t>(index / 3);
  if (index % 3 == 0) return RuleSlice(numbers_, static_cast<std::int64_t>(block));
  if (index % 3 == 2) return sequence_->substr(bounds_[block], bounds_[block + 1] - bounds_[block]);
  // The block's columns of FuncionReglaMarcas(n), without making the whole line:
  // "|" and 8 blanks, then "|" and 9 blanks for each ten, then 101 blanks.
  const std::int64_t ticked = 9 + 10 * tens_;
  const std::int64_t width = ticked + 101;
  const std::int64_t from = static_cast<std::int64_t>(block) * kDisplayBlockColumns;
  if (from >= width) return String();
  String line(static_cast<std::size_t>(std::min<std::int64_t>(kDisplayBlockColumns, width - from)), ' ');
  for (std::int64_t c = from; c < from + static_cast<std::int64_t>(line.size()) && c < ticked; ++c) {
    if (c == 0 || (c >= 9 && (c - 9) % 10 == 0)) line[static_cast<std::size_t>(c - from)] = '|';
  }
  return line;
}

String SequenceDisplayRows::Text() const {
  // Room for both rules whole, the bases and the breaks, taken once: a
  // megabase display never moves while it grows.
  const auto ticks = static_cast<std::size_t>(9 + 10 * tens_ + 101);
  String text;
  text.reserve(numbers_.size() + ticks + sequence_->size() + 2 * static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) {
    if (i) text += "\r\n";
    text += Row(i);
  }
  return text;
}

std::vector<String> SequenceDisplayLines(std::string_view sequence) {
  const SequenceDisplayRows rows{String(sequence)};
  std::vector<String> lines;
  lines.reserve(static_cast<std::size_t>(rows.Count()));
  for (int i = 0; i < rows.Count(); ++i) lines.push_back(rows.Row(i));
  return lines;
}

namespace {

// 1 for a byte that the cleaning keeps and that starts a character: a table,
// so that the count runs without a branch per byte.
constexpr std::array<std::uint8_t, 256> kKeptByte = [] {
  std::array<std::uint8_t, 256> kept{};
  for (int c = 0; c < 256; ++c) {
    const bool layout = (c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\v' ||
                        c == '|' || c == 0;
    kept[static_cast<std::size_t>(c)] = !layout && (c & 0xC0) != 0x80;
  }
  return kept;
}();

std::int64_t KeptCharacters(std::string_view text) {
  std::int64_t n = 0;
  for (const char c : text) n += kKeptByte[static_cast<unsigned char>(c)];
  // The middle dot (U+00B7) goes in the cleaning; its first byte was counted.
  for (std::size_t i = text.find('\xC2'); i != std::string_view::npos; i = text.find('\xC2', i + 1)) {
    if (i + 1 < text.size() && text[i + 1] == '\xB7') --n;
  }
  return n;
}

}  // namespace

std::int64_t TypedBaseCount(std::string_view text) {
  std::int64_t count = KeptCharacters(text);
  for (std::size_t i = text.find('>'); i != std::string_view::npos; i = text.find('>', i + 1)) {
    if (i > 0 && text[i - 1] != '\r' && text[i - 1] != '\n') continue;  // not a title line
    const std::size_t end = text.find_first_of("\r\n", i);
    count -= KeptCharacters(text.substr(i, end == std::string_view::npos ? end : end - i));
    if (end == std::string_view::npos) break;
    i = end;
  }
  return count;
}

SequenceDisplayLayout::SequenceDisplayLayout(const std::vector<String>& lines) : lines_(lines) {
  std::int64_t offset = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int64_t length = IsAscii(lines[i]) ? static_cast<std::int64_t>(lines[i].size())
                                                  : Utf8Length(lines[i]);
    if (i % 3 == 2) blocks_.push_back({offset, length, static_cast<int>(i)});
    offset += length + 1;
  }
}

template <class Visit>
void SequenceDisplayLayout::ForEachPiece(std::int64_t first, std::int64_t count, Visit visit) const {
  if (first < 1) {
    count -= 1 - first;
    first = 1;
  }
  while (count > 0) {
    const std::int64_t block = (first - 1) / kDisplayBlockColumns;
    const std::int64_t column = (first - 1) % kDisplayBlockColumns;
    if (block >= static_cast<std::int64_t>(blocks_.size())) return;
    const Block& b = blocks_[static_cast<std::size_t>(block)];
    // An edited line longer than its block holds no base past the block's columns.
    const std::int64_t held = std::min<std::int64_t>(b.length, kDisplayBlockColumns);
    if (column >= held) return;
    const std::int64_t length = std::min(count, held - column);
    if (b.line_start + column + length > std::numeric_limits<int>::max()) return;
    visit(b, column, length);
    first += length;
    count -= length;
    // A block shorter than its 3070 columns holds no later base.
    if (column + length < kDisplayBlockColumns) return;
  }
}

int SequenceDisplayLayout::OffsetOfBase(std::int64_t position) const {
  int offset = -1;
  if (position >= 1)
    ForEachPiece(position, 1, [&](const Block& b, std::int64_t column, std::int64_t) {
      offset = static_cast<int>(b.line_start + column);
    });
  return offset;
}

int SequenceDisplayLayout::LineStartOfBase(std::int64_t position) const {
  int offset = -1;
  if (position >= 1)
    ForEachPiece(position, 1, [&](const Block& b, std::int64_t, std::int64_t) {
      offset = static_cast<int>(b.line_start);
    });
  return offset;
}

std::vector<TextSpan> SequenceDisplayLayout::BaseSpans(std::int64_t first, std::int64_t count) const {
  std::vector<TextSpan> spans;
  ForEachPiece(first, count, [&](const Block& b, std::int64_t column, std::int64_t length) {
    spans.push_back({static_cast<int>(b.line_start + column), static_cast<int>(length)});
  });
  return spans;
}

String SequenceDisplayLayout::Bases(std::int64_t first, std::int64_t count) const {
  String bases;
  ForEachPiece(first, count, [&](const Block& b, std::int64_t column, std::int64_t length) {
    const String& line = lines_[static_cast<std::size_t>(b.line)];
    if (IsAscii(line)) {
      bases.append(line, static_cast<std::size_t>(column), static_cast<std::size_t>(length));
      return;
    }
    const std::size_t from = Utf8Offset(line, static_cast<int>(column));
    bases.append(line, from, Utf8Offset(line, static_cast<int>(column + length)) - from);
  });
  return bases;
}

}  // namespace quenvar::singlesequence
