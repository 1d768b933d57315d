#pragma once
// The form's off-screen picture: windowless controls are drawn here and the
// whole client area is copied to the window in one blit, so nothing flickers.

#include "gui/win32/Win32Layer.h"

#include <cstdint>

#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32 {

class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  // The bitmap is taken out of the DC before either is deleted.
  ~BackBuffer() {
    if (original_) SelectObject(dc_.Get(), original_);
  }

  // Makes sure the buffer holds at least width x height pixels (32-bit, top-down).
  void Prepare(HDC reference, int width, int height);
  HDC Dc() const { return dc_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Copies the given part of the buffer to the same place of the target.
  void Present(HDC target, const RECT& area) const;

 private:
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ original_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tonvex::gui::win32
