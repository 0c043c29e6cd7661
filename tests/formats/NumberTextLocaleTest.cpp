/*
 * Runs the number formatting and parsing under the Danish C locale, whose decimal mark is a comma.
 * The results must follow only the separator argument. Parsing must refuse the other decimal mark,
 * read underflow as zero and refuse overflow.
 */
#include <gtest/gtest.h>

#include "formats/NumberText.h"
#include "support/DanishLocale.h"

namespace orven {
namespace {

// The separator is the one the caller names, never the process locale's.
TEST(NumberTextUnderDanishLocale, SeparatorIsTheCallersOnly) {
  testing::DanishLocale danish;
  ASSERT_TRUE(danish.Active()) << "da_DK.UTF-8 is missing: make it with localedef";

  EXPECT_EQ(FormatFixed(6.2, 1, ','), "6,2");
  EXPECT_EQ(FormatFixed(6.2, 1, '.'), "6.2");
  EXPECT_EQ(FormatFixed(1234.5678, 2, '.'), "1234.57");
  EXPECT_EQ(FormatGeneral(0.001, '.'), "0.001");
  EXPECT_EQ(FormatGeneral(1.5, ','), "1,5");

  struct Case {
    const char* text;
    char separator;
    bool ok;
    double value;
  };
  // "14.5" with ',' and "14,5" with '.' must both fail. "1e-400" underflows and reads as 0, while
  // "1e400" overflows and is refused.
  const Case cases[] = {
      {"14,5", ',', true, 14.5}, {"14.5", '.', true, 14.5}, {"6,2", ',', true, 6.2},
      {"14.5", ',', false, 0},   {"14,5", '.', false, 0},   {"+2,5E1", ',', true, 25},
      {"1e-400", '.', true, 0},  {"-1e-400", '.', true, 0}, {"0.0000e-999999999999999999999", '.', true, 0},
      {"1e400", '.', false, 0},  {"123e-3", '.', true, 0.123}, {"+", '.', false, 0},
  };
  for (const Case& c : cases) {
    // The -1 start would show if a successful parse left the value unset.
    double value = -1;
    EXPECT_EQ(ParseFloat(c.text, c.separator, value), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace orven
