/*
 * Stores a bevel's shape and style, and asks for a redraw only when one really changes.
 */
#include "gui/Bevel.h"

namespace tonvex::gui {

void TBevel::SetShape(TBevelShape value) {
  if (shape_ == value) return;
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (style_ == value) return;
  style_ = value;
  Invalidate();
}

}  // namespace tonvex::gui
