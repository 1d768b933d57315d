#pragma once
// ApplyWindowRegion: the main window's shape from a region file, the raw
// bytes of a region-data block whose bounding rectangle's right and bottom
// are the window's width and height.

#include <string_view>

#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Region.h"
#include "platform/Files.h"

namespace tonvex::skins {

// Reads the file whole (gui::EFOpenError, the library's stream error, when it
// cannot be read; the window keeps its shape). A block that fails the
// region checks changes nothing either and its parse result is returned.
// Otherwise: the window's width and height from the bounding rectangle, the
// region given to the window, and the client area sized to the background
// picture of `background`.
gui::RegionParseResult ApplyWindowRegion(gui::TForm& form, Files& files, std::u16string_view path,
                                         const gui::TImage& background);

}  // namespace tonvex::skins
