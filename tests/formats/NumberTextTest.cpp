/*
 * Pins the text form of numbers: the general format is the shortest that reads back the same, the
 * fixed format has a set number of decimals, and both use the separator the caller gives. Parsing
 * accepts only the caller's separator and surrounding spaces. It refuses empty text, words,
 * infinity, NaN, hexadecimal, repeated separators and overflow. Integer parsing takes exactly the
 * int range.
 */
#include <gtest/gtest.h>

#include "formats/NumberText.h"

namespace orven {
namespace {

TEST(NumberText, GeneralFormatIsShortestWithTheRegionalSeparator) {
  EXPECT_EQ(FormatGeneral(0.001, '.'), "0.001");
  EXPECT_EQ(FormatGeneral(1.5, ','), "1,5");
  EXPECT_EQ(FormatGeneral(25, ','), "25");
  EXPECT_EQ(FormatGeneral(-10000, '.'), "-10000");
  // 0.1 + 0.2 is not 0.3 as a double, and the shortest text that reads back the same needs all 17
  // digits.
  EXPECT_EQ(FormatGeneral(0.1 + 0.2, '.'), "0.30000000000000004");
  // Small and large values switch to exponent form with a capital 'E' and no padded exponent
  // digits.
  EXPECT_EQ(FormatGeneral(1e-7, ','), "1E-7");
  EXPECT_EQ(FormatGeneral(-1e24, '.'), "-1E+24");
  // 14.25 is exact in binary, so one decimal is a tie, and the tie goes to the even digit 2.
  EXPECT_EQ(FormatFixed(14.25, 1, ','), "14,2");
  EXPECT_EQ(FormatFixed(-0.5, 0, '.'), "-0");
}

TEST(NumberText, ParsingAcceptsOnlyNumbersInTheRegionalForm) {
  struct Case {
    const char* text;
    char separator;
    bool ok;
    double value;
  };
  // A subnormal such as 1e-310 is accepted with its value, while "1e999" overflows and is refused.
  const Case cases[] = {
      {"20,5", ',', true, 20.5},  {" -1,5E2 ", ',', true, -150}, {"20.5", '.', true, 20.5},
      {"20,5", '.', false, 0},    {"20.5", ',', false, 0},       {"", '.', false, 0},
      {"abc", '.', false, 0},     {"inf", '.', false, 0},        {"nan", '.', false, 0},
      {"0x10", '.', false, 0},    {"1e999", '.', false, 0},      {"1.5.2", '.', false, 0},   {"1e-310", '.', true, 1e-310},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(ParseFloat(c.text, c.separator, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  int n = 0;
  EXPECT_TRUE(ParseInteger(" 42 ", n));
  EXPECT_EQ(n, 42);
  // -2147483648 is the int minimum and parses; 2147483648 is one past the maximum and is refused.
  EXPECT_TRUE(ParseInteger("-2147483648", n));
  for (const char* bad : {"12.0", "2147483648", "", "4a", "--3", "+-3"}) EXPECT_FALSE(ParseInteger(bad, n)) << bad;
}

}  // namespace
}  // namespace orven
