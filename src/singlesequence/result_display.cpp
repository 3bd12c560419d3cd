// Single-sequence window: the values and shapes a selected pair shows.
#include "singlesequence/result_display.h"

#include <algorithm>
#include <limits>

#include "platform/vcl/controls.h"
#include "toolkit/funcioncomplementaria.h"

namespace quenvar::singlesequence {
namespace {

// Copy(text, first, count) on characters: a first below 1 counts from 1.
std::string_view CharacterRange(const String& text, std::int64_t first, std::int64_t count) {
  // The count is not shortened when the start is moved up: first -2 with count 5 gives characters
  // 1 to 5. The result is a view into text, so text must outlive it.
  first = std::max<std::int64_t>(first, 1);
  if (count <= 0) return {};
  // In pure ASCII one character is one byte, so the positions can index the bytes directly; other
  // text has to go through Utf8Offset.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    const auto from = static_cast<std::size_t>(first - 1);
    // A start past the end gives an empty range here, because substr throws when its offset
    // exceeds the size. The count is then cut to what is left: 10 characters, first 8 and count 5
    // give the last 3.
    if (from >= text.size()) return {};
    return std::string_view(text).substr(from, static_cast<std::size_t>(std::min<std::int64_t>(
                                                   count, static_cast<std::int64_t>(text.size() - from))));
  }
  // Limited before the cast, so a 64-bit position too large for int cannot wrap into a wrong or
  // negative one.
  const auto clamp_chars = [](std::int64_t chars) {
    return static_cast<int>(std::min<std::int64_t>(chars, std::numeric_limits<int>::max()));
  };
  // Both ends are turned from character counts into byte offsets: first 3 with count 4 runs from
  // the offset after 2 characters to the offset after 6.
  const std::size_t from = Utf8Offset(text, clamp_chars(first - 1));
  const std::size_t to = Utf8Offset(text, clamp_chars(first - 1 + count));
  return std::string_view(text).substr(from, to - from);
}

// X / N held in single precision, times 100, its text cut to 5 characters.
String PercentText(std::int64_t x, std::int64_t n) {
  // The caller must rule out n = 0. The text is cut, not rounded: 2 of 3 gives 66.6666..., shown
  // as 66.66.
  const float ratio = static_cast<float>(static_cast<long double>(x) / n);
  return FloatToStr(static_cast<long double>(ratio) * 100).substr(0, 5);
}

// Needs n above 0. With gc 50 and n 100: 81.5 - 21.58 = 59.92, plus 0.41 x 50 = 80.42, less 675 /
// 100 = 73.67. Each step is rounded to float on its own, and the result is shown uncut, so merging
// or reordering steps can change the last digits on screen.
float SegmentTm(std::int64_t gc, std::int64_t n) {
  const float percent_gc = static_cast<float>(100.0L * gc / n);
  const float constant = -21.58f;
  const float sum = static_cast<float>(81.5L + constant);
  const float salt = static_cast<float>(static_cast<long double>(0.41) * percent_gc);
  const float with_salt = static_cast<float>(static_cast<long double>(sum) + salt);
  const float length_term = static_cast<float>(675.0L / n);
  return static_cast<float>(static_cast<long double>(with_salt) - length_term);
}

}  // namespace

int ListedPrimer::Position() const { return StrToInt(position_text); }

// The row "12-ACGT" gives primer ACGT and position text 12. The braces fill primer first, then
// position_text, so the two halves are swapped here but not in the antisense reader.
ListedPrimer ParseSensePrimerItem(const String& row) {
  const std::size_t dash = row.find('-');
  if (dash == String::npos) return {row, ""};
  return {row.substr(dash + 1), row.substr(0, dash)};
}

ListedPrimer ParseAntisensePrimerItem(const String& row) {
  const std::size_t dash = row.find('-');
  if (dash == String::npos) return {"", row};
  return {row.substr(0, dash), row.substr(dash + 1)};
}

// Sense 10, antisense 50 and an antisense primer of 20 characters give 60, that is positions 10 to
// 69. The result is zero or negative when the antisense site ends before the sense position;
// CharacterRange and TagPair both treat that as no segment.
std::int64_t SegmentLength(const SelectedPair& pair) {
  return pair.antisense_position - pair.sense_position + Utf8Length(pair.antisense_primer);
}

AmpliconProperties SegmentProperties(const String& sequence, const SelectedPair& pair) {
  AmpliconProperties p;
  // The loop runs over bytes, which is sound in UTF-8 because no byte of a multi-byte character
  // equals an ASCII letter. Lower-case and other letters are skipped.
  for (const char ch : CharacterRange(sequence, pair.sense_position, SegmentLength(pair))) {
    switch (ch) {
      case 'A': ++p.a; break;
      case 'G': ++p.g; break;
      case 'C': ++p.c; break;
      case 'T': ++p.t; break;
      default: break;
    }
  }
  // Percentages and Tm are based on the counted bases, not on SegmentLength: a segment ACGN has n
  // = 3.
  p.n = p.a + p.g + p.c + p.t;
  p.length = IntToStr(p.n);
  p.amount_a = IntToStr(p.a);
  p.amount_g = IntToStr(p.g);
  p.amount_c = IntToStr(p.c);
  p.amount_t = IntToStr(p.t);
  if (p.n == 0) {
    // Nothing to divide by: the class library would raise an invalid
    // operation half-way through the panel; it shows zeros instead.
    p.percent_a = p.percent_g = p.percent_c = p.percent_t = "0";
    return p;
  }
  p.percent_a = PercentText(p.a, p.n);
  p.percent_g = PercentText(p.g, p.n);
  p.percent_c = PercentText(p.c, p.n);
  p.percent_t = PercentText(p.t, p.n);
  p.tm = FloatToStr(SegmentTm(p.g + p.c, p.n));
  return p;
}

