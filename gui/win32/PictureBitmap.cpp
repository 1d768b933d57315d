/*
 * Converts the pixels once, in the constructor, and keeps the bitmap selected in its own memory DC
 * for later draws. original_ also marks success: while it is null, Draw does nothing.
 */
#include "gui/win32/PictureBitmap.h"

#include <algorithm>

namespace tonvex::gui::win32 {

namespace {

// Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
// Alpha 255 returns the colour unchanged.
uint8_t Premultiply(uint8_t colour, uint8_t alpha) {
  return static_cast<uint8_t>((colour * alpha + 127) / 255);
}

}  // namespace

PictureBitmap::PictureBitmap(HDC reference, const uint32_t* argb, int width, int height,
                             std::optional<uint32_t> keyRgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ == 0 || height_ == 0 || argb == nullptr) return;
  dc_.Reset(CreateCompatibleDC(reference));
  void* bits = nullptr;
  bitmap_ = CreateTopDownDib(dc_.Get(), width_, height_, bits);
  if (!bitmap_ || bits == nullptr) return;

  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  auto* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = argb[i];
    uint8_t alpha = static_cast<uint8_t>(p >> 24);
    // Only the colour bits are compared. A match gets alpha 0, and premultiplying then clears its
    // colour too.
    if (keyRgb && (p & 0xFFFFFF) == *keyRgb) alpha = 0;
    if (alpha != 0xFF) opaque_ = false;
    out[i] = (static_cast<uint32_t>(alpha) << 24) |
             (static_cast<uint32_t>(Premultiply(static_cast<uint8_t>(p >> 16), alpha)) << 16) |
             (static_cast<uint32_t>(Premultiply(static_cast<uint8_t>(p >> 8), alpha)) << 8) |
             Premultiply(static_cast<uint8_t>(p), alpha);
  }
  GdiFlush();
  original_ = SelectObject(dc_.Get(), bitmap_.Get());
}

PictureBitmap::~PictureBitmap() {
  if (original_) SelectObject(dc_.Get(), original_);
}

void PictureBitmap::Draw(HDC target, const RECT& bounds, bool stretch, bool center) const {
  if (!original_) return;
  const int boundsWidth = bounds.right - bounds.left;
  const int boundsHeight = bounds.bottom - bounds.top;
  if (boundsWidth <= 0 || boundsHeight <= 0) return;
  int destLeft = bounds.left, destTop = bounds.top;
  int destWidth = boundsWidth, destHeight = boundsHeight;
  int srcLeft = 0, srcTop = 0, srcWidth = width_, srcHeight = height_;
  if (!stretch) {
    // Natural size, cut at the bounds; centred pictures lose both edges alike.
    destWidth = srcWidth = std::min(boundsWidth, width_);
    destHeight = srcHeight = std::min(boundsHeight, height_);
    // A picture 100 wide in bounds of 60 is drawn from source column 20; one 40 wide starts 10
    // pixels inside the bounds.
    if (center) {
      destLeft += (boundsWidth - destWidth) / 2;
      destTop += (boundsHeight - destHeight) / 2;
      srcLeft = (width_ - srcWidth) / 2;
      srcTop = (height_ - srcHeight) / 2;
    }
  }
  // A single pixel below full alpha rules out this plain copy for the whole bitmap.
  if (opaque_) {
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, destLeft, destTop, destWidth, destHeight, dc_.Get(), srcLeft, srcTop, srcWidth, srcHeight,
               SRCCOPY);
    return;
  }
  // The constant alpha of 0xFF leaves the pixels' own alpha as the only factor.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
  AlphaBlend(target, destLeft, destTop, destWidth, destHeight, dc_.Get(), srcLeft, srcTop, srcWidth, srcHeight,
             blend);
}

}  // namespace tonvex::gui::win32
