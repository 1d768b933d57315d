#pragma once
// TNativeControl: a windowed control that the backend realises as a native
// child window of its form (button, check box, progress bar). The core keeps
// its state; the backend reads it on creation and on every UpdateNativeControl.

#include <string>

#include "gui/Font.h"
#include "gui/WinControl.h"

namespace tonvex::gui {

enum class TNativeKind { Button, CheckBox, ProgressBar };

class TNativeControl : public TWinControl {
 public:
  virtual TNativeKind Kind() const = 0;
  bool IsWindowed() const override { return true; }

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string value);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  int32_t TabOrder = 0;

  // Creates the backend window under the form's window (the form calls it
  // when its own window is created) and destroys it.
  void CreateHandle();
  void DestroyHandle();

  // Called by the form when its window reports a notification from this control.
  virtual void Notified(uint32_t code) { (void)code; }

  ~TNativeControl() override;

 protected:
  // Hands the current state to the backend window.
  void Update();
  void BoundsChanged() override { Update(); }
  void StateChanged() override { Update(); }
  void Invalidate() override { Update(); }

 private:
  std::u16string caption_;
  TFont font_;
};

}  // namespace tonvex::gui
