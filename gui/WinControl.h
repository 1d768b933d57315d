#pragma once
// TWinControl: a control that holds other controls. The form is one; a
// windowed control (IsWindowed) also has a backend window of its own.

#include <vector>

#include "gui/Control.h"
#include "gui/Messages.h"

namespace tonvex::gui {

class TWinControl : public TControl {
 public:
  // Direct children in creation order, which is also the drawing order
  // (the last one is on top).
  const std::vector<TControl*>& Controls() const { return controls_; }

  // The topmost control under a point given in this control's client
  // coordinates: visible ones only, disabled ones when allowDisabled, windowed
  // ones only when allowWindowed; with allLevels the children of a found
  // container are searched in turn (and the deepest hit returned). nullptr
  // when nothing is under the point.
  TControl* ControlAtPos(TPoint point, bool allowDisabled, bool allowWindowed, bool allLevels) const;

  // The backend window of a windowed control or a form; 0 while it has none.
  WindowId Handle() const { return handle_; }

 protected:
  void SetHandle(WindowId handle) { handle_ = handle; }

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
  WindowId handle_ = 0;
};

// A windowless container: drawn (a flat background) and searched by its form.
class TPanel : public TWinControl {
 public:
  TColor Color = clBtnFace;
};

}  // namespace tonvex::gui
