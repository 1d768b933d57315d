#pragma once
// The library's colours as GDI colours: plain values are 0x00BBGGRR already;
// values with the top bit set name a system colour by their low byte.

#include "gui/win32/Win32Layer.h"

#include "gui/Types.h"

namespace tonvex::gui::win32 {

inline COLORREF ToColorRef(TColor color) {
  const auto bits = static_cast<uint32_t>(color);
  if (bits & 0x80000000u) return GetSysColor(static_cast<int>(bits & 0xFF));
  return static_cast<COLORREF>(bits & 0x00FFFFFFu);
}

}  // namespace tonvex::gui::win32
