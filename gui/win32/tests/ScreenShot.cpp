/*
 * Copies a screen rectangle into memory once, in the constructor; later queries read that copy and
 * never the live screen. Contains looks at pixels through At, which turns them into 0x00BBGGRR,
 * and compares them with ColorDistance.
 */
#include "gui/win32/tests/ScreenShot.h"

#include <algorithm>
#include <cstdlib>

#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32::test {

ScreenShot::ScreenShot(const RECT& area) : area_(area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  WindowDc screen(nullptr);
  UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
  void* bits = nullptr;
  UniqueBitmap bitmap = CreateTopDownDib(memory.Get(), width, height, bits);
  // On failure the pixels keep their zero fill, so every point inside the area reads as black.
  if (!bitmap || bits == nullptr) return;
  {
    SelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    // GDI may batch its calls; the flush makes the copy finish before the bits are read directly.
    GdiFlush();
  }
  const auto* source = static_cast<const uint32_t*>(bits);
  std::copy(source, source + pixels_.size(), pixels_.begin());
}

uint32_t ScreenShot::At(int x, int y) const {
  // No real pixel has a non-zero top byte, so this value marks a point outside the area.
  if (x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom) return 0xFFFFFFFF;
  const uint32_t p =
      pixels_[static_cast<size_t>(y - area_.top) * static_cast<size_t>(area_.right - area_.left) + (x - area_.left)];
  // Swaps red and blue: a stored 0x00FFCC00 comes back as 0x0000CCFF.
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

bool ScreenShot::Contains(const RECT& part, uint32_t color, int tolerance) const {
  const int left = std::max(part.left, area_.left), right = std::min(part.right, area_.right);
  const int top = std::max(part.top, area_.top), bottom = std::min(part.bottom, area_.bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (ColorDistance(At(x, y), color) <= tolerance) return true;
  return false;
}

int ColorDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

}  // namespace tonvex::gui::win32::test