PairMapGeometry PairMap(std::int64_t sequence_length, const SelectedPair& pair) {
  PairMapGeometry map;
  if (sequence_length > 0) {
    // 425 is the width of the bar, 450 - 25. A sequence of 850 gives 0.5, so position 101 falls in
    // column 50 and is drawn at 75.
    map.scale = static_cast<float>(425.0L / sequence_length);
    // The products run in extended precision, where they are exact; a
    // position far off the sequence is kept within the int range.
    const auto column = [&](std::int64_t position) {
      // The limit is applied before the cast, since converting an out-of-range value to int is
      // undefined, and 1e9 leaves room for the 25 added below.
      return static_cast<int>(std::clamp(static_cast<long double>(position) * map.scale, -1e9L, 1e9L));
    };
    map.sense_column = column(pair.sense_position);
    map.antisense_column = column(pair.antisense_position);
    const int left = map.sense_column + 25;
    // With a sequence of 8500 the positions 100 and 110 both fall in column 5, so the segment runs
    // from 30 to 31. An antisense column left of the sense one also ends up one pixel wide.
    const int right = std::max(map.antisense_column + 25, left + 1);
    map.segment = {left, 45, right, 50};
  }
  map.texts = {
      {50, 2, pair.sense_primer},
      {50, 15, "Sense (" + IntToStr(pair.sense_position) + ")"},
      {4, 35, "0"},
      {455, 35, IntToStr(sequence_length)},
      {300, 50, "Antisense (" + IntToStr(pair.antisense_position) + ")"},
      {300, 70, pair.antisense_primer},
  };
  return map;
}

void DrawPairMap(TCanvas& canvas, const PairMapGeometry& map) {
  canvas.Brush.Color = clWhite;
  canvas.Brush.Style = bsSolid;
  canvas.Pen.Color = clWhite;
  canvas.Pen.Style = psSolid;
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(map.bar.left, map.bar.top, map.bar.right, map.bar.bottom);
  // Set only after the bar is drawn, which therefore uses the width the canvas came with.
  canvas.Pen.Width = 2;
  canvas.Pen.Color = clRed;
  canvas.Brush.Color = clRed;
  // Filled and outlined with the 2-pixel pen; the outline of a segment within
  // one column reaches a pixel to either side, so a short amplicon shows.
  if (map.segment.right > map.segment.left)
    canvas.Rectangle(map.segment.left, map.segment.top, map.segment.right, map.segment.bottom);
  // TextOut fills behind the letters with the brush, which is still red from the segment.
  canvas.Brush.Color = clWhite;
  for (const MapText& text : map.texts) canvas.TextOut(text.x, text.y, text.text);
}

PairTagging TagPair(const SequenceDisplayLayout& display, const SelectedPair& pair) {
  PairTagging tagging;
  const std::int64_t sense_length = Utf8Length(pair.sense_primer);
  const std::int64_t antisense_length = Utf8Length(pair.antisense_primer);
  // Case is ignored, and an empty primer never counts as found.
  const bool sense_found =
      sense_length > 0 &&
      UpperCase(display.Bases(pair.sense_position, sense_length)) == UpperCase(pair.sense_primer);
  // The display shows the template strand, so a primer listed as AACG must be found there as CGTT.
  const bool antisense_found =
      antisense_length > 0 && UpperCase(display.Bases(pair.antisense_position, antisense_length)) ==
                                  UpperCase(ReverseComplement(pair.antisense_primer));
  const std::int64_t segment = SegmentLength(pair);
  // One run of bases can cover several spans of the display; each becomes a step of its own.
  auto add = [&](std::int64_t first, std::int64_t count, TColor color, int style) {
    for (const TextSpan& span : display.BaseSpans(first, count)) tagging.steps.push_back({span, color, style});
  };
  // Colour and style go on together, the segment first, so each site keeps
  // its colour under the segment's underline.
  if (sense_found && antisense_found && segment > 0) add(pair.sense_position, segment, clBlack, fsUnderline);
  // Later steps override earlier ones, so where the two sites overlap the antisense red wins.
  if (sense_found) add(pair.sense_position, sense_length, clGreen, fsUnderline);
  if (antisense_found) add(pair.antisense_position, antisense_length, clRed, fsUnderline);
  // Without a sense site the caret stays at 0. With the site at offset 205 in a line starting at
  // 200, the caret goes to 200, not 195.
  if (sense_found) {
    tagging.caret = std::max(display.LineStartOfBase(pair.sense_position),
                             display.OffsetOfBase(pair.sense_position) - 10);
  }
  return tagging;
}

}  // namespace quenvar::singlesequence
