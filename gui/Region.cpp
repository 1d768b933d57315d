#include "gui/Region.h"

namespace tonvex::gui {

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kRectSize = 16;
constexpr uint32_t kRectangles = 1;  // RDH_RECTANGLES

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int32_t LeS32(std::span<const uint8_t> b, size_t at) { return static_cast<int32_t>(Le32(b, at)); }
TRect RectAt(std::span<const uint8_t> b, size_t at) {
  return {LeS32(b, at), LeS32(b, at + 4), LeS32(b, at + 8), LeS32(b, at + 12)};
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutRect(std::vector<uint8_t>& out, const TRect& r) {
  PutLe32(out, static_cast<uint32_t>(r.Left));
  PutLe32(out, static_cast<uint32_t>(r.Top));
  PutLe32(out, static_cast<uint32_t>(r.Right));
  PutLe32(out, static_cast<uint32_t>(r.Bottom));
}

}  // namespace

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
  if (Le32(bytes, 0) != kHeaderSize) {
    parse.Result = RegionParseResult::BadHeaderSize;
    return parse;
  }
  if (Le32(bytes, 4) != kRectangles) {
    parse.Result = RegionParseResult::BadType;
    return parse;
  }
  uint64_t count = Le32(bytes, 8);
  if (count > (bytes.size() - kHeaderSize) / kRectSize) {
    parse.Result = RegionParseResult::RectsPastEnd;
    return parse;
  }
  parse.Region.Bounds = RectAt(bytes, 16);
  parse.Region.Rects.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < count; ++i) {
    TRect r = RectAt(bytes, kHeaderSize + i * kRectSize);
    if (r.Right < r.Left || r.Bottom < r.Top) {
      parse.Result = RegionParseResult::BadRect;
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
  PutLe32(out, kHeaderSize);
  PutLe32(out, kRectangles);
  PutLe32(out, static_cast<uint32_t>(region.Rects.size()));
  PutLe32(out, static_cast<uint32_t>(region.Rects.size() * kRectSize));
  PutRect(out, region.Bounds);
  for (const TRect& r : region.Rects) PutRect(out, r);
  return out;
}

}  // namespace tonvex::gui
