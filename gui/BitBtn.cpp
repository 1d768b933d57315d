/*
 * Turns a native click notification into a button press: the parent form receives a ModalResult
 * other than mrNone first and OnClick runs second, so the handler can still change the form's
 * result.
 */
#include "gui/BitBtn.h"

#include "gui/Form.h"
#include "gui/Messages.h"

namespace tonvex::gui {

void TBitBtn::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  Update();
}

void TBitBtn::Click() {
  if (!Enabled() || !Showing()) return;
  TForm* form = ParentForm();
  if (form != nullptr && ModalResult != ModalResult::mrNone) form->ModalResult = ModalResult;
  TControl::Click();
}

void TBitBtn::Notified(uint32_t code) {
  if (code == Notify::BN_CLICKED) Click();
}

}  // namespace tonvex::gui
