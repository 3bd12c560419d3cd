// Tests of the text and number conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vcl/sysutils.h"

namespace quenvar {
namespace {

class SysUtilsTest : public ::testing::Test {
 protected:
  // The format settings outlive a single test, so a separator changed in one would otherwise leak
  // into the next.
  void TearDown() override { FormatSettings().DecimalSeparator = '.'; }
};

TEST_F(SysUtilsTest, FloatToStrGeneralFormat) {
  // The text has at most 15 significant digits, with trailing zeros dropped. 0.00001 is still
  // written plainly and 0.000001 is not; at the upper end the form is chosen after rounding, so
  // 999999999999999.5, with 15 digits before the point, becomes 1E15.
  const struct {
    long double value;
    char separator;
    const char* expected;
  } cases[] = {
      {66, '.', "66"},
      {603.2L / 11, '.', "54.8363636363636"},
      {static_cast<long double>(49.7381820678711f), '.', "49.7381820678711"},
      {-607.5L, '.', "-607.5"},
      {-607.5L, ',', "-607,5"},
      {603.2L / 11, ',', "54,8363636363636"},
      {0, '.', "0"},
      {0.1L, '.', "0.1"},
      {1.0L / 3, '.', "0.333333333333333"},
      {0.00001L, '.', "0.00001"},
      {0.000001L, '.', "1E-6"},
      {123456789012345.0L, '.', "123456789012345"},
      {1234567890123456.0L, '.', "1.23456789012346E15"},
      {2.5e-3L, ',', "0,0025"},
      // An exact half at the 16th digit goes away from zero, not to the even digit.
      {74.79156494140625L, '.', "74.7915649414063"},
      {-74.79156494140625L, '.', "-74.7915649414063"},
      {1234567890123.125L, ',', "1234567890123,13"},
      {std::ldexp(1.0L, -22), '.', "2.38418579101563E-7"},
      {std::nextafter(74.79156494140625L, 0.0L), '.', "74.7915649414062"},
      {999999999999999.5L, '.', "1E15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    FormatSettings().DecimalSeparator = c.separator;
    EXPECT_EQ(FloatToStr(c.value), c.expected);
  }
}

TEST_F(SysUtilsTest, StrToIntAcceptsWhatTheClassLibraryAccepts) {
  const struct {
    const char* text;
    // The lowest int is written as a difference because 2147483648 alone does not fit an int.
    int value;
  } good[] = {{"22", 22}, {"-3", -3}, {"+7", 7}, {"00", 0}, {"$1F", 31}, {"2147483647", 2147483647},
              {"-2147483648", -2147483647 - 1}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
  // Blanks are refused on either side here, though StrToFloat takes them, and one past the top of
  // the int range is an error, not a wrap.
  for (const char* bad : {"", "abc", " 22", "22 ", "2.5", "-", "2147483648", "1e3"}) {
    SCOPED_TRACE(bad);
    try {
      StrToInt(bad);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST_F(SysUtilsTest, StrToFloatUsesTheUserSeparator) {
  EXPECT_EQ(StrToFloat("50.5"), 50.5L);
  EXPECT_EQ(StrToFloat(" -2 "), -2.0L);
  EXPECT_EQ(StrToFloat("1e2"), 100.0L);
  // The user's separator replaces the dot rather than joining it: with a comma set, 50.5 no longer
  // converts.
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("50,5"), 50.5L);
  try {
    StrToFloat("50.5");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'50.5' is not a valid floating point value");
  }
  EXPECT_THROW(StrToFloat("abc"), EConvertError);
  EXPECT_THROW(StrToFloat(""), EConvertError);
}

TEST_F(SysUtilsTest, TextRoutines) {
  EXPECT_EQ(Pos("", "ACGT"), 0);
  // Positions count from 1 and the first match wins, so 0 is free to mean not found, also for an
  // empty search text.
  EXPECT_EQ(Pos("GT", "ACGTGT"), 3);
  EXPECT_EQ(Pos("X", "ACGT"), 0);
  EXPECT_EQ(UpperCase("acgt\xC3\xB1"), "ACGT\xC3\xB1");  // ñ stays: ASCII only
  EXPECT_EQ(StringReplace("aAbA", "a", "x", rfReplaceAll), "xAbA");
  EXPECT_EQ(StringReplace("aAbA", "a", "x", rfReplaceAll | rfIgnoreCase), "xxbx");
  EXPECT_EQ(StringReplace("aAbA", "a", "x", rfIgnoreCase), "xAbA");
  // Case is ignored beyond ASCII here, unlike in UpperCase: C3 86 and C3 A6 are Æ and æ, and both
  // match.
  EXPECT_EQ(StringReplace("\xC3\x86\xC3\xA6", "\xC3\xA6", "T", rfReplaceAll | rfIgnoreCase), "TT");
  EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST_F(SysUtilsTest, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(13, 62, 100), 8);    // 8.06
  EXPECT_EQ(MulDiv(50, 89, 100), 45);   // 44.5
  EXPECT_EQ(MulDiv(-50, 89, 100), -45);
  // A zero divisor gives -1 instead of a trap, the same value as a true quotient of -1.
  EXPECT_EQ(MulDiv(10, 1, 0), -1);
}

}  // namespace
}  // namespace quenvar
