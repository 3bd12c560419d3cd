#include "smoothcontrols/html_render.h"

#include <cstdint>
#include <iterator>
#include <limits>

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
