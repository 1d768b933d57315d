/*
 * Keeps a control's caption and font and mirrors them into a backend window. A setter stores the
 * new value and then calls Update, which passes the whole control to the backend. While the handle
 * is 0 Update does nothing, so earlier changes reach the backend when CreateHandle passes the
 * control.
 */
#include "gui/NativeControl.h"

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Form.h"

namespace tonvex::gui {

void TNativeControl::SetCaption(std::u16string value) {
  if (caption_ == value) return;
  caption_ = std::move(value);
  Update();
}

void TNativeControl::SetFont(const TFont& font) {
  if (font_ == font) return;
  font_ = font;
  Update();
}

void TNativeControl::CreateHandle() {
  if (Handle() != 0) return;
  TForm* form = ParentForm();
  if (form == nullptr || !form->HandleAllocated()) return;
  SetHandle(form->App().GetBackend().CreateNativeControl(*this, form->Handle()));
}

void TNativeControl::DestroyHandle() {
  if (Handle() == 0) return;
  if (TForm* form = ParentForm()) form->App().GetBackend().DestroyWindow(Handle());
  SetHandle(0);
}

void TNativeControl::Update() {
  if (Handle() == 0) return;
  if (TForm* form = ParentForm()) form->App().GetBackend().UpdateNativeControl(Handle(), *this);
}

TNativeControl::~TNativeControl() { DestroyHandle(); }

}  // namespace tonvex::gui
