/*
 * Checks the region parser on blocks built by hand: eight little-endian 32-bit values (header
 * size, type, count, rectangle bytes and four bounds), then 16 bytes for each rectangle. A good
 * block must parse and be rebuilt to the same bytes, and each malformed one must give its own
 * result code.
 */
#include <gtest/gtest.h>

#include "gui/Region.h"
#include "platform/ByteOrder.h"

namespace tonvex::gui {
namespace {

// The header size, type and count are written as given, so they can contradict the rectangles;
// only the byte size is worked out from them.
std::vector<uint8_t> Block(uint32_t headerSize, uint32_t type, uint32_t count, const std::vector<TRect>& rects,
                           TRect bounds = {0, 0, 800, 500}) {
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v) { AppendLe32(out, v); };
  put(headerSize);
  put(type);
  put(count);
  put(static_cast<uint32_t>(rects.size() * 16));
  for (int32_t v : {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}) put(static_cast<uint32_t>(v));
  for (const TRect& r : rects) {
    for (int32_t v : {r.Left, r.Top, r.Right, r.Bottom}) put(static_cast<uint32_t>(v));
  }
  return out;
}

TEST(RegionData, ParsesHeaderBoundsAndRectangles) {
  auto bytes = Block(32, 1, 2, {{0, 10, 800, 490}, {10, 0, 790, 500}});
  CRegionParse parse = ParseRegionData(bytes);
  ASSERT_EQ(parse.Result, RegionParseResult::Ok);
  EXPECT_EQ(parse.Region.Bounds, (TRect{0, 0, 800, 500}));
  ASSERT_EQ(parse.Region.Rects.size(), 2u);
  // This point lies only in the first rectangle and the next only in the second, so both must be
  // searched.
  EXPECT_TRUE(parse.Region.Contains({0, 10}));
  EXPECT_TRUE(parse.Region.Contains({10, 0}));
  EXPECT_FALSE(parse.Region.Contains({0, 0}));      // the cut corner
  EXPECT_FALSE(parse.Region.Contains({800, 100}));  // right edge is outside
  // Rebuilding gives the same block (with the buffer size recomputed).
  EXPECT_EQ(RegionDataBytes(parse.Region), bytes);
}

TEST(RegionData, RefusesMalformedBlocks) {
  auto trailing = Block(32, 1, 1, {{0, 0, 5, 5}});
  trailing.push_back(0xAB);  // bytes after the rectangles are ignored
  struct Case {
    const char* What;
    std::vector<uint8_t> Bytes;
    RegionParseResult Result;
  } cases[] = {
      {"empty", {}, RegionParseResult::TooShort},
      {"header cut", std::vector<uint8_t>(31, 0), RegionParseResult::TooShort},
      {"header size", Block(40, 1, 0, {}), RegionParseResult::BadHeaderSize},
      {"type", Block(32, 2, 0, {}), RegionParseResult::BadType},
      {"count past end", Block(32, 1, 3, {{0, 0, 1, 1}}), RegionParseResult::RectsPastEnd},
      {"huge count", Block(32, 1, 0xFFFFFFFF, {{0, 0, 1, 1}}), RegionParseResult::RectsPastEnd},
      {"inverted rect", Block(32, 1, 1, {{10, 0, 5, 5}}), RegionParseResult::BadRect},
      {"no rects", Block(32, 1, 0, {}), RegionParseResult::Ok},
      {"trailing bytes", trailing, RegionParseResult::Ok},
  };
  // One rectangle makes a block of 48 bytes, while a count of 3 needs 32 + 48 = 80. The huge count
  // tests the arithmetic: in 32 bits, 0xFFFFFFFF * 16 + 32 wraps to 16, which would seem to fit.
  // The cut header is one byte short of 32.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRegionData(c.Bytes).Result, c.Result) << c.What;
  }
}

}  // namespace
}  // namespace tonvex::gui
