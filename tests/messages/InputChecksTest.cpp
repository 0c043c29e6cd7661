/*
 * Tests the input checks that turn typed text into error messages: invalid numbers, range checks,
 * derived-value checks and a first-character digit test. Each check returns false when the text
 * fails and appends a message to the list passed in. Messages follow the language and decimal
 * separator of the CheckContext given. Range bounds are read from the context's settings when the
 * check runs, so changing a field such as TableEndAge moves a bound. The last test runs under the
 * Danish process locale to show that only the context's separator counts.
 */
#include <gtest/gtest.h>

#include "messages/InputChecks.h"
#include "formats/NumberText.h"
#include "support/DanishLocale.h"

namespace orven {
namespace {

// An English context with the given separator; every other field keeps its default.
CheckContext English(char separator = '.') {
  CheckContext context;
  context.language = Language::English;
  context.decimalSeparator = separator;
  return context;
}

TEST(InputChecks, InvalidNumbersQuoteTheTextOnlyForReals) {
  MessageList messages;
  EXPECT_FALSE(CheckFloat("20,5", English('.'), messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Kind, MessageKind::Error);
  EXPECT_EQ(messages[0].Text, "   Invalid character(s): String is not a valid number!     \"20,5\"");
  messages.clear();
  EXPECT_FALSE(CheckInteger("12.0", English(), messages));
  EXPECT_EQ(messages.at(0).Text, "   Invalid character(s): String is not a valid number!   ");
  // A default-constructed context gets the Danish text, so its language defaults to Danish.
  CheckContext danish;
  messages.clear();
  EXPECT_FALSE(CheckInteger("x", danish, messages));
  EXPECT_EQ(messages.at(0).Text, "   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   ");
}

TEST(InputChecks, RangeBoundsComeFromTheSettingsAtTheMomentOfTheCheck) {
  CheckContext context = English();
  // With TableEndAge 60, the upper bound of kind 1 is 59: 60 fails, 59 passes, and the message
  // shows 16 - 59.
  context.TableEndAge = 60;
  MessageList messages;
  EXPECT_FALSE(CheckRange(1, "60", context, messages));
  EXPECT_EQ(messages.at(0).Text,
            "   The value entered (60) is out or range!   \r\n   The valid range is: 16 - 59   ");
  EXPECT_TRUE(CheckRange(1, "59", context, messages));
  messages.clear();
  // With the comma as separator, 0,0005 reads as a number below kind 10's lower bound of 0,001.
  // The message quotes the text as typed.
  EXPECT_FALSE(CheckRange(10, "0,0005", English(','), messages));
  EXPECT_EQ(messages.at(0).Text,
            "   The value entered (0,0005) is out or range!   \r\n   The valid range is: 0,001 - 1,5   ");
  for (const char* bound : {"0.8", "1.2"}) EXPECT_TRUE(CheckRange(15, bound, context, messages)) << bound;
  // Kind 5's lower bound is one above ThinStartAge: 30 gives 31.
  context.ThinStartAge = 30;
  EXPECT_EQ(RangeOfKind(5, context).lower, 31);
  EXPECT_EQ(RangeOfKind(20, context).upper, 200);
}

TEST(InputChecks, DerivedValuesReportOnlyWhenAsked) {
  CheckContext danish;
  MessageList messages;
  // With reporting off, a failed derived check returns false and adds no message.
  EXPECT_FALSE(CheckRangeA(17, "250", danish, false, messages));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(CheckRangeA(17, "250", danish, true, messages));
  EXPECT_EQ(messages.at(0).Text,
            "   En indtastet eller afledt værdi (250) er uden for det tilladte interval!   \r\n"
            "   Det tilladte interval er: 1 - 200   ");
  EXPECT_TRUE(CheckRangeA(18, "25000", danish, true, messages));
}

TEST(InputChecks, CharIsNumberTestsTheFirstCharacter) {
  EXPECT_TRUE(CharIsNumber("0"));
  EXPECT_TRUE(CharIsNumber("9"));
  EXPECT_FALSE(CharIsNumber(","));
  EXPECT_FALSE(CharIsNumber(""));
  EXPECT_FALSE(CharIsNumber("x1"));
}

// The bounds in a message follow the separator asked for, not the process locale.
TEST(InputChecks, RangeMessagesUnderTheDanishLocaleUseTheRegionalSeparator) {
  testing::DanishLocale danish;
  ASSERT_TRUE(danish.Active());
  CheckContext context;
  context.language = Language::Danish;
  context.decimalSeparator = ',';
  MessageList messages;
  EXPECT_TRUE(CheckFloat("0,5", context, messages));
  EXPECT_FALSE(CheckRange(10, "1,6", context, messages));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].Text.find("0,001 - 1,5"), std::string::npos) << messages[0].Text;
}

}  // namespace
}  // namespace orven
