#include "smoothcontrols/html_render.h"

#include <cstdint>
#include <iterator>
#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace quenvar {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive find of an ASCII needle.
std::size_t FindNoCase(const String& text, const String& needle, std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : String::npos;
  if (text.size() < needle.size()) return String::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && Lower(text[i + k]) == Lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return String::npos;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Entity {
  const char* name;
  const char* replacement;
};

// One pass from left to right: a replacement is not read again, so "&amp;lt;"
// stays the text "&lt;" instead of turning into "<".
String ReplaceEntities(const String& text, const Entity* entities, std::size_t count) {
  String out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      bool replaced = false;
      for (std::size_t e = 0; e < count && !replaced; ++e) {
        const String name = entities[e].name;
        if (FindNoCase(text.substr(i, name.size()), name) == 0) {
          out += entities[e].replacement;
          i += name.size();
          replaced = true;
        }
      }
      if (replaced) continue;
    }
    out += text[i++];
  }
  return out;
}

constexpr Entity kTextEntities[] = {
    {"&amp;", "&&"},      {"&quot;", "\""},    {"&sect;", "\u00A7"}, {"&permil;", "\u2030"}, {"&reg;", "\u00AE"},
    {"&copy;", "\u00A9"}, {"&para;", "\u00B6"}, {"&trade;", "\u2122"}, {"&euro;", "\u20AC"},
};
constexpr Entity kRunEntities[] = {{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}};

struct NamedColor {
  const char* name;
  TColor color;
};

constexpr TColor kSystem = 0x80000000;  // how this library writes a system colour
constexpr NamedColor kColors[] = {
    {"clred", 0x0000FF},
    {"clblack", 0},
    {"clblue", 0xFF0000},
    {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},
    {"clyellow", 0x00FFFF},
    {"clfuchsia", 0xFF00FF},
    {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},
    {"clsilver", 0xC0C0C0},
    {"clgray", 0x808080},
    {"clolive", 0x008080},
    {"clnavy", 0x800000},
    {"clpurple", 0x800080},
    {"clteal", 0x808000},
    {"clmaroon", 0x000080},
    {"clbackground", kSystem | 1},
    {"clactivecaption", kSystem | 2},
    {"clinactivecaption", kSystem | 3},
    {"clmenu", kSystem | 4},
    {"clwindow", kSystem | 5},
    {"clwindowframe", kSystem | 6},
    {"clmenutext", kSystem | 7},
    {"clwindowtext", kSystem | 8},
    {"clcaptiontext", kSystem | 9},
    {"clactiveborder", kSystem | 10},
    {"clinactiveborder", kSystem | 11},
    {"clappworkspace", kSystem | 12},
    {"clhighlight", kSystem | 13},
    {"clhighlighttext", kSystem | 14},
    {"clbtnface", kSystem | 15},
    {"clbtnshadow", kSystem | 16},
    {"clgraytext", kSystem | 17},
    {"clbtntext", kSystem | 18},
    {"clinactivecaptiontext", kSystem | 19},
    {"clbtnhighlight", kSystem | 20},
    {"cl3ddkshadow", kSystem | 21},
    {"cl3dlight", kSystem | 22},
    {"clinfotext", kSystem | 23},
    {"clinfobk", kSystem | 24},
};

}  // namespace

int HtmlVal(const String& text, bool* ok) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && Upper(text[i + 1]) == 'X') {
    base = 16;
    i += 2;
  }
  std::int64_t value = 0;
  bool any = false, overflow = false;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d < 0 || d >= base) break;
    const std::int64_t next = value * base + d;
    // Too large for an integer: the reading stops with what it had.
    if (next > std::numeric_limits<int>::max()) {
      overflow = true;
      break;
    }
    value = next;
    any = true;
  }
  if (ok) *ok = any && !overflow && i == text.size();
  return static_cast<int>(negative ? -value : value);
}

