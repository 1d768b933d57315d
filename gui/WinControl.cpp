#include "gui/WinControl.h"

namespace tonvex::gui {

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled, bool allowWindowed, bool allLevels) const {
  // Last created is on top, so search from the end.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* control = *it;
    if (!control->Visible() || (!control->Enabled() && !allowDisabled)) continue;
    if (!control->BoundsRect().Contains(point)) continue;
    auto* container = dynamic_cast<TWinControl*>(control);
    if (control->IsWindowed() && !allowWindowed) {
      // A windowed control is not a result itself, but what it holds is searched.
      if (allLevels && container != nullptr) {
        TPoint inner{point.X - control->Left(), point.Y - control->Top()};
        if (TControl* nested = container->ControlAtPos(inner, allowDisabled, allowWindowed, true)) return nested;
      }
      continue;
    }
    if (allLevels && container != nullptr) {
      TPoint inner{point.X - control->Left(), point.Y - control->Top()};
      if (TControl* nested = container->ControlAtPos(inner, allowDisabled, allowWindowed, true)) return nested;
    }
    return control;
  }
  return nullptr;
}

}  // namespace tonvex::gui
