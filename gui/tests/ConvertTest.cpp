/*
 * Checks text conversion through tables of inputs: which spellings of an integer StrToInt takes,
 * the error it raises for the rest, and how StripHotkeys cleans a menu caption.
 */
#include <gtest/gtest.h>

#include "gui/Convert.h"
#include "gui/Exceptions.h"
#include "gui/Menu.h"
#include "platform/Text.h"

namespace tonvex::gui {
namespace {

// The sign comes before the hex prefix. Hex digits may fill all 32 bits and are read as a signed
// value, so $FFFFFFFF is -1.
TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    std::u16string text;
    int32_t Value;
  } cases[] = {
      {u"0", 0},           {u"42", 42},           {u"-42", -42},          {u"+7", 7},
      {u"  12", 12},       {u"$1F", 31},          {u"0x1f", 31},          {u"0X10", 16},
      {u"-$10", -16},      {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN},
      {u"$FFFFFFFF", -1},  {u"007", 7},           {u"x1F", 31},           {u"-X10", -16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToInt(c.text), c.Value) << ToUtf8(c.text);
  }
}

// Blanks are accepted in front but not behind. The range cases lie one past each limit, and the
// error quotes the input unchanged.
TEST(StrToInt, RaisesTheConversionErrorWithThePlatformText) {
  const std::u16string bad[] = {u"", u" ", u"-", u"$", u"0x", u"x", u"0x$1", u"$x1", u"x-1", u"12a", u"1 ", u"1.5", u"abc",
                                u"2147483648", u"-2147483649", u"$100000000", u"(null)"};
  for (const std::u16string& text : bad) {
    try {
      StrToInt(text);
      // Records the failure without leaving the loop, so the remaining inputs are still tried.
      ADD_FAILURE() << "accepted " << ToUtf8(text);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), u"'" + text + u"' is not a valid integer value");
    }
  }
}

// INT32_MIN matters here: its magnitude, 2147483648, does not fit a positive int32_t.
TEST(StrToInt, ReadsBackTheDecimalTextOfEveryValue) {
  for (int32_t v : {0, 5, -5, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(StrToInt(DecimalText(v)), v);
  }
}

// In "A&&B" the first ampersand goes and the second is kept as its next character.
TEST(MenuCaption, StripHotkeysDropsEachAmpersandAndKeepsTheNextCharacter) {
  EXPECT_EQ(StripHotkeys(u"&Blue"), u"Blue");
  EXPECT_EQ(StripHotkeys(u"Dark&Red"), u"DarkRed");
  EXPECT_EQ(StripHotkeys(u"A&&B"), u"A&B");
  EXPECT_EQ(StripHotkeys(u"Plain"), u"Plain");
  EXPECT_EQ(StripHotkeys(u"End&"), u"End");
}

}  // namespace
}  // namespace tonvex::gui
