#pragma once
// The window shape of a skin, made from its background picture: every pixel
// that is not transparent belongs to the window. Each row's opaque runs become
// rectangles one pixel high, and rows whose runs are alike are merged into one
// band, so a picture with rounded corners needs a few dozen rectangles instead
// of one per row.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/Picture.h"
#include "gui/Region.h"

namespace tonvex::tools {

// A pixel whose alpha is at least this counts as part of the window.
inline constexpr uint8_t kOpaqueAlpha = 128;

// The region of the picture's opaque pixels, in the banded order Windows keeps
// (by top, then by left). Its bounding rectangle is the whole picture, so the
// window takes the picture's size.
gui::CRegion RegionFromPixels(const gui::CPixels& pixels, uint8_t opaqueAlpha = kOpaqueAlpha);

namespace RegionMakerResult {
inline constexpr int Success = 0;
inline constexpr int Failed = 1;  // the picture cannot be read or decoded, or the output not written
inline constexpr int BadArguments = 2;
}  // namespace RegionMakerResult

// The tool: "IN.png OUT.rgn". Errors go to `error`.
int RunRegionMaker(const std::vector<std::string>& args, std::string& error);

}  // namespace tonvex::tools
