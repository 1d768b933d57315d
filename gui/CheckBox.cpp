/*
 * Toggles the check state on native clicks. SetChecked runs OnClick itself, so Click must not call
 * the base version as well or the handler would run twice.
 */
#include "gui/CheckBox.h"

#include "gui/Messages.h"

namespace tonvex::gui {

void TCheckBox::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  Update();
  TControl::Click();
}

void TCheckBox::Click() {
  if (!Enabled()) return;
  SetChecked(!checked_);
}

void TCheckBox::Notified(uint32_t code) {
  if (code == Notify::BN_CLICKED) Click();
}

}  // namespace tonvex::gui
