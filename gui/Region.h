#pragma once
// Window regions from region-data blocks (the RGNDATA bytes of a region file):
// a 32-byte header of five little-endian fields (header size 32, type 1 =
// rectangles, rectangle count, buffer size, bounding rectangle) followed by
// the rectangles. The bytes come from a skin folder, so they are checked
// before anything is built from them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gui/Types.h"

namespace tonvex::gui {

struct CRegion {
  TRect Bounds;  // the header's bounding rectangle
  std::vector<TRect> Rects;
  // A point lies in the region when it lies in one of its rectangles.
  bool Contains(TPoint point) const;
};

// Reasons a block is refused (parse results in the order of the checks).
enum class RegionParseResult {
  Ok = 0,
  TooShort = 1,         // fewer than 32 bytes
  BadHeaderSize = 2,    // header size field is not 32
  BadType = 3,          // type field is not 1 (rectangles)
  RectsPastEnd = 4,     // count * 16 bytes do not fit after the header
  BadRect = 5,          // a rectangle with right < left or bottom < top
};

struct CRegionParse {
  RegionParseResult Result = RegionParseResult::Ok;
  CRegion Region;
};

// Parses a block. The buffer-size field is not trusted: the rectangles are
// counted by the count field and must fit in the bytes given; bytes after
// them are ignored.
CRegionParse ParseRegionData(std::span<const uint8_t> bytes);

// The block a region stands for (header and rectangles), e.g. for ExtCreateRegion.
std::vector<uint8_t> RegionDataBytes(const CRegion& region);

}  // namespace tonvex::gui
