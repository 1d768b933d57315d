#pragma once
// TFont: the font of a label or native control.

#include <cstdint>
#include <string>

#include "gui/Types.h"

namespace tonvex::gui {

namespace FontStyle {
inline constexpr uint32_t fsBold = 0x1;
inline constexpr uint32_t fsItalic = 0x2;
inline constexpr uint32_t fsUnderline = 0x4;
inline constexpr uint32_t fsStrikeOut = 0x8;
}  // namespace FontStyle

struct TFont {
  std::u16string Name = u"Tahoma";
  // Size in points; the backend turns it into pixels with the screen's pixels per inch.
  int32_t Size = 8;
  TColor Color = clWindowText;
  uint32_t Style = 0;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The platform's font height (negative = character height in pixels) of a
// point size at a screen density, and back.
int32_t FontHeightOf(int32_t points, int32_t pixelsPerInch);
int32_t FontSizeOfHeight(int32_t height, int32_t pixelsPerInch);

}  // namespace tonvex::gui
