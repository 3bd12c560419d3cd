// GDI+ layer: text layout shared by the devices: hot-key prefixes, line breaking,
// trimming, alignment and the measured box, from a device's font measurements.
#include <algorithm>
#include <cmath>

#include "platform/gdiplus/gdiplus_device.h"

namespace quenvar::gdip {

namespace {

constexpr char16_t kEllipsis = u'\u2026';

struct Prepared {
  WideString text;
  int underline = -1;  // index in text
  std::vector<int> source;  // for each character of text, its index in the request's text
};

// Removes hot-key prefixes: "&x" shows x (underlined with HotkeyPrefixShow), "&&" a single "&".
Prepared StripPrefixes(const WideString& text, HotkeyPrefix prefix) {
  Prepared out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (prefix != HotkeyPrefixNone && c == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&' && prefix == HotkeyPrefixShow && out.underline < 0) {
        out.underline = static_cast<int>(out.text.size());
      }
      out.text.push_back(text[i]);
      out.source.push_back(static_cast<int>(i));
      continue;
    }
    if (prefix != HotkeyPrefixNone && c == u'&') continue;  // a lone trailing "&"
    out.text.push_back(c);
    out.source.push_back(static_cast<int>(i));
  }
  return out;
}

// The largest n <= limit for which fits(n) holds (fits(0) is taken to hold);
// widths grow with n, so a binary search will do even for very long lines.
template <typename Fits>
std::size_t LongestFit(std::size_t limit, Fits fits) {
  // Gallop first, so that a short fit in a long text measures short pieces.
  std::size_t lo = 0, hi = std::min<std::size_t>(limit, 16);
  while (hi < limit && fits(hi)) {
    lo = hi;
    hi = std::min(limit, hi * 2);
  }
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

struct Span {
  std::size_t begin = 0, end = 0;  // in the prepared text; end excludes the break
};

// Width of [begin, end) without the trailing blanks unless they are measured.
REAL SpanWidth(const FontMetrics& m, const WideString& t, std::size_t begin, std::size_t end, bool trailing) {
  if (!trailing) {
    while (end > begin && IsBlank(t[end - 1])) --end;
  }
  if (end <= begin) return 0;
  return m.Advance(std::u16string_view(t).substr(begin, end - begin));
}

// Breaks one paragraph [begin, end) into lines no wider than width (width <= 0: one line).
// Stops once lines holds max_lines.
void BreakParagraph(const FontMetrics& m, const WideString& t, std::size_t begin, std::size_t end, REAL width,
                    bool trailing, std::size_t max_lines, std::vector<Span>& lines) {
  if (width <= 0 || begin == end) {
    lines.push_back({begin, end});
    return;
  }
  std::size_t start = begin;
  while (start < end && lines.size() < max_lines) {
    // The longest run of whole words that fits; a word wider than the line is broken.
    std::size_t best = start;
    std::size_t i = start;
    while (i < end) {
      std::size_t j = i;
      while (j < end && IsBlank(t[j])) ++j;
      while (j < end && !IsBlank(t[j])) ++j;
      if (SpanWidth(m, t, start, j, trailing) > width) break;
      best = j;
      i = j;
    }
    if (best == start) {
      // Not even one word: as many characters as fit, at least one.
      best = start + std::max<std::size_t>(1, LongestFit(end - start, [&](std::size_t n) {
                       return SpanWidth(m, t, start, start + n, true) <= width;
                     }));
    }
    lines.push_back({start, best});
    start = best;
    while (start < end && IsBlank(t[start]) && width > 0) ++start;
  }
}

// Cuts a line to fit width by the trimming asked for; returns the text to show.
WideString Trim(const FontMetrics& m, const WideString& line, REAL width, StringTrimming trimming, bool more) {
  auto fits = [&](const WideString& s) { return m.Advance(s) <= width; };
  auto prefix_fits = [&](std::size_t n) { return fits(line.substr(0, n)); };
  auto prefix_with_ellipsis_fits = [&](std::size_t n) { return fits(line.substr(0, n) + kEllipsis); };
  if (!more && fits(line)) return line;
  switch (trimming) {
    case StringTrimmingNone:
      return line;
    case StringTrimmingCharacter:
      return line.substr(0, LongestFit(line.size(), prefix_fits));
    case StringTrimmingWord: {
      std::size_t n = LongestFit(line.size(), prefix_fits);
      if (n < line.size()) {
        std::size_t w = n;
        while (w > 0 && !IsBlank(line[w - 1]) && !IsBlank(line[w])) --w;
        if (w > 0) n = w;
      }
      WideString s = line.substr(0, n);
      while (!s.empty() && IsBlank(s.back())) s.pop_back();
      return s;
    }
    case StringTrimmingEllipsisCharacter:
    case StringTrimmingEllipsisWord: {
      std::size_t n = LongestFit(line.size(), prefix_with_ellipsis_fits);
      if (trimming == StringTrimmingEllipsisWord && n < line.size()) {
        std::size_t w = n;
        while (w > 0 && !IsBlank(line[w - 1])) --w;
        if (w > 0) n = w;
      }
      WideString s = line.substr(0, n);
      while (!s.empty() && IsBlank(s.back())) s.pop_back();
      return s + kEllipsis;
    }
    case StringTrimmingEllipsisPath: {
      // Keeps the end of the text (a file name) and takes characters out of the middle.
      WideString head = line, tail;
      const auto slash = line.find_last_of(u"\\/");
      if (slash != WideString::npos) {
        head = line.substr(0, slash);
        tail = line.substr(slash);
      }
      head.resize(LongestFit(head.size(), [&](std::size_t n) { return fits(head.substr(0, n) + kEllipsis + tail); }));
      if (head.empty()) {
        const std::size_t keep = LongestFit(tail.size(), [&](std::size_t n) {
          return fits(WideString(1, kEllipsis) + tail.substr(tail.size() - n));
        });
        tail = tail.substr(tail.size() - keep);
      }
      return head + kEllipsis + tail;
    }
  }
  return line;
}

}  // namespace

