#pragma once
// The one rule by which a switch of the main window changes its look.

#include <cstdint>

#include "features/PanelContext.h"
#include "ui/ControlTag.h"

namespace tonvex::features {

// A switch that is on goes off (its up picture, its label's normal colour,
// the field 0); one that is off goes on (the down picture, the selected
// colour, the field 1). A record without a picture leaves the picture as it
// is; the LED has no label. A Tag that is not a switch of the Tag table
// changes nothing.
//
// To redraw a switch without changing it, pass a copy holding the inverse of
// the value to show: RedrawSwitch does that.
void ToggleSwitch(const PanelContext& context, ui::ControlTag tag, int32_t& field);
// Draws the switch as `value` (0 off, else on) without changing any setting.
void RedrawSwitch(const PanelContext& context, ui::ControlTag tag, int32_t value);

}  // namespace tonvex::features
