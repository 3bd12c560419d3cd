// Class-library layer: text and number conversions with the class library's
// formats and messages.
#include "platform/vcl/sysutils.h"

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quenvar {

// Converts between text and numbers and edits UTF-8 strings byte by byte, following the class
// library's rules. One settings object, built on the first call here and shared by every caller,
// holds the decimal separator that StrToFloat accepts and FloatToStrF writes, so a change through
// the returned reference affects both at once. Parsing checks the text itself and throws
// EConvertError on a bad character or range. Formatting goes from FloatToStr through FloatToStrF
// to RoundedDigits, which settles the digits before they are laid out. Case changes and
// replacement work on bytes, not characters.
TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

void LoadLocaleFormatSettings() {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the returned pointer
  // refers to.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "");
  const lconv* conv = std::localeconv();
  // Only a one-byte separator fits the char field; with a longer or empty one the current setting
  // stays.
  if (conv && conv->decimal_point && conv->decimal_point[0] && !conv->decimal_point[1]) {
    FormatSettings().DecimalSeparator = conv->decimal_point[0];
  }
  // The C library itself keeps "C" so that our own parsing stays predictable.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

String IntToStr(long long value) { return std::to_string(value); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Accumulates in 64 bits and checks the range after each digit, so even a very long input fails
// before the accumulator can overflow.
int StrToInt(const String& text) {
  // Like the class library: optional sign, decimal digits or $hex, no blanks.
  auto fail = [&]() -> int { throw EConvertError("'" + text + "' is not a valid integer value"); };
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Catches both the empty text and a lone sign.
  if (i >= text.size()) return fail();
  long long value = 0;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
      (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))) {
    i += text[i] == '0' ? 2 : 1;
    // A prefix with no digit after it, such as "$" or "0x", is an error and not zero.
    if (i >= text.size()) return fail();
    for (; i < text.size(); ++i) {
      const char c = text[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return fail();
      value = value * 16 + d;
      if (value > 0xFFFFFFFFLL) return fail();
    }
    // "$FFFFFFFF" gives 4294967295 - 4294967296 = -1.
    if (value > std::numeric_limits<int>::max()) value -= 0x100000000LL;  // as a 32-bit pattern
  } else {
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c < '0' || c > '9') return fail();
      value = value * 10 + (c - '0');
      // The limit is one above the largest int so that "-2147483648" gets through; the check after
      // the loop rejects the same digits without a minus.
      if (value > 2147483648LL) return fail();
    }
    if (!negative && value > std::numeric_limits<int>::max()) return fail();
  }
  return static_cast<int>(negative ? -value : value);
}

// Rebuilds the number in s with '.' as its separator, the form strtold reads under the "C" numeric
// locale. With ',' set, "1,5" becomes "1.5", while "1.5" itself is rejected.
long double StrToFloat(const String& text) {
  auto fail = [&]() -> long double {
    throw EConvertError("'" + text + "' is not a valid floating point value");
  };
  // Leading and trailing blanks are allowed; the separator is the user's.
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  if (b == e) return fail();
  std::string s;
  const char sep = FormatSettings().DecimalSeparator;
  bool digits = false, exp_digits = false, seen_sep = false, seen_exp = false;
  for (std::size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      (seen_exp ? exp_digits : digits) = true;
      s += c;
    } else if (c == sep && !seen_sep && !seen_exp) {
      seen_sep = true;
      s += '.';
    } else if ((c == 'e' || c == 'E') && digits && !seen_exp) {
      seen_exp = true;
      s += 'e';
    } else if ((c == '+' || c == '-') && (i == b || text[i - 1] == 'e' || text[i - 1] == 'E')) {
      s += c;
    } else {
      return fail();
    }
  }
  // Refuses texts that strtold would read only in part, such as "1e", or that hold just a sign or
  // separator.
  if (!digits || (seen_exp && !exp_digits)) return fail();
  errno = 0;
  const long double v = std::strtold(s.c_str(), nullptr);
  // ERANGE also reports underflow, so the infinity test limits the failure to overflow; a tiny
  // value is returned as strtold gives it.
  if (errno == ERANGE && std::isinf(v)) return fail();
  return v;
}

