/*
 * Converts between region-data bytes and a list of rectangles. ParseRegionData checks the header
 * fields in order and stops at the first failure, so later reads rely on the earlier checks.
 * RegionDataBytes writes the same layout back.
 */
#include "gui/Region.h"

#include "platform/ByteOrder.h"

namespace tonvex::gui {

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kRectSize = 16;
constexpr uint32_t kRectangles = 1;  // RDH_RECTANGLES

TRect RectAt(std::span<const uint8_t> b, size_t at) {
  auto side = [&](size_t n) { return static_cast<int32_t>(Le32At(b, at + 4 * n)); };
  return {side(0), side(1), side(2), side(3)};
}
void PutRect(std::vector<uint8_t>& out, const TRect& r) {
  AppendLe32(out, static_cast<uint32_t>(r.Left));
  AppendLe32(out, static_cast<uint32_t>(r.Top));
  AppendLe32(out, static_cast<uint32_t>(r.Right));
  AppendLe32(out, static_cast<uint32_t>(r.Bottom));
}

}  // namespace

// Tests the rectangles alone, not Bounds, so a region without rectangles contains no point.
bool CRegion::Contains(TPoint point) const {
  for (const TRect& r : Rects) {
    if (r.Contains(point)) return true;
  }
  return false;
}

CRegionParse ParseRegionData(std::span<const uint8_t> bytes) {
  CRegionParse parse;
  if (bytes.size() < kHeaderSize) {
    parse.Result = RegionParseResult::TooShort;
    return parse;
  }
  if (Le32At(bytes, 0) != kHeaderSize) {
    parse.Result = RegionParseResult::BadHeaderSize;
    return parse;
  }
  if (Le32At(bytes, 4) != kRectangles) {
    parse.Result = RegionParseResult::BadType;
    return parse;
  }
  uint64_t count = Le32At(bytes, 8);
  // Dividing the space left avoids multiplying an unchecked count. A 64-byte block has room for
  // (64 - 32) / 16 = 2 rectangles, so a count of 3 is refused, and the reserve below stays bounded
  // by the input.
  if (count > (bytes.size() - kHeaderSize) / kRectSize) {
    parse.Result = RegionParseResult::RectsPastEnd;
    return parse;
  }
  parse.Region.Bounds = RectAt(bytes, 16);
  parse.Region.Rects.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < count; ++i) {
    TRect r = RectAt(bytes, kHeaderSize + i * kRectSize);
    // Equal edges pass, so a rectangle of zero width or height is kept.
    if (r.Right < r.Left || r.Bottom < r.Top) {
      parse.Result = RegionParseResult::BadRect;
      // Drops the bounds and the rectangles read so far, so a refused block yields an empty
      // region.
      parse.Region = {};
      return parse;
    }
    parse.Region.Rects.push_back(r);
  }
  return parse;
}

std::vector<uint8_t> RegionDataBytes(const CRegion& region) {
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + region.Rects.size() * kRectSize);
  AppendLe32(out, kHeaderSize);
  AppendLe32(out, kRectangles);
  AppendLe32(out, static_cast<uint32_t>(region.Rects.size()));
  // Size of the rectangles without the header: 2 rectangles give 32.
  AppendLe32(out, static_cast<uint32_t>(region.Rects.size() * kRectSize));
  PutRect(out, region.Bounds);
  for (const TRect& r : region.Rects) PutRect(out, r);
  return out;
}

}  // namespace tonvex::gui
