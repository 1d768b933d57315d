// Region files come from skin folders: the parser must refuse anything
// malformed without reading past the bytes, and what it accepts must rebuild.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gui/Region.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tonvex::gui;
  CRegionParse parse = ParseRegionData(std::span<const uint8_t>(data, size));
  if (parse.Result == RegionParseResult::Ok) {
    auto rebuilt = RegionDataBytes(parse.Region);
    CRegionParse again = ParseRegionData(rebuilt);
    if (again.Result != RegionParseResult::Ok || again.Region.Rects.size() != parse.Region.Rects.size()) abort();
    (void)parse.Region.Contains({1, 1});
  }
  return 0;
}