namespace {

// The digits argument counts significant digits; %Le takes those after the point, hence the minus
// one. The rounding mode belongs to the thread's floating-point environment and must be put back,
// or later arithmetic would round differently.
int PrintInMode(char* buf, std::size_t size, long double value, int digits, int mode) {
  const int saved = std::fegetround();
  std::fesetround(mode);
  const int n = std::snprintf(buf, size, "%.*Le", digits - 1, value);
  std::fesetround(saved);
  return n;
}

// The class library rounds an exact half away from zero, where printf rounds it
// to even: 74.79156494140625 must give 74.7915649414063. A tie is a value that
// one more digit writes exactly (rounded down and up alike) ending in 5.
void RoundedDigits(char* buf, std::size_t size, long double value, int precision) {
  // Holds one digit more than asked for. Expects a finite value, since "inf" and "nan" have no 'e'
  // to search for; FloatToStrF returns earlier for those.
  char more[64];
  std::snprintf(more, sizeof more, "%.*Le", precision, value);
  if (*(std::strchr(more, 'e') - 1) == '5') {
    // Away from zero means down for a negative value and up for a positive one.
    const int away = value < 0 ? FE_DOWNWARD : FE_UPWARD;
    char down[64], up[64];
    PrintInMode(down, sizeof down, value, precision + 1, FE_TOWARDZERO);
    PrintInMode(up, sizeof up, value, precision + 1, away);
    if (std::strcmp(down, up) == 0) {
      PrintInMode(buf, size, value, precision, away);
      return;
    }
  }
  std::snprintf(buf, size, "%.*Le", precision - 1, value);
}

}  // namespace

String FloatToStrF(long double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  // Digits rounded once from the exact extended value, then laid out as the
  // class library's general format does.
  char buf[64];
  RoundedDigits(buf, sizeof buf, value, precision);
  std::string mant(buf, std::strchr(buf, 'e'));
  // Read from the rounded text, so a carry counts: 9.99 at two digits prints as 1.0e+01 and gives
  // exponent 1.
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  const bool negative = mant[0] == '-';
  std::string digits;
  for (char c : mant) {
    if (c >= '0' && c <= '9') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const char sep = FormatSettings().DecimalSeparator;
  std::string out = negative ? "-" : "";
  // At precision 15, 1e15 becomes "1E15" and 0.000001 becomes "1E-6", while 0.00001 is still
  // written out.
  if (exponent >= precision || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += sep + digits.substr(1);
    out += 'E' + std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += '0';
    out += sep;
    // For 0.00012 the exponent is -4, so three zeros go before the digits "12".
    out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // 12.5 has exponent 1, so two of its digits "125" precede the separator; 1200 has digits "12"
  // and gets two zeros back.
  const auto int_len = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= int_len) {
    out += digits + std::string(int_len - digits.size(), '0');
  } else {
    out += digits.substr(0, int_len) + sep + digits.substr(int_len);
  }
  return out;
}

String FloatToStr(long double value) { return FloatToStrF(value, 15); }

// The lead byte carries the length and top bits, each following byte six more: U+00ED becomes C3
// AD.
void AppendUtf8(String& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The explicit copy selects the rvalue overload; passing text directly would call this function
// again without end.
String UpperCase(const String& text) { return UpperCase(String(text)); }

String UpperCase(String&& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return std::move(text);
}

String LowerCase(const String& text) {
  String out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

String WithLfLineBreaks(std::string_view text) {
  String out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    // Swallows the LF of a CR LF pair, so the pair yields one break.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

// Drops control characters as well as spaces. The unsigned casts keep UTF-8 bytes from 0x80 up
// from comparing as negative and being trimmed.
String Trim(const String& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

// Counts bytes, so a two-byte letter before the match moves the result by two.
int Pos(const String& pattern, const String& text) {
  if (pattern.empty()) return 0;
  const auto p = text.find(pattern);
  return p == String::npos ? 0 : static_cast<int>(p) + 1;
}

namespace {

// Folds a UTF-8 text for case-blind comparison: ASCII and the Latin-1
// letters (U+00C0..U+00DE except U+00D7) map to lower case; byte offsets
// of the folded text match the original's.
String FoldCase(const String& text) {
  String out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto t = static_cast<unsigned char>(out[i + 1]);
      // The second byte of the pair carries the case: C3 89 becomes C3 A9. 0x97 is the
      // multiplication sign.
      if (t >= 0x80 && t <= 0x9E && t != 0x97) out[i + 1] = static_cast<char>(t + 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace

String StringReplace(const String& text, const String& from, const String& to, int flags) {
  // An empty pattern would match at the same place forever.
  if (from.empty()) return text;
  const bool ignore_case = flags & rfIgnoreCase;
  const String hay = ignore_case ? FoldCase(text) : text;
  const String needle = ignore_case ? FoldCase(from) : from;
  String out;
  std::size_t at = 0;
  while (true) {
    const auto p = hay.find(needle, at);
    if (p == String::npos) break;
    // Matches are found in the folded copy but the text is taken from the original, which keeps
    // its case; this relies on equal byte offsets in both.
    out.append(text, at, p - at);
    out += to;
    // Continues after the match, so inserted text is never searched and matches don't overlap:
    // "aaa" with "aa" replaced by "b" gives "ba".
    at = p + needle.size();
    if (!(flags & rfReplaceAll)) break;
  }
  out.append(text, at, String::npos);
  return out;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  // Adding half the divisor to absolute values rounds halves away from zero: -7 * 1 / 2 gives (7 +
  // 1) / 2 = 4, then -4.
  const long long q = (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
  return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

}  // namespace quenvar
