/*
 * Walks the Tag table once and binds the pictures and labels it names to member functions of a
 * single dispatch object. HandlersOf chooses the click pair for a reset, and the two Bind
 * overloads wrap a member pointer into the event type a control holds. A control that is null in
 * the window is passed over.
 */
#include "features/WireMainForm.h"

#include "features/TagTable.h"

namespace tonvex::features {

namespace {

using ClickHandler = void (CControlDispatch::*)(gui::TComponent&);
struct ClickHandlers {
  ClickHandler Image;
  ClickHandler Label;
};

ClickHandlers HandlersOf(ClickAction click) {
  switch (click) {
    case ClickAction::EqReset:
      return {&CControlDispatch::EQResetImageClick, &CControlDispatch::EQResetLabelClick};
    case ClickAction::Reset3D:
      return {&CControlDispatch::D3ResetImageClick, &CControlDispatch::D3ResetLabelClick};
    case ClickAction::SpeakerLayoutReset:
      return {&CControlDispatch::VirtualResetImageClick, &CControlDispatch::VirtualResetLabelClick};
    case ClickAction::None:
      break;
  }
  return {nullptr, nullptr};
}

gui::TNotifyEvent Bind(CControlDispatch& dispatch, ClickHandler handler) {
  // The member pointer is copied into the closure but the dispatch is held by reference, so the
  // events act on the caller's object and do not keep it alive.
  return [&dispatch, handler](gui::TComponent& Sender) { (dispatch.*handler)(Sender); };
}

using MouseHandler = void (CControlDispatch::*)(gui::TComponent&, gui::TMouseButton, gui::TShiftState, int32_t,
                                                int32_t);
gui::TMouseEvent Bind(CControlDispatch& dispatch, MouseHandler handler) {
  return [&dispatch, handler](gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift, int32_t X,
                              int32_t Y) { (dispatch.*handler)(Sender, Button, Shift, X, Y); };
}

}  // namespace

void WireMainFormHandlers(CControlDispatch& dispatch, const ui::MainFormControls& controls) {
  for (const TagEntry& entry : TagTable()) {
    const ClickHandlers clicks = HandlersOf(entry.Click);
    if (gui::TImage* image = controls.*entry.Image) {
      image->OnMouseDown = Bind(dispatch, &CControlDispatch::OnImageMouseDown);
      image->OnMouseUp = Bind(dispatch, &CControlDispatch::OnImageMouseUp);
      // Assigned only for a reset, so an OnClick set elsewhere on another picture is not
      // overwritten.
      if (clicks.Image != nullptr) image->OnClick = Bind(dispatch, clicks.Image);
    }
    if (entry.Label == nullptr) continue;
    gui::TLabel* label = controls.*entry.Label;
    if (label == nullptr) continue;
    // A page label does its whole work on the press, so its OnMouseUp is left unassigned.
    if (FindPageSwitch(ui::TagValue(entry.Tag)) != nullptr) {
      label->OnMouseDown = Bind(dispatch, &CControlDispatch::OnLabelPageMouseDown);
    } else {
      label->OnMouseDown = Bind(dispatch, &CControlDispatch::OnLabelMouseDown);
      label->OnMouseUp = Bind(dispatch, &CControlDispatch::OnLabelMouseUp);
    }
    if (clicks.Label != nullptr) label->OnClick = Bind(dispatch, clicks.Label);
  }
}

}  // namespace tonvex::features
