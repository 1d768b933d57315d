#pragma once
// ApplySkin: every picture record of the current skin on its control, in the
// control's current state, then the window shape when the configuration asks
// for it.

#include <cstdint>
#include <string>

#include "features/PanelContext.h"

namespace tonvex::skins {

// The order of the main window, the EQ, 3D, Effect, Mic and Virtual 7.1
// pages, then the page tabs; two-state controls take their Down picture
// while their setting is on (the 3D link pictures by the link modes, the
// effect picture by CurrentEffect), nothing in the settings changes. The
// level meter's record becomes width 0, given (it starts empty). A picture
// that cannot be loaded raises the library's file error and ends the pass.
// Last, with `regionCut` not 0, ApplyWindowRegion with the skin's
// MainForm_Frame.rgn.
void ApplySkin(features::PanelContext& context, int32_t regionCut);

// The skin's window shape file.
std::u16string WindowShapePath(const ui::CSkinLocation& skin);

}  // namespace tonvex::skins
