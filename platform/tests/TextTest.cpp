#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tonvex {
namespace {

TEST(Utf16Le, TextAndBytesBothWays) {
  const std::u16string text = {u'A', u'\u00E9', u'\0', u'\uFFFF', static_cast<char16_t>(0xD800)};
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
