// Text layout with fixed metrics (em 12 px: 6 px a character, padding 2 px a side,
// lines 14.4 px apart): hot-key prefixes, wrapping, trimming, alignment and the
// measured box, as the raster device lays text out too.
#include <gtest/gtest.h>

#include "platform/gdiplus/gdiplus_device.h"
#include "platform/gdiplus/recording_device.h"

namespace quenvar::gdip {
namespace {

// The texts are copied out in layout order, so lines[i] is the text of layout.lines[i] and a whole
// result can be compared at once.
struct Laid {
  TextLayout layout;
  std::vector<std::u16string> lines;
};

// A width or height of zero in the rectangle means no limit in that direction. The request holds
// pointers to the font and the format, so both must outlive the LayoutText call.
Laid Lay(const std::u16string& text, TGPRectF rect, GpStringFormat format = {}) {
  RecordingDevice device;
  const GpFont font{"Tahoma", 12, 0, UnitPixel};
  const auto metrics = device.Metrics(GraphicsState{}, font);
  TextRequest request{text, &font, rect, &format};
  Laid out{LayoutText(*metrics, request), {}};
  for (const auto& line : out.layout.lines) out.lines.push_back(line.text);
  return out;
}

// The defaults trim at a character and place text at the near edges, so a test names only the
// settings it is about.
GpStringFormat Format(int flags, StringTrimming trimming = StringTrimmingCharacter,
                      HotkeyPrefix prefix = HotkeyPrefixNone, StringAlignment align = StringAlignmentNear,
                      StringAlignment line_align = StringAlignmentNear) {
  GpStringFormat f;
  f.flags = flags;
  f.trimming = trimming;
  f.hotkey_prefix = prefix;
  f.alignment = align;
  f.line_alignment = line_align;
  return f;
}

// Four characters take 24 px, and the padding makes 28, with the text starting at 10 + 2. Two
// trailing blanks would add 12 px, which count only when the format asks for them. An empty text
// gets no padding either: its box has no size and sits at the corner of the rectangle.
TEST(TextLayout, TheBoxHoldsTheTextWithPaddingAndWithoutTrailingBlanks) {
  const auto a = Lay(u"abcd", {10, 20, 0, 0});
  EXPECT_EQ(FormatRect(a.layout.bounds), "(10, 20, 28, 14.4)");
  EXPECT_FLOAT_EQ(a.layout.lines[0].x, 12);
  const auto blank = Lay(u"abcd  ", {10, 20, 0, 0});
  EXPECT_FLOAT_EQ(blank.layout.bounds.Width, 28);
  const auto measured = Lay(u"abcd  ", {10, 20, 0, 0}, Format(StringFormatFlagsMeasureTrailingSpaces));
  EXPECT_FLOAT_EQ(measured.layout.bounds.Width, 40);
  const auto empty = Lay(u"", {3, 4, 50, 50});
  EXPECT_EQ(FormatRect(empty.layout.bounds), "(3, 4, 0, 0)");
  EXPECT_TRUE(empty.layout.lines.empty());
}

// The underline is an index into the text as shown, after the marks are taken out: "Fi&nd" gives
// 2, the "n" of "Find". It is -1 when no character is marked, as with a doubled "&", which shows
// as one.
TEST(TextLayout, HotkeyPrefixesAreTakenOutAndMarkTheirCharacter) {
  struct Row {
    const char* name;
    std::u16string text;
    HotkeyPrefix prefix;
    std::u16string shown;
    int underline;
  } rows[] = {
      {"shown", u"&Find", HotkeyPrefixShow, u"Find", 0},
      {"inside", u"Fi&nd", HotkeyPrefixShow, u"Find", 2},
      {"doubled", u"A && B", HotkeyPrefixShow, u"A & B", -1},
      {"hidden", u"&Find", HotkeyPrefixHide, u"Find", -1},
      {"none", u"&Find", HotkeyPrefixNone, u"&Find", -1},
      {"trailing", u"Find&", HotkeyPrefixShow, u"Find", -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto laid = Lay(row.text, {0, 0, 0, 0}, Format(0, StringTrimmingCharacter, row.prefix));
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_EQ(laid.lines[0], row.shown);
    EXPECT_EQ(laid.layout.lines[0].underline, row.underline);
    // The width comes from the shown text, so a removed "&" must not leave 6 px behind.
    EXPECT_FLOAT_EQ(laid.layout.bounds.Width, 6.0f * row.shown.size() + 4);
  }
}

TEST(TextLayout, WrapsAtBlanksAndBreaksWordsWiderThanTheLine) {
  // 64 px wide: 60 px for text, ten characters.
  const auto words = Lay(u"one two three four", {0, 0, 64, 0});
  // "one two three" would need thirteen characters, so the first line ends after seven. "three
  // four" is exactly ten and must still fit. The blank at the break belongs to neither line.
  EXPECT_EQ(words.lines, (std::vector<std::u16string>{u"one two", u"three four"}));
  EXPECT_EQ(words.layout.lines_filled, 2);
  EXPECT_FLOAT_EQ(words.layout.lines[1].y, 14.4f);
  EXPECT_FLOAT_EQ(words.layout.bounds.Height, 28.8f);
  const auto long_word = Lay(u"abcdefghijklmnop", {0, 0, 64, 0});
  EXPECT_EQ(long_word.lines, (std::vector<std::u16string>{u"abcdefghij", u"klmnop"}));
  // With no width only the line breaks divide the text, and "\r\n" counts as one break, not two.
  const auto breaks = Lay(u"a\r\nb\nc", {0, 0, 0, 0});
  EXPECT_EQ(breaks.lines, (std::vector<std::u16string>{u"a", u"b", u"c"}));
  const auto no_wrap = Lay(u"one two three four", {0, 0, 64, 0}, Format(StringFormatFlagsNoWrap));
  EXPECT_EQ(no_wrap.lines, (std::vector<std::u16string>{u"one two th"}));
  EXPECT_FLOAT_EQ(no_wrap.layout.bounds.Width, 64);  // held to the layout rectangle
}

// Ten characters fit, and an ellipsis uses up one of them: "one two t" is nine and the mark makes
// ten. Trimming by word goes back to the last whole word, with or without the mark.
TEST(TextLayout, TrimmingCutsWhatDoesNotFit) {
  struct Row {
    const char* name;
    StringTrimming trimming;
    std::u16string shown;
  } rows[] = {
      {"none", StringTrimmingNone, u"one two three four"},
      {"character", StringTrimmingCharacter, u"one two th"},
      {"word", StringTrimmingWord, u"one two"},
      {"ellipsis", StringTrimmingEllipsisCharacter, u"one two t\u2026"},
      {"ellipsis word", StringTrimmingEllipsisWord, u"one two\u2026"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto laid = Lay(u"one two three four", {0, 0, 64, 20}, Format(StringFormatFlagsNoWrap, row.trimming));
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_EQ(laid.lines[0], row.shown);
  }
  // The path form keeps the last part whole and shortens what comes before it: six characters, the
  // ellipsis and the eight of "/seq.vxl" fill the 90 px left after padding.
  const auto path = Lay(u"/usr/share/quenvar/seq.vxl", {0, 0, 94, 20},
                        Format(StringFormatFlagsNoWrap, StringTrimmingEllipsisPath));
  EXPECT_EQ(path.lines[0], u"/usr/s\u2026/seq.vxl");  // fifteen characters
}

TEST(TextLayout, LinesBeyondTheHeightAreLeftOutAndTheLastShownOneTrimmed) {
  // 20 px high: the second line begins inside, so two show; with LineLimit only one.
  const auto partial = Lay(u"one two three four five six", {0, 0, 64, 20});
  EXPECT_EQ(partial.lines.size(), 2u);
  // Two lines would measure 28.8 px, but the box is held to the height of the rectangle.
  EXPECT_FLOAT_EQ(partial.layout.bounds.Height, 20);
  const auto whole = Lay(u"one two three four five six", {0, 0, 64, 20},
                         Format(StringFormatFlagsLineLimit, StringTrimmingEllipsisWord));
  ASSERT_EQ(whole.lines.size(), 1u);
  EXPECT_EQ(whole.lines[0], u"one two\u2026");
  // The count covers characters of the original text only, so the added ellipsis is not in it.
  EXPECT_EQ(whole.layout.codepoints_fitted, 7);
  const auto all = Lay(u"one two", {0, 0, 64, 20});
  EXPECT_EQ(all.layout.codepoints_fitted, 7);
  EXPECT_EQ(all.layout.lines_filled, 1);
}

TEST(TextLayout, AlignmentPlacesLinesAndTheBlock) {
  const auto centred = Lay(u"ab", {0, 0, 100, 50},
                           Format(0, StringTrimmingCharacter, HotkeyPrefixNone, StringAlignmentCenter,
                                  StringAlignmentCenter));
  // Box 16 x 14.4 in the middle of 100 x 50.
  EXPECT_EQ(FormatRect(centred.layout.bounds), "(42, 17.8, 16, 14.4)");
  // A line's x lies inside the padding, 2 px right of the box that starts at 42.
  EXPECT_FLOAT_EQ(centred.layout.lines[0].x, 44);
  const auto far = Lay(u"ab", {0, 0, 100, 50},
                       Format(0, StringTrimmingCharacter, HotkeyPrefixNone, StringAlignmentFar, StringAlignmentFar));
  // The far edges meet: 100 - 16 gives 84 and 50 - 14.4 gives 35.6.
  EXPECT_EQ(FormatRect(far.layout.bounds), "(84, 35.6, 16, 14.4)");
  // Without a width, centring is on the origin.
  const auto origin = Lay(u"ab", {50, 0, 0, 0},
                          Format(0, StringTrimmingCharacter, HotkeyPrefixNone, StringAlignmentCenter));
  // Half of the 16 px box lies to the left of x = 50.
  EXPECT_FLOAT_EQ(origin.layout.bounds.X, 42);
}

TEST(TextLayout, VeryLongTextIsCutWithoutMeasuringEveryPrefix) {
  // Measuring each prefix from its start would grow with the square of the length, some twenty
  // billion character steps here, and the test would seem to hang.
  const std::u16string long_line(200000, u'x');
  const auto trimmed = Lay(long_line, {0, 0, 64, 20},
                           Format(StringFormatFlagsNoWrap, StringTrimmingEllipsisCharacter));
  EXPECT_EQ(trimmed.lines, (std::vector<std::u16string>{std::u16string(9, u'x') + u"\u2026"}));
  const auto wrapped = Lay(long_line, {0, 0, 64, 30});
  EXPECT_EQ(wrapped.lines.size(), 3u);  // the third begins inside the height
  EXPECT_EQ(wrapped.lines[0].size(), 10u);
}

// Clipping needs a rectangle with a size, so the empty one in the last check does not clip even
// without the NoClip flag.
TEST(TextLayout, ClipsToTheLayoutRectangleUnlessAskedNotTo) {
  EXPECT_TRUE(Lay(u"ab", {0, 0, 10, 10}).layout.clip);
  EXPECT_FALSE(Lay(u"ab", {0, 0, 10, 10}, Format(StringFormatFlagsNoClip)).layout.clip);
  EXPECT_FALSE(Lay(u"ab", {0, 0, 0, 0}).layout.clip);
}

// Metrics of a bold 10-point caption at 96 dpi: advances in 64ths of a pixel,
// the em a third, so that padding added and taken off again does not come
// back exact in single precision.
class CaptionMetrics final : public FontMetrics {
 public:
  REAL EmPixels() const override { return 40.0f / 3.0f; }
  REAL Ascent() const override { return 13; }
  REAL Descent() const override { return 3; }
  REAL LineSpacing() const override { return 16; }
  // Both advances are exact in binary, so the sums bring no rounding of their own. "Print" has one
  // narrow letter and measures 31.78125 px before padding.
  REAL Advance(std::u16string_view text) const override {
    REAL w = 0;
    for (const char16_t c : text) w += c == u't' ? 5.390625f : 6.59765625f;
    return w;
  }
};

// A caption laid out again in the box its measurement gave keeps every character.
TEST(TextLayout, TheMeasuredBoxHoldsItsTextWhenDrawnInIt) {
  // These metrics go straight to LayoutText, because Lay always takes those of the recording
  // device.
  const CaptionMetrics m;
  const GpFont font{"Tahoma", 10, 1, UnitPoint};
  for (const std::u16string text : {u"Print", u"Close", u"Clear all"}) {
    // The rectangle is wider than each caption, so the measured box comes from the text and not
    // from the limit. The longest, "Clear all", needs about 59.4 px plus padding.
    const TextRequest measure{text, &font, {4, 4, 75, 17}, nullptr};
    const TGPRectF box = LayoutText(m, measure).bounds;
    // The offsets vary the rounding, since single precision has fewer digits left for the fraction
    // at 401.7 than at 0. If the width left for the text came out a trace too small, "Clear all"
    // would wrap at its blank and the single words would lose their last letter.
    for (const REAL x : {0.0f, 23.3872f, 401.7f}) {
      const TextRequest draw{text, &font, {x, 6, box.Width, box.Height}, nullptr};
      const TextLayout laid = LayoutText(m, draw);
      ASSERT_EQ(laid.lines.size(), 1u);
      EXPECT_EQ(laid.lines[0].text, text) << "at x " << x;
    }
  }
}

}  // namespace
}  // namespace quenvar::gdip