TextLayout LayoutText(const FontMetrics& m, const TextRequest& request) {
  TextLayout out;
  const GpStringFormat defaults;
  const GpStringFormat& f = request.format ? *request.format : defaults;
  const REAL em = m.EmPixels();
  const REAL pad = em / 6;
  const REAL spacing = m.LineSpacing();
  out.ascent = m.Ascent();
  out.line_spacing = spacing;
  const TGPRectF& r = request.layout;
  const bool wrap = (f.flags & StringFormatFlagsNoWrap) == 0;
  const bool trailing = (f.flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
  const bool line_limit = (f.flags & StringFormatFlagsLineLimit) != 0;
  out.clip = (f.flags & StringFormatFlagsNoClip) == 0 && r.Width > 0 && r.Height > 0;

  const Prepared p = StripPrefixes(request.text, f.hotkey_prefix);
  // A box a measurement gave holds its text again: padding added and taken off
  // in single precision can land a hair under the advance, hence the slack (far
  // below any glyph's width).
  constexpr REAL kFitSlack = 1.0f / 256;
  const REAL inner = r.Width > 0 ? std::max<REAL>(0, r.Width - 2 * pad) : 0;
  const REAL avail = inner > 0 ? inner + kFitSlack : 0;

  // Lines are broken until one more than the height can show is known.
  std::size_t max_lines = static_cast<std::size_t>(-1);
  if (r.Height > 0 && spacing > 0) max_lines = static_cast<std::size_t>(std::ceil(r.Height / spacing)) + 2;
  std::vector<Span> spans;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= p.text.size() && spans.size() < max_lines; ++i) {
    if (i < p.text.size() && p.text[i] != u'\n') continue;
    std::size_t end = i;
    if (end > start && p.text[end - 1] == u'\r') --end;
    BreakParagraph(m, p.text, start, end, wrap ? avail : 0, trailing, max_lines, spans);
    start = i + 1;
  }
  if (p.text.empty()) spans.clear();

  // Lines that show: all of them without a height; with one, those that begin
  // inside it (whole lines only with LineLimit), at least one.
  std::size_t shown = spans.size();
  if (r.Height > 0 && spacing > 0) {
    const REAL fit = line_limit ? std::floor(r.Height / spacing + 1e-4f) : std::ceil(r.Height / spacing - 1e-4f);
    shown = std::min(shown, static_cast<std::size_t>(std::max<REAL>(fit, 1)));
  }
  const bool more_text = shown < spans.size();

  REAL widest = 0;
  int fitted = 0;
  for (std::size_t k = 0; k < shown; ++k) {
    const Span s = spans[k];
    WideString text = p.text.substr(s.begin, s.end - s.begin);
    const bool last = k + 1 == shown;
    const bool too_wide = avail > 0 && SpanWidth(m, p.text, s.begin, s.end, trailing) > avail;
    int consumed = static_cast<int>(text.size());
    if ((last && more_text) || too_wide) {
      text = Trim(m, text, avail > 0 ? avail : std::max<REAL>(0, r.Width), f.trimming, last && more_text);
      if (f.trimming != StringTrimmingNone) {
        consumed = static_cast<int>(std::min(text.size(), s.end - s.begin));
        if (!text.empty() && text.back() == kEllipsis) consumed = static_cast<int>(text.size()) - 1;
      }
    }
    TextLine line;
    line.text = text;
    WideString measured = text;
    if (!trailing) {
      while (!measured.empty() && IsBlank(measured.back())) measured.pop_back();
    }
    line.width = measured.empty() ? 0 : m.Advance(measured);
    if (p.underline >= 0 && static_cast<std::size_t>(p.underline) >= s.begin &&
        static_cast<std::size_t>(p.underline) < s.begin + std::min<std::size_t>(text.size(), s.end - s.begin)) {
      line.underline = p.underline - static_cast<int>(s.begin);
    }
    widest = std::max(widest, line.width);
    // Characters of the request up to the end of this line (prefixes and breaks included).
    const std::size_t last_char = s.begin + static_cast<std::size_t>(std::max(consumed, 0));
    fitted = last_char == 0 ? fitted
                            : (last_char >= p.source.size() ? static_cast<int>(request.text.size())
                                                            : p.source[last_char]);
    out.lines.push_back(std::move(line));
  }
  if (!more_text && !out.lines.empty()) fitted = static_cast<int>(request.text.size());
  out.codepoints_fitted = fitted;
  out.lines_filled = static_cast<int>(out.lines.size());

  // Placement: each line within the width, the block within the height.
  const REAL block_height = spacing * static_cast<REAL>(out.lines.size());
  REAL top = r.Y;
  if (f.line_alignment != StringAlignmentNear) {
    const REAL free = r.Height - block_height;  // negative without a height: centred on the origin
    top = r.Y + (f.line_alignment == StringAlignmentCenter ? free / 2 : free);
  }
  REAL box_left = 0;
  bool first = true;
  for (std::size_t k = 0; k < out.lines.size(); ++k) {
    TextLine& line = out.lines[k];
    const REAL box = line.width + 2 * pad;
    REAL left = r.X;
    if (f.alignment != StringAlignmentNear) {
      const REAL free = r.Width - box;
      left = r.X + (f.alignment == StringAlignmentCenter ? free / 2 : free);
    }
    line.x = left + pad;
    line.y = top + spacing * static_cast<REAL>(k);
    box_left = first ? left : std::min(box_left, left);
    first = false;
  }
  if (out.lines.empty()) {
    out.bounds = TGPRectF{r.X, r.Y, 0, 0};
    return out;
  }
  REAL width = widest + 2 * pad;
  REAL height = block_height;
  REAL x = box_left, y = top;
  // The box stays within the layout rectangle where it has a size.
  if (r.Width > 0) {
    x = std::max(x, r.X);
    width = std::min(width, r.X + r.Width - x);
  }
  if (r.Height > 0) {
    y = std::max(y, r.Y);
    height = std::min(height, r.Y + r.Height - y);
  }
  out.bounds = TGPRectF{x, y, width, height};
  return out;
}

}  // namespace quenvar::gdip
