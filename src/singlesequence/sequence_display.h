// Single-sequence window: the display copy of its sequence (blocks of 3070 bases,
// each under a number ruler and a tick line) and where each base lies in it.
// Plain functions for the window's handlers; text is UTF-8, counted in characters.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace quenvar::singlesequence {

inline constexpr int kDisplayBlockColumns = 3070;

// The number ruler for n bases: "1" in column 1 and every number v = 10, 20, ...
// up to n (at least 10) ending in column v; numbers of seven digits or more are
// left out. Then 139 blanks.
String FuncionReglaNumeros(std::int64_t n);

// The tick line for n bases: "|" in column 1 and in every tenth column up to n
// (at least column 10), then 101 blanks.
String FuncionReglaMarcas(std::int64_t n);

// The display lines of a clean, upper-case sequence: for each block of up to
// 3070 bases (at least one block, also for no base) the ruler's, the ticks' and
// the sequence's characters of that block's columns, in that order, each
// shorter where its text ends. One pass over the sequence.
std::vector<String> SequenceDisplayLines(std::string_view sequence);

// How many characters the window takes as bases from a frame's text as it is
// typed: what the cleaning keeps (no digits, blanks, line breaks, "|" or
// middle dots), title lines starting with ">" left out. One pass, no copy, so
// the sequence length can follow every keystroke on a megabase.
std::int64_t TypedBaseCount(std::string_view text);

// Those display lines made one at a time: a list of them holds the sequence
// once rather than its three lines a block.
class SequenceDisplayRows {
 public:
  explicit SequenceDisplayRows(String sequence);
  // Keeping a sequence that a rich edit holds, without a copy.
  explicit SequenceDisplayRows(std::shared_ptr<const String> sequence);
  const String& Sequence() const { return *sequence_; }
  int Count() const { return static_cast<int>(3 * (bounds_.size() - 1)); }
  String Row(int index) const;
  // The rows joined by CRLF, as a rich edit's text.
  String Text() const;

 private:
  std::shared_ptr<const String> sequence_;
  String numbers_;         // the number ruler, at most a million columns
  std::int64_t tens_ = 0;  // tick groups of the tick line
  std::vector<std::size_t> bounds_;
};

// A stretch of the rich edit's text: character offsets from 0, a line break
// counting as one character, as the rich edit's selections count them.
struct TextSpan {
  int start = 0;
  int length = 0;
  bool operator==(const TextSpan&) const = default;
};

// Where the bases lie among display lines as SequenceDisplayLines makes them
// (the third line of every three holds the bases of its block). Keeps a
// reference to the lines: they must outlive the layout.
class SequenceDisplayLayout {
 public:
  explicit SequenceDisplayLayout(const std::vector<String>& lines);

  // The offset of base `position` (1-based); -1 when the display holds no such base.
  int OffsetOfBase(std::int64_t position) const;
  // The spans holding bases first .. first + count - 1, one per block they
  // cross, so ruler and tick lines are never part of them; bases the display
  // does not hold are left out.
  std::vector<TextSpan> BaseSpans(std::int64_t first, std::int64_t count) const;
  // The displayed characters of those bases, joined.
  String Bases(std::int64_t first, std::int64_t count) const;
  // Offset of the first character of the sequence line holding `position`, or -1.
  int LineStartOfBase(std::int64_t position) const;

 private:
  struct Block {
    std::int64_t line_start;  // offset of the block's sequence line
    std::int64_t length;      // its characters
    int line;                 // its index among the lines
  };
  template <class Visit>
  void ForEachPiece(std::int64_t first, std::int64_t count, Visit visit) const;

  const std::vector<String>& lines_;
  std::vector<Block> blocks_;
};

}  // namespace quenvar::singlesequence
