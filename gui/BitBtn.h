#pragma once
// TBitBtn: a native push button. The form's default button is pressed by
// Enter anywhere in the form, the cancel button by Escape.

#include "gui/NativeControl.h"

namespace tonvex::gui {

// Modal results (the platform's mr* values).
namespace ModalResult {
inline constexpr int32_t mrNone = 0;
inline constexpr int32_t mrOk = 1;
inline constexpr int32_t mrCancel = 2;
inline constexpr int32_t mrAbort = 3;
inline constexpr int32_t mrRetry = 4;
inline constexpr int32_t mrIgnore = 5;
inline constexpr int32_t mrYes = 6;
inline constexpr int32_t mrNo = 7;
}  // namespace ModalResult

class TBitBtn : public TNativeControl {
 public:
  TNativeKind Kind() const override { return TNativeKind::Button; }
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // Given to a modal form when the button is clicked (mrNone: nothing).
  int32_t ModalResult = ModalResult::mrNone;

  // Runs OnClick (when enabled and visible) and hands ModalResult to the form.
  void Click() override;
  void Notified(uint32_t code) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace tonvex::gui
