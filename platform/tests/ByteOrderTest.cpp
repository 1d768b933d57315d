/*
 * Checks that 16- and 32-bit numbers are read, written and appended in the right byte order at any
 * offset that fits. Plain and checked reads work on one shared sample, and the checked ones must
 * give no value once the bytes run out. Appended numbers are compared as raw bytes and then read
 * back.
 */
#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tonvex {
namespace {

using Bytes = std::vector<uint8_t>;

// High bits set in every position: a read that lets a byte widen as a signed
// value, or shifts the wrong byte, gives another number.
const Bytes kSample = {0x01, 0x80, 0xFF, 0x7F, 0xFE, 0x00};

TEST(ByteOrder, ReadsEachWidthAndOrderAtAnOffset) {
  struct Case {
    const char* What;
    uint32_t Got;
    uint32_t Want;
  };
  // Offset 1 holds 80 FF 7F FE: little-endian makes the last byte the highest, 0xFE7FFF80, and
  // big-endian the first, 0x80FF7FFE.
  const Case cases[] = {
      {"Le16At 0", Le16At(kSample, 0), 0x8001},
      {"Le16At 2", Le16At(kSample, 2), 0x7FFF},
      {"Be16At 0", Be16At(kSample, 0), 0x0180},
      {"Be16At 4 (last pair)", Be16At(kSample, 4), 0xFE00},
      {"Le32At 0", Le32At(kSample, 0), 0x7FFF8001},
      {"Le32At 1", Le32At(kSample, 1), 0xFE7FFF80},
      {"Be32At 1", Be32At(kSample, 1), 0x80FF7FFE},
      {"Be32At 2 (last four)", Be32At(kSample, 2), 0xFF7FFE00},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;
}

TEST(ByteOrder, CheckedReadsStopWhereTheBytesRunOut) {
  // Adding the width to such an offset wraps: kFar - 1 plus 2 is 0, which would seem to fit.
  constexpr size_t kFar = std::numeric_limits<size_t>::max();
  EXPECT_EQ(TryLe16At(kSample, 4), 0x00FEu);
  EXPECT_EQ(TryLe32At(kSample, 2), 0x00FE7FFFu);
  for (size_t at : {size_t{5}, size_t{6}, size_t{7}, kFar - 1, kFar}) {
    EXPECT_FALSE(TryLe16At(kSample, at)) << at;
  }
  for (size_t at : {size_t{3}, size_t{6}, kFar - 3, kFar}) {
    EXPECT_FALSE(TryLe32At(kSample, at)) << at;  // no wrap-around past the end of size_t
  }
  EXPECT_FALSE(TryLe32At({}, 0));
  EXPECT_FALSE(HoldsBytes(6, kFar, 2));
  // Zero bytes fit even at the very end.
  EXPECT_TRUE(HoldsBytes(6, 6, 0));
}

TEST(ByteOrder, WritesLandOnTheirOwnBytesOnly) {
  // The filler shows up any write that strays outside its own bytes.
  Bytes bytes(8, 0xAA);
  PutLe16At(bytes, 1, 0x80FE);
  PutLe32At(bytes, 3, 0xF1E2D3C4);
  EXPECT_EQ(bytes, (Bytes{0xAA, 0xFE, 0x80, 0xC4, 0xD3, 0xE2, 0xF1, 0xAA}));
}

TEST(ByteOrder, AppendedNumbersReadBack) {
  Bytes out;
  AppendLe16(out, 0xFF80);
  AppendLe32(out, 0x80000001);
  AppendBe16(out, 0xFF80);
  AppendBe32(out, 0x80000001);
  EXPECT_EQ(out, (Bytes{0x80, 0xFF, 0x01, 0x00, 0x00, 0x80, 0xFF, 0x80, 0x80, 0x00, 0x00, 0x01}));
  EXPECT_EQ(Le16At(out, 0), 0xFF80);
  EXPECT_EQ(Le32At(out, 2), 0x80000001u);
  EXPECT_EQ(Be16At(out, 6), 0xFF80);
  EXPECT_EQ(Be32At(out, 8), 0x80000001u);
}

}  // namespace
}  // namespace tonvex
