/*
 * Keeps a control's bounds, visibility, enabled state and place in its parent's child list, and
 * passes mouse events to the assigned handlers. The setters return early when nothing changes;
 * otherwise they store the new value, call the BoundsChanged or StateChanged hook and then request
 * a redraw. Redraw requests climb the parent chain to the form.
 */
#include "gui/Control.h"

#include <algorithm>

#include "gui/Form.h"
#include "gui/WinControl.h"

namespace tonvex::gui {

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (visible_) Invalidate();  // the old place needs redrawing too
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  if (visible_) Invalidate();
}

TPoint TControl::OriginInForm() const {
  TPoint origin{};
  // The walk stops at the form, whose own Left and Top are screen positions. A control at (5, 5)
  // in a container at (10, 20) gives (15, 25).
  for (const TControl* c = this; c != nullptr && dynamic_cast<const TForm*>(c) == nullptr; c = c->parent_) {
    origin.X += c->left_;
    origin.Y += c->top_;
  }
  return origin;
}

void TControl::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  StateChanged();
  Invalidate();
}

void TControl::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  StateChanged();
  Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) {
    // Must run before parent_ changes, while ParentForm can still reach the old form.
    Invalidate();
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->controls_.push_back(this);
    Invalidate();
  }
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
  }
  return nullptr;
}

void TControl::Invalidate() {
  if (TForm* form = ParentForm(); form != nullptr && form != this) form->Invalidate();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

TControl::~TControl() {
  // The parent's list holds plain pointers, so a dying child takes itself out. This needs the
  // parent to be still alive, which is why forms delete their components in reverse order.
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

}  // namespace tonvex::gui
