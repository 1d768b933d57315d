#pragma once
// ApplyTexts: every label record of the current language on its label in
// the state of the label's control, with the page tabs laid out in a row
// where the skin shows their separators.

#include "features/PanelContext.h"
#include "ui/ApplyLabelStyle.h"

namespace tonvex::skins {

// The main window's labels in order: menu buttons; page tabs (Down colour
// for the page in use) and, while Bevel2 shows, the tabs and separators in a
// row; the device state (active or inactive record); the current-settings
// text with the preset's name; the EQ, 3D, Effect, Mic and Virtual 7.1
// labels, Down while their setting is on (MicValueLabel then shows
// MicVolume).
void ApplyTexts(features::PanelContext& context, const ui::CScreenInfo& screen);

}  // namespace tonvex::skins
