/*
 * Keeps one bitmap selected in a memory DC and replaces it when a request is wider or higher than
 * it is; before the first Prepare there is no DC and Present does nothing.
 */
#include "gui/win32/BackBuffer.h"

namespace tonvex::gui::win32 {

void BackBuffer::Prepare(HDC reference, int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (dc_ && width <= width_ && height <= height_) return;
  if (!dc_) dc_.Reset(CreateCompatibleDC(reference));
  // The old bitmap must leave the DC first, because GDI cannot delete a selected bitmap.
  if (original_) {
    SelectObject(dc_.Get(), original_);
    original_ = nullptr;
  }
  void* bits = nullptr;
  bitmap_ = CreateTopDownDib(dc_.Get(), width, height, bits);
  original_ = SelectObject(dc_.Get(), bitmap_.Get());
  width_ = width;
  height_ = height;
}

void BackBuffer::Present(HDC target, const RECT& area) const {
  if (!dc_) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(), area.left,
         area.top, SRCCOPY);
}

}  // namespace tonvex::gui::win32
