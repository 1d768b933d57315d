/*
 * Pins down two text helpers: decimal formatting of integers of several widths, signed and
 * unsigned, and the little-endian UTF-16 conversion in both directions. The first test runs a
 * table of results against expected literals. The second checks one text and its byte image
 * against each other, then byte counts that do not divide into whole units.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tonvex {
namespace {

TEST(DecimalText, EveryIntegerTypeKeepsItsSign) {
  struct Case {
    std::u16string Got;
    std::u16string_view Want;
  };
  const Case cases[] = {
      {DecimalText(0), u"0"},
      {DecimalText(7u), u"7"},
      {DecimalText(10), u"10"},
      {DecimalText(-1), u"-1"},
      {DecimalText(-120), u"-120"},
      // Narrow types widen by their own signedness: -1 is not 4294967295, and
      // the largest unsigned values are not negative.
      {DecimalText(int8_t{-128}), u"-128"},
      {DecimalText(uint8_t{255}), u"255"},
      {DecimalText(int16_t{-32768}), u"-32768"},
      {DecimalText(std::numeric_limits<uint32_t>::max()), u"4294967295"},
      {DecimalText(std::numeric_limits<int32_t>::min()), u"-2147483648"},
      {DecimalText(1ul), u"1"},
      {DecimalText(-2l), u"-2"},
      {DecimalText(size_t{42}), u"42"},
      // The extremes: the magnitude of the smallest value does not fit its type.
      {DecimalText(std::numeric_limits<int64_t>::min()), u"-9223372036854775808"},
      {DecimalText(std::numeric_limits<int64_t>::max()), u"9223372036854775807"},
      {DecimalText(std::numeric_limits<uint64_t>::max()), u"18446744073709551615"},
      {DecimalText(std::numeric_limits<long long>::min()), u"-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << ToUtf8(c.Want);
}

TEST(Utf16Le, TextAndBytesBothWays) {
  const std::u16string text = {u'A', u'\u00E9', u'\0', u'\uFFFF', static_cast<char16_t>(0xD800)};
  // Low byte first: the unit 0x00E9 is E9 00 and 0xD800 is 00 D8.
  const std::vector<uint8_t> bytes = {0x41, 0x00, 0xE9, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xD8};
  std::vector<uint8_t> out = {0xFF, 0xFE};
  AppendUtf16Le(out, text);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 2, out.end()), bytes) << "appended after what was there";
  EXPECT_EQ(FromUtf16Le(bytes), text) << "NULs and unpaired surrogates are units like any other";

  std::vector<uint8_t> odd = bytes;
  odd.push_back(0x42);
  EXPECT_EQ(FromUtf16Le(odd), text) << "an odd last byte is no unit";
  EXPECT_EQ(FromUtf16Le(std::span(bytes).first(1)), u"");
}

}  // namespace
}  // namespace tonvex