TColor HtmlColor(const String& value) {
  if (!value.empty() && value[0] == '#') {
    const String hex = UpperCase(value.substr(1));
    auto pair = [&](std::size_t at) -> TColor {
      return at < hex.size() ? static_cast<TColor>(HtmlVal("$" + hex.substr(at, 2))) : 0;
    };
    return pair(0) | (pair(2) << 8) | (pair(4) << 16);
  }
  String lower = value;
  for (char& c : lower) c = Lower(c);
  for (const NamedColor& named : kColors)
    if (lower == named.name) return named.color;
  return clBlack;
}

String ReplaceHtmlEntities(const String& text) {
  return ReplaceEntities(text, kTextEntities, std::size(kTextEntities));
}

String ReplaceRunEntities(const String& run) {
  return ReplaceEntities(run, kRunEntities, std::size(kRunEntities));
}

String PrepareHtmlText(const String& text) {
  String work = ReplaceHtmlEntities(text);
  const std::size_t open = work.find("<#");
  if (open != String::npos) {
    const std::size_t close = work.find('>', open + 2);
    if (close == String::npos) {
      work.erase(open);
    } else {
      work.erase(close, 1);
      work.erase(open, 2);
    }
  }
  String out;
  out.reserve(work.size());
  for (char c : work) {
    if (c == '\n') continue;
    if (c == '\r') {
      out += "<BR>";
      continue;
    }
    out += c;
  }
  return out;
}

int HtmlTextFlags(const String& text, bool word_wrap) {
  int flags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING;
  if (text.find(" & ") != String::npos) flags |= DT_NOPREFIX;
  if (!word_wrap) flags |= DT_END_ELLIPSIS;
  return flags;
}

String HtmlAttribute(const String& tag, const String& name, bool* found) {
  if (found) *found = false;
  const String upper = UpperCase(tag);
  const std::size_t at = upper.find(UpperCase(name));
  if (at == String::npos) return {};
  const std::size_t first = tag.find('"', at + name.size());
  if (first == String::npos) return {};
  const std::size_t second = tag.find('"', first + 1);
  if (second == String::npos) return {};
  if (found) *found = true;
  return tag.substr(first + 1, second - first - 1);
}

}  // namespace quenvar

