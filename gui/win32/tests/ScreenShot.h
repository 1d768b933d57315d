#pragma once
// A copy of part of the screen, read back through GDI, so a test sees what the
// display shows without an outside tool.

#include "gui/win32/Win32Layer.h"

#include <cstdint>
#include <vector>

namespace tonvex::gui::win32::test {

class ScreenShot {
 public:
  // Copies the screen rectangle (screen coordinates).
  explicit ScreenShot(const RECT& area);

  // The pixel at a screen point inside the area, as 0x00BBGGRR.
  uint32_t At(int x, int y) const;
  // Whether any pixel of the screen rectangle (inside the area) is within
  // tolerance of the colour in each channel.
  bool Contains(const RECT& part, uint32_t color, int tolerance = 0) const;

 private:
  RECT area_;
  std::vector<uint32_t> pixels_;  // 0x00RRGGBB as the DIB holds them
};

// Channel-wise distance of two 0x00BBGGRR colours (the largest channel difference).
int ColorDistance(uint32_t a, uint32_t b);

}  // namespace tonvex::gui::win32::test
