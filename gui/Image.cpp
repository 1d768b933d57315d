/*
 * Changes a picture control's content and display options, then requests a repaint. Loading
 * resizes the control before invalidating it, while the option setters skip the repaint when the
 * value is unchanged.
 */
#include "gui/Image.h"

namespace tonvex::gui {

void TImage::LoadPicture(Files& files, std::u16string_view path) {
  picture_.LoadFromFile(files, path);
  AdjustSize();
  Invalidate();
}

void TImage::LoadPictureBytes(TPictureFormat format, std::span<const uint8_t> bytes) {
  picture_.LoadFromBytes(format, bytes);
  AdjustSize();
  Invalidate();
}

void TImage::ClearPicture() {
  picture_.Clear();
  Invalidate();
}

void TImage::SetAutoSize(bool value) {
  // There is no early return for an equal value, so setting true again restores the picture's size
  // after the bounds were changed.
  autoSize_ = value;
  AdjustSize();
}

void TImage::AdjustSize() {
  // An empty picture leaves the bounds alone instead of shrinking the control to nothing.
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetStretch(bool value) {
  if (stretch_ == value) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (center_ == value) return;
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  Invalidate();
}

}  // namespace tonvex::gui
