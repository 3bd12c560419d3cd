// Tests of the general float format that the analysis boxes use.
#include <gtest/gtest.h>

#include "analysis/general_float_format.h"

namespace quenvar {
namespace {

// Compares the exact text that FloatToStrF15 returns for a table of long doubles and separators.
// The rows pin rounding to 15 significant digits, no trailing zeros and no sign on negative zero.
// They also pin both edges of plain notation: 0.00001 and 123456789012345 stay plain, while
// 0.0000015 and 1e15 turn to an exponent of at least two digits.
TEST(FloatToStrF15, Table) {
  const struct {
    const char* name;
    long double value;
    char separator;
    const char* expected;
  } cases[] = {
      {"integral", 66.0L, '.', "66"},
      {"integral, large", 6258.0L, '.', "6258"},
      {"15 digits, rounded down", 603.2L / 11.0L, '.', "54.8363636363636"},
      {"float widened", static_cast<long double>(49.7381820678711f), '.', "49.7381820678711"},
      {"negative", -607.5L, '.', "-607.5"},
      {"comma", -607.5L, ',', "-607,5"},
      {"rounded up at the 15th digit", 2.0L / 3.0L, '.', "0.666666666666667"},
      {"carry into a new digit", 9.9999999999999999L, '.', "10"},
      {"zero", 0.0L, '.', "0"},
      {"negative zero has no sign", -0.0L, '.', "0"},
      {"smallest fixed exponent", 0.00001L, '.', "0.00001"},
      {"small fraction", 0.000123L, ',', "0,000123"},
      {"below the fixed range", 0.0000015L, '.', "1.5E-06"},
      {"largest fixed exponent", 123456789012345.0L, '.', "123456789012345"},
      {"above the fixed range", 1e15L, '.', "1E+15"},
      {"above the fixed range, fraction", -2.5e20L, ',', "-2,5E+20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The separator replaces the point in front of an exponent too: -2.5e20 with ',' must give
    // -2,5E+20.
    EXPECT_EQ(FloatToStrF15(c.value, c.separator), c.expected);
  }
}

}  // namespace
}  // namespace quenvar