namespace quenvar {

namespace {

enum class Align { kLeft, kRight, kCenter };

// Drawing state carried from line to line inside one call.
struct HtmlState {
  TFont font;
  TColor background = clNone;
  bool in_anchor = false;
  String anchor_value;
  int anchor_count = 0;
  int list_level = 0;
  bool sub = false, sup = false, shadow = false, error = false, hidden = false;
  int offset = 0;
  TColor font_saved_background = clNone;
  TColor anchor_saved_background = clNone;
  TColor hi_saved_color = clBlack, hi_saved_background = clNone;
};

struct HtmlLine {
  int width = 0, height = 0;
  Align align = Align::kLeft;
  int indent = 0;
  int sub_extra = 0, sup_extra = 0;
  bool over_anchor = false;
  bool clipped = false;  // ended in "..."; what follows takes no room
  int lift = 0;          // the text's bottom moved up to line up with a TOP or MIDDLE image
  int gh = 0;            // the height the line started with: "gh" in the font it starts in
  // The boxes of the anchor last met on the line, joined, and the anchor the
  // test point found on it: its whole extent on the line is the hover rectangle.
  TRect anchor_extent{};
  int extent_anchor = 0, hit_anchor = 0;
  std::size_t consumed = 0;
};

struct RunMetrics {
  int width = 0;
  int height = 0;  // of the box the width was measured in: one line or more
};

struct HtmlContext {
  TGPGraphics* graphics;
  const TFont& base;
  const THtmlDrawArgs& args;
  THtmlDrawResult& result;
  int flags;
  int gh_height = 0;
  // Every line is laid out twice, and the runs' fonts repeat: measurements
  // are kept for the call, by font and text.
  std::unordered_map<std::u16string, RunMetrics> runs{};
  std::unordered_map<std::u16string, int> line_heights{};  // "gh", by font
  // The run drawing sets the text rendering hint the heights are measured
  // with from then on; before it, heights are measured as the graphics stand.
  bool hinted = false;
};

// What DrawText shows of a run: "&&" is one ampersand and a lone "&" marks the
// hot key (not drawn), unless the text asked for no prefix handling.
String ShownText(const String& run, int flags) {
  if (flags & DT_NOPREFIX) return run;
  String out;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (run[i] == '&') {
      if (i + 1 < run.size() && run[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += run[i];
  }
  return out;
}

// What the run measurement depends on: name, size and the styles the GDI+ font takes.
std::u16string FontKey(const TFont& font) {
  std::u16string key = ToWideString(font.Name());
  key += u'\0';
  key += static_cast<char16_t>(font.Size() & 0xFFFF);
  key += static_cast<char16_t>((font.Size() >> 16) & 0xFFFF);
  key += static_cast<char16_t>(font.Style() & (fsBold | fsItalic | fsUnderline));
  key += u'\0';
  return key;
}

const RunMetrics& MeasureRun(HtmlContext& ctx, const WideString& text, const TFont& font) {
  auto [it, added] = ctx.runs.try_emplace(FontKey(font) + text);
  if (added) {
    TRect box{0, 0, 0, 0};
    DrawTextRun(ctx.graphics, text, -1, font, DT_CALCRECT, clNone, box);
    ctx.hinted = true;
    it->second = RunMetrics{box.Right - box.Left, box.Bottom - box.Top};
  }
  return it->second;
}

int RunWidth(HtmlContext& ctx, const WideString& text, const TFont& font) { return MeasureRun(ctx, text, font).width; }

// The height of "gh" in the font; kept once the rendering hint is set.
int LineHeight(HtmlContext& ctx, const TFont& font) {
  if (!ctx.hinted) return MeasureTextHeight(ctx.graphics, u"gh", font);
  auto [it, added] = ctx.line_heights.try_emplace(FontKey(font));
  if (added) it->second = MeasureTextHeight(ctx.graphics, u"gh", font);
  return it->second;
}

// MeasureTextHeight of the run. Text on one line is as high as any other line
// of its font, whatever its letters, so the width's measurement tells when the
// font's one-line height will do and a second measurement is not needed.
int RunHeight(HtmlContext& ctx, const WideString& text, const TFont& font) {
  if (text.empty() || !ctx.hinted) return MeasureTextHeight(ctx.graphics, text, font);
  const int line_height = LineHeight(ctx, font);
  if (MeasureRun(ctx, text, font).height == line_height) return line_height;
  return MeasureTextHeight(ctx.graphics, text, font);
}

// A line starts as high as "gh" in the font it starts in, which a FONT tag
// left open on an earlier line may have changed.
int LineStartHeight(HtmlContext& ctx, const TFont& font) {
  return FontKey(font) == FontKey(ctx.base) ? ctx.gh_height : LineHeight(ctx, font);
}

void AddStyle(TFont& font, int style, bool on) { font.SetStyle(on ? (font.Style() | style) : (font.Style() & ~style)); }

// A word outside the tag's quoted values, such as WRAP in <IMG src="a" wrap>.
bool HasBareWord(const String& upper_tag, std::string_view word) {
  auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  bool quoted = false;
  for (std::size_t i = 0; i < upper_tag.size(); ++i) {
    if (upper_tag[i] == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted || upper_tag.compare(i, word.size(), word) != 0) continue;
    const bool starts = i == 0 || !is_letter(upper_tag[i - 1]);
    const std::size_t after = i + word.size();
    if (starts && (after >= upper_tag.size() || !is_letter(upper_tag[after]))) return true;
  }
  return false;
}

// The longest start of text that, with "..." after it, fits in room; widths
// grow with the length, so halving finds it in a few measurements.
WideString ClipWithEllipsis(HtmlContext& ctx, const WideString& text, const TFont& font, int room) {
  const WideString dots = u"...";
  std::size_t fits = 0, over = text.size() + 1;
  while (over - fits > 1) {
    const std::size_t mid = fits + (over - fits) / 2;
    if (RunWidth(ctx, text.substr(0, mid) + dots, font) > room)
      over = mid;
    else
      fits = mid;
  }
  return text.substr(0, fits) + dots;
}

bool HtmlLayoutValue(const String& tag, const String& name, int* value) {
  bool found = false;
  const String text = HtmlAttribute(tag, name, &found);
  if (!found) return false;
  *value = HtmlVal(text);
  return true;
}

// One line of the text: measures it (draw false) or draws it in rect.
// Consumes the line from text; line.consumed tells how much. The second pass
// gets the first pass's line as measured, so that the whole line's text moves
// with an image's alignment, also the runs before the image.
void RenderHtml(HtmlContext& ctx, HtmlState& st, std::string_view text, const TRect& rect, bool measuring, bool paint,
                HtmlLine& line, const HtmlLine* measured = nullptr) {
  const THtmlDrawArgs& args = ctx.args;
  // Anchors are tested where the line really stands: in the second pass, or
  // in the only pass when measuring.
  const bool test = !measuring || args.measure_only;
  int x = rect.Left + (measuring ? 0 : st.offset);
  line.width = 0;
  line.height = line.gh = LineStartHeight(ctx, st.font);
  const int available = rect.Right - rect.Left - st.offset;
  // The measuring pass decides where lines break; the drawing pass draws the
  // whole line it was given, also when alignment or indent narrowed its box.
  const bool may_break = measuring;
  bool list_item_on_line = false;
  bool blank_before = false;  // the line's text so far ends in a blank
  std::size_t pos = 0;
  auto lift = [&] { return measured ? measured->lift : line.lift; };
  auto anchor_box = [&](const TRect& box, bool hit) {
    if (line.extent_anchor != st.anchor_count) {
      line.extent_anchor = st.anchor_count;
      line.anchor_extent = box;
    } else {
      TRect& e = line.anchor_extent;
      e = TRect{std::min(e.Left, box.Left), std::min(e.Top, box.Top), std::max(e.Right, box.Right),
                std::max(e.Bottom, box.Bottom)};
    }
    if (hit) {
      line.hit_anchor = st.anchor_count;
      ctx.result.anchor = st.anchor_value;
      ctx.result.mouse_anchor = st.anchor_count;
    }
    if (line.hit_anchor == st.anchor_count) ctx.result.hover_rect = line.anchor_extent;
  };
  while (pos < text.size()) {
    if (text[pos] != '<') {
      std::size_t end = text.find('<', pos);
      if (end == String::npos) end = text.size();
      if (args.word_wrap) {
        // Only up to the tag: a text of tags without blanks is not read to its end per run.
        const std::size_t blank = text.substr(pos, end - pos).find(' ');
        if (blank != String::npos && pos + blank + 1 < end) end = pos + blank + 1;
      }
      const std::string_view raw = text.substr(pos, end - pos);
      const String run = ReplaceRunEntities(String(raw));
      WideString shown = ToWideString(ShownText(run, ctx.flags));
      const int run_height = RunHeight(ctx, shown, st.font);
      int run_width = st.hidden || line.clipped ? 0 : RunWidth(ctx, shown, st.font);
      // A word that does not fit starts the next line when a blank came before it.
      if (may_break && args.word_wrap && line.width + run_width > available && run_width < available &&
          blank_before && line.width > 0) {
        break;
      }
      if (!raw.empty()) blank_before = raw.back() == ' ';
      if (!args.word_wrap && !st.hidden && !line.clipped && line.width + run_width > available) {
        // Cut to what fits with "..." after it.
        shown = ClipWithEllipsis(ctx, shown, st.font, available - line.width);
        run_width = RunWidth(ctx, shown, st.font);
        line.clipped = true;
      } else if (line.clipped) {
        run_width = 0;
      }
      line.height = std::max(line.height, run_height);
      if (st.sub && line.sub_extra < run_height / 4) line.sub_extra = run_height / 2;
      if (st.sup && line.sup_extra < run_height / 4) line.sup_extra = run_height / 2;
      ctx.result.plain_text += run;
      if (!st.hidden && run_width > 0) {
        int bottom = rect.Bottom;
        if (st.sup) bottom -= line.sup_extra;
        if (st.sub) bottom += line.sub_extra;
        bottom -= lift();
        TRect box{x, bottom - run_height, x + run_width, bottom};
        if (paint) {
          if (st.shadow) {
            TFont shadow_font;
            shadow_font.Assign(st.font);
            shadow_font.SetColor(args.shadow_color);
            TRect shadow_box{box.Left + args.shadow_offset, box.Top + args.shadow_offset, box.Right, box.Bottom};
            DrawTextRun(ctx.graphics, shown, -1, shadow_font, ctx.flags & ~DT_EXTERNALLEADING, clNone, shadow_box);
            ctx.hinted = true;
          }
          if (run != " ") {
            TRect drawn = box;
            DrawTextRun(ctx.graphics, shown, -1, st.font, ctx.flags & ~DT_EXTERNALLEADING, st.background, drawn);
            ctx.hinted = true;
          }
          if (st.error) {
            // 2-pixel zigzag along the line's bottom, starting on an even x.
            TGPPen pen(0xFFFF0000);
            const int b = rect.Bottom - lift();
            int sx = box.Left & ~1;
            bool rising = sx % 4 == 0;
            bool last = false;
            while (!last) {
              last = sx >= box.Right;
              ctx.graphics->DrawLine(&pen, sx, rising ? b - 2 : b - 4, sx + 2, rising ? b - 4 : b - 2);
              sx += 2;
              rising = !rising;
            }
          }
        }
        if (paint && st.in_anchor && st.anchor_count - 1 == args.focus_anchor) ctx.result.focus_value = st.anchor_value;
        if (test && st.in_anchor) {
          const bool over = args.test_x >= box.Left && args.test_x < box.Right;
          if (over) line.over_anchor = true;
          anchor_box(box, over && args.test_y >= box.Top && args.test_y < box.Top + ctx.gh_height);
        }
      }
      x += run_width;
      line.width += run_width;
      pos = end;
      continue;
    }
    const std::size_t close = text.find('>', pos);
    if (close == String::npos) {  // an unclosed tag ends the text
      pos = text.size();
      break;
    }
    const String tag(text.substr(pos, close - pos + 1));
    const String up = UpperCase(tag);
    const bool closing = up.size() > 1 && up[1] == '/';
    const String name = up.substr(closing ? 2 : 1);
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    bool ends_line = false;
    bool keep_tag = false;
    if (starts("BL")) {
      if (!closing) {
        if (!args.blink_phase) st.font.SetColor(args.background_color);
      } else {
        st.font.SetColor(ctx.base.Color());
      }
    } else if (starts("BO")) {
      if (!closing) {
        bool found = false;
        const String color = HtmlAttribute(up, "BGCOLOR", &found);
        if (!measuring && !args.selected) {
          if (found) st.background = HtmlColor(color);
          if (up.find("BGCOLORTO") != String::npos) st.background = clNone;
        }
      } else {
        st.font.SetColor(ctx.base.Color());
      }
    } else if (starts("BR")) {
      if (!closing) {
        ctx.result.plain_text += '\r';
        ends_line = true;
      } else {
        st.font.SetColor(ctx.base.Color());
      }
    } else if (starts("B>")) {
      AddStyle(st.font, fsBold, !closing);
    } else if (starts("A")) {
      if (!closing) {
        ++st.anchor_count;
        st.in_anchor = true;
        const std::size_t q1 = tag.find('"');
        const std::size_t q2 = q1 == String::npos ? q1 : tag.find('"', q1 + 1);
        st.anchor_value = q2 == String::npos ? String() : tag.substr(q1 + 1, q2 - q1 - 1);
        const bool looks = !args.hover_only || st.anchor_count == args.hover_anchor;
        st.anchor_saved_background = st.background;
        if (!measuring && looks) {
          AddStyle(st.font, fsUnderline, true);
          if (args.hover_color != clNone) st.background = args.hover_color;
          if (args.hover_text_color != clNone) st.font.SetColor(args.hover_text_color);
        }
        if (!args.selected && !(args.hover_only && looks && args.hover_text_color != clNone))
          st.font.SetColor(args.anchor_color);
      } else {
        st.in_anchor = false;
        AddStyle(st.font, fsUnderline, false);
        st.background = st.anchor_saved_background;
        if (!args.selected) st.font.SetColor(ctx.base.Color());
      }
    } else if (starts("E")) {
      st.error = !closing && !measuring;
    } else if (starts("F")) {
      if (!closing) {
        bool found = false;
        String value = HtmlAttribute(tag, "FACE", &found);
        if (found) st.font.SetName(value);
        value = HtmlAttribute(up, "BGCOLOR", &found);
        st.font_saved_background = st.background;
        if (found && !measuring && !args.selected) st.background = HtmlColor(value);
        // COLOR is also found inside BGCOLOR: look for one not preceded by "BG".
        std::size_t at = up.find("COLOR");
        while (at != String::npos && at >= 2 && up.compare(at - 2, 2, "BG") == 0) at = up.find("COLOR", at + 1);
        if (at != String::npos && !args.selected) {
          const String own = HtmlAttribute(up.substr(at), "COLOR", &found);
          if (found) st.font.SetColor(HtmlColor(own));
        }
        int size = 0;
        if (HtmlLayoutValue(up, "SIZE", &size)) {
          static constexpr int kSizes[] = {8, 10, 12, 14, 16};
          const int points = size >= 1 && size <= 5 ? kSizes[size - 1] : size;
          if (points > 0 && points <= 1000) st.font.SetSize(points);
        }
      } else {
        st.font.SetName(ctx.base.Name());
        st.font.SetSize(ctx.base.Size());
        if (!measuring && !args.selected) {
          st.font.SetColor(ctx.base.Color());
          st.background = st.font_saved_background;
        }
      }
    } else if (starts("HI")) {
      if (!closing) {
        st.hi_saved_color = st.font.Color();
        st.hi_saved_background = st.background;
        if (!measuring) {
          st.background = clHighlight;
          st.font.SetColor(0x8000000E);  // clHighlightText
        }
      } else {
        st.font.SetColor(st.hi_saved_color);
        st.background = st.hi_saved_background;
      }
    } else if (starts("HR")) {
      if (!closing) {
        if (paint) {
          TGPPen pen(0xFF000000);
          ctx.graphics->DrawLine(&pen, rect.Left, rect.Bottom + 1, rect.Right, rect.Bottom + 1);
        }
        ends_line = true;
      } else {
        st.font.SetColor(st.hi_saved_color);
        st.background = st.hi_saved_background;
      }
    } else if (starts("I>") && !closing) {
      AddStyle(st.font, fsItalic, true);
    } else if (closing && starts("I")) {
      AddStyle(st.font, fsItalic, false);
    } else if (starts("IM") && !closing) {
      bool found = false;
      const String source = HtmlAttribute(tag, "SRC", &found);
      int width = 0, height = 0;
      HtmlLayoutValue(up, "WIDTH", &width);
      HtmlLayoutValue(up, "HEIGHT", &height);
      // Negative or unbounded sizes are refused: the tag draws nothing.
      const bool refused = width < 0 || height < 0 || width > 10000 || height > 10000;
      TGDIPPicture* picture = nullptr;
      // Image-list ("IDX:") and shell-icon sources have nothing to draw from here.
      if (!refused && found && source.find(':') == String::npos && args.pictures)
        picture = args.pictures->FindPicture(source);
      if (picture && !picture->Empty()) {
        const int w = width > 0 && height > 0 ? width : picture->Width();
        const int h = width > 0 && height > 0 ? height : picture->Height();
        if (may_break && line.width > 0 && line.width + w > available) {
          keep_tag = true;
          ends_line = true;
        } else {
          // WRAP: the image hangs from the line's top over the lines below
          // and leaves the line its height; TOP and MIDDLE lift the text.
          const bool wrap = HasBareWord(up, "WRAP");
          const int height_before = line.height;
          line.height = std::max(line.height, h);
          if (up.find("\"TOP") != String::npos)
            line.lift = line.height - line.gh;
          else if (up.find("\"MIDDLE") != String::npos)
            line.lift = (line.height - line.gh) / 2;
          if (wrap) {
            line.height = height_before;
            line.lift = 0;
          }
          const int image_top = wrap ? rect.Top : rect.Bottom - h;
          const TRect box{x, image_top, x + w, image_top + h};
          if (paint) DrawImageKeyed(*picture, ctx.graphics, box);
          if (test && st.in_anchor) {
            const bool hit = args.test_x >= box.Left && args.test_x < box.Right && args.test_y >= box.Top &&
                             args.test_y < box.Bottom;
            if (hit) line.over_anchor = true;
            anchor_box(box, hit);
          }
          x += w;
          line.width += w;
        }
      }
    } else if (starts("IN")) {
      bool found = false, ok = false;
      const int n = HtmlVal(HtmlAttribute(up, "X", &found), &ok);
      if (found && ok && n > line.width) {
        line.width = n;
        x = rect.Left + n;
      }
    } else if (starts("L")) {
      if (!closing) {
        if (list_item_on_line) {
          keep_tag = true;
          ends_line = true;
        } else {
          list_item_on_line = true;
          const int indent = std::max(0, st.list_level - 1) * 12;
          x += indent;
          line.width += indent;
          if (!st.hidden && paint) {
            TFont symbol;
            symbol.Assign(st.font);
            symbol.SetName("Symbol");
            TRect box{x, rect.Bottom - lift() - ctx.gh_height, x + 12, rect.Bottom - lift()};
            DrawTextRun(ctx.graphics, st.list_level % 2 == 1 ? u"\u00B7" : u"o", -1, symbol,
                        ctx.flags & ~DT_EXTERNALLEADING, clNone, box);
            ctx.hinted = true;
          }
          x += 12;
          line.width += 12;
        }
      } else {
        ends_line = true;
      }
    } else if (starts("OF")) {
      if (!closing) {
        int n = 0;
        if (HtmlLayoutValue(up, "X", &n) && n >= 0 && n <= 100000) {
          x = rect.Left + n;
          line.width = n;
          st.offset = n;
        }
      } else {
        st.offset = 0;
      }
    } else if (closing && starts("O")) {
      st.offset = 0;
    } else if (starts("P")) {
      if (!closing) {
        bool found = false;
        const String align = HtmlAttribute(up, "ALIGN", &found);
        if (align.find("RIGHT") != String::npos) line.align = Align::kRight;
        if (align.find("LEFT") != String::npos) line.align = Align::kLeft;
        if (align.find("CENTER") != String::npos) line.align = Align::kCenter;
        int indent = 0;
        if (HtmlLayoutValue(up, "INDENT", &indent) && indent >= 0 && indent <= 100000) line.indent = indent;
        if (up.find("BGCOLOR") != String::npos && up.find("BGCOLORTO") != String::npos && !measuring)
          st.background = clNone;
      } else {
        if (!measuring) st.background = clNone;
        ends_line = true;
      }
    } else if (starts("SH")) {
      st.shadow = !closing;
    } else if (closing && starts("SU")) {
      st.sub = st.sup = false;
    } else if (up == "<SUB>") {
      st.sub = true;
    } else if (up == "<SUP>") {
      st.sup = true;
    } else if (starts("S>") && !closing) {
      AddStyle(st.font, fsStrikeOut, true);
    } else if (closing && starts("S")) {
      AddStyle(st.font, fsStrikeOut, false);
    } else if (starts("U>")) {
      AddStyle(st.font, fsUnderline, !closing);
    } else if (starts("U")) {
      if (!closing) {
        ++st.list_level;
        ends_line = true;
      } else if (st.list_level > 0) {
        --st.list_level;
      } else {
        AddStyle(st.font, fsUnderline, false);
      }
    } else if (starts("Z")) {
      st.hidden = !closing;
    }
    if (!keep_tag) pos = close + 1;
    if (ends_line) break;
  }
  line.consumed = pos;
}

}  // namespace

bool DrawHtmlText(TGPGraphics* graphics, const TFont& font, const String& text, const TRect& rect,
                  const THtmlDrawArgs& args, THtmlDrawResult& result) {
  result = THtmlDrawResult{};
  HtmlContext ctx{graphics, font, args, result, HtmlTextFlags(text, args.word_wrap)};
  const String prepared = PrepareHtmlText(text);
  std::string_view rest = prepared;
  HtmlState state;
  state.font.Assign(font);
  ctx.gh_height = MeasureTextHeight(graphics, u"gh", font);
  const bool drawing = !args.measure_only;
  bool on_anchor = false;
  TRect box = rect;
  box.Left += 1;
  int top = box.Top;
  int widest = 0, lines = 0;
  while (!rest.empty()) {
    ++lines;
    HtmlState measured = state;
    HtmlLine line;
    const std::size_t plain_before = result.plain_text.size();
    RenderHtml(ctx, measured, rest, TRect{box.Left, top, box.Right, box.Bottom}, true, false, line);
    if (line.consumed == 0) line.consumed = std::min<std::size_t>(1, rest.size());  // always get on
    const std::string_view line_text = rest.substr(0, line.consumed);
    rest.remove_prefix(line.consumed);
    int height = line.height;
    if (!rest.empty()) height += args.line_spacing;
    TRect line_rect{box.Left, top, box.Right, top + line.sup_extra + line.height};
    if (line.align == Align::kRight && box.Right - line.width > line_rect.Left) line_rect.Left = box.Right - line.width;
    if (line.align == Align::kCenter && (box.Right - box.Left - line.width) / 2 > 0)
      line_rect.Left += (box.Right - box.Left - line.width) / 2;
    line_rect.Left += line.indent;
    if (drawing) {
      // The plain text is collected once, by the pass that draws.
      result.plain_text.resize(plain_before);
      HtmlLine drawn;
      RenderHtml(ctx, state, line_text, line_rect, false, !args.anchor_test, drawn, &line);
      if (drawn.over_anchor) on_anchor = true;
    } else {
      state = measured;
      if (line.over_anchor) on_anchor = true;
    }
    widest = std::max(widest, line.width);
    top += height + line.sub_extra + line.sup_extra;
    result.height += height + line.sub_extra + line.sup_extra;
    if (drawing && top + ctx.gh_height > box.Bottom) break;
  }
  if (result.height == 0) result.height = ctx.gh_height;
  result.height += 2;
  result.width = lines > 0 ? widest + 2 : 0;
  result.anchor_count = state.anchor_count;
  return on_anchor;
}

}  // namespace quenvar
