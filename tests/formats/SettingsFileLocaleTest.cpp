#include <gtest/gtest.h>

#include "support/DanishLocale.h"
#include "formats/SettingsFileFormat.h"

namespace orven {
namespace {

// The settings file holds the decimal point whatever the process locale, and
// reads back what it wrote.
TEST(SettingsFileFormatUnderDanishLocale, WritesAndReadsThePoint) {
  testing::DanishLocale danish;
  ASSERT_TRUE(danish.Active()) << "da_DK.UTF-8 is missing: make it with localedef";

  EXPECT_EQ(FieldR(1, 6), " 1.000000");
  EXPECT_EQ(FieldR(25, 4), "  25.0000");
  EXPECT_EQ(FieldE15(12.3456789), " 1.234568E+0001");
  EXPECT_EQ(FieldE15(-0.00123), "-1.230000E-0003");

  const std::string line = FieldR(1, 6) + " " + FieldE15(14.5) + "     0,9    +7";
  LineFields fields(line);
  EXPECT_EQ(fields.Real(), 1.0);
  EXPECT_EQ(fields.Real(), 14.5);
  EXPECT_EQ(fields.Lenient(), 0.9);
  EXPECT_EQ(fields.Integer(), 7);
}

}  // namespace
}  // namespace orven
