#pragma once
// TCheckBox: a native check box; a click toggles Checked, then runs OnClick.

#include "gui/NativeControl.h"

namespace tonvex::gui {

class TCheckBox : public TNativeControl {
 public:
  TNativeKind Kind() const override { return TNativeKind::CheckBox; }
  bool Checked() const { return checked_; }
  // Setting Checked runs OnClick when it changes, as the platform does.
  void SetChecked(bool value);
  void Click() override;
  void Notified(uint32_t code) override;

 private:
  bool checked_ = false;
};

}  // namespace tonvex::gui
