#pragma once
// TImage: a windowless picture control.

#include <string_view>

#include "gui/Control.h"
#include "gui/Picture.h"

namespace tonvex::gui {

class TImage : public TControl {
 public:
  const TPicture& Picture() const { return picture_; }
  // Loads the picture (see TPicture::LoadFromFile); with AutoSize on the
  // control then takes the picture's size.
  void LoadPicture(Files& files, std::u16string_view path);
  void LoadPictureBytes(TPictureFormat format, std::span<const uint8_t> bytes);
  void ClearPicture();

  // Automatic sizing: the control takes its picture's size whenever either changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // Stretch: the picture is scaled to the control's bounds (else drawn at the
  // top-left corner, cut at the bounds).
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  // Centre: an unstretched picture is centred in the bounds.
  bool Center() const { return center_; }
  void SetCenter(bool value);
  // Transparent: a bitmap's transparent colour is left out; PNG alpha is
  // always honoured.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 private:
  void AdjustSize();
  TPicture picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace tonvex::gui
