#pragma once
// A decoded picture as a 32-bit DIB section with premultiplied alpha, ready
// for AlphaBlend. Pixels blend by their alpha; a transparent bitmap also
// leaves out every pixel of its transparent colour.

#include "gui/win32/Win32Layer.h"

#include <cstdint>
#include <optional>

#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32 {

class PictureBitmap {
 public:
  // argb: width * height pixels 0xAARRGGBB, rows top-down, not premultiplied;
  // keyRgb: the colour to leave out (0x00RRGGBB), if any.
  PictureBitmap(HDC reference, const uint32_t* argb, int width, int height, std::optional<uint32_t> keyRgb);
  PictureBitmap(const PictureBitmap&) = delete;
  PictureBitmap& operator=(const PictureBitmap&) = delete;
  ~PictureBitmap();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws into bounds: scaled to them when stretch, else at natural size from
  // the top-left corner (or centred), cut at them.
  void Draw(HDC target, const RECT& bounds, bool stretch, bool center) const;

 private:
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ original_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = true;
};

}  // namespace tonvex::gui::win32
