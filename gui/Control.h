#pragma once
// TControl: a visible element of a form with bounds, visibility, enabled state
// and mouse events. Windowless controls are drawn by their form (back to front
// in creation order); windowed ones (native buttons, progress bar) are backend
// windows of their own.

#include <cstdint>

#include "gui/Component.h"
#include "gui/Types.h"

namespace tonvex::gui {

class TWinControl;

class TControl : public TComponent {
 public:
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int32_t value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int32_t value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int32_t value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  // Bounds in the parent's client coordinates. Positions come from skin and
  // language files: a right or bottom past the integer range wraps (and the
  // control then lies under no point) instead of overflowing.
  TRect BoundsRect() const {
    return {left_, top_, static_cast<int32_t>(static_cast<uint32_t>(left_) + static_cast<uint32_t>(width_)),
            static_cast<int32_t>(static_cast<uint32_t>(top_) + static_cast<uint32_t>(height_))};
  }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  // Offset of this control's client origin inside its form's client area.
  TPoint OriginInForm() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Visible with every parent up to the form.
  bool Showing() const;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form this control sits on, through its parents.
  TForm* ParentForm() const;

  // Windowed controls are backend windows; windowless ones are drawn by the form.
  virtual bool IsWindowed() const { return false; }

  // Asks the form to redraw (windowless) or the backend to update (windowed).
  virtual void Invalidate();

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // The form's mouse routing calls these with client coordinates of this control.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
  virtual void Click();
  virtual void DblClick();

  ~TControl() override;

 protected:
  // Called after the bounds changed (windowed controls move their window).
  virtual void BoundsChanged() {}
  // Called after Visible or Enabled changed.
  virtual void StateChanged() {}

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TWinControl* parent_ = nullptr;
};

}  // namespace tonvex::gui
