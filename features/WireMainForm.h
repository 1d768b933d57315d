#pragma once
// Gives the main window's pictures and labels of the Tag table their press,
// release and click handlers. The main window calls it once after building
// its design; the dispatch must live as long as the controls.

#include "features/ControlDispatch.h"
#include "ui/MainFormControls.h"

namespace tonvex::features {

// Every picture of the Tag table: OnMouseDown and OnMouseUp to the image
// handlers. Its label: OnMouseDown and OnMouseUp to the label handlers, or
// for a page label OnMouseDown to the page switch. The reset buttons' picture
// and label: OnClick to their reset. Sliders, tracks and speakers stay
// unwired (the mouse hook serves them), as do the clicks of close and
// minimize, which belong to the window itself.
void WireMainFormHandlers(CControlDispatch& dispatch, const ui::MainFormControls& controls);

}  // namespace tonvex::features
