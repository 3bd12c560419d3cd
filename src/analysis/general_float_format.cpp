// Analysis core: general float format. glibc's printf rounds long double
// correctly, so the digits come from "%.14Le" and only the layout is ours.
#include "analysis/general_float_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quenvar {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLowestFixedExponent = -5;
constexpr int kHighestFixedExponent = 14;

}  // namespace

std::string FloatToStrF15(long double value, char decimal_separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // The class library prints a zero without a sign, also a negative zero.
  if (value == 0) return "0";

  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, value);

  // buffer: [-]d.dddddddddddddde[+-]X...
  const char* p = buffer;
  std::string out;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent) {
    out += digits[0];
    if (count > 1) {
      out += decimal_separator;
      out.append(digits, 1, std::string::npos);
    }
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    out += exponent_text;
    return out;
  }

  if (exponent < 0) {
    out += '0';
    out += decimal_separator;
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const int integer_digits = exponent + 1;
  if (count <= integer_digits) {
    out += digits;
    out.append(static_cast<std::size_t>(integer_digits - count), '0');
    return out;
  }
  out.append(digits, 0, static_cast<std::size_t>(integer_digits));
  out += decimal_separator;
  out.append(digits, static_cast<std::size_t>(integer_digits), std::string::npos);
  return out;
}

}  // namespace quenvar
