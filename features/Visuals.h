#pragma once
// The two looks of the panel's controls as the presses change them: a skin
// record shown on a picture, a language record's colour given to a label.

#include <string_view>

#include "features/PanelContext.h"
#include "gui/Image.h"
#include "gui/Label.h"

namespace tonvex::features {

// Shows the skin record `key` on the picture (an empty record hides it).
void ShowPicture(const PanelContext& context, gui::TImage& image, std::u16string_view key);
// The same, except that a record without a picture leaves the control as it
// is: a skin that gives no pressed look keeps the button's picture.
void ShowPictureIfAny(const PanelContext& context, gui::TImage& image, std::u16string_view key);

// Gives the label the selected (Down) or normal (Up) colour of the language
// record `key`: the record's own colour when the language gives it, else the
// language's default colour; with neither the label keeps its colour, as the
// language's texts were applied.
void GiveLabelColor(const PanelContext& context, gui::TLabel& label, std::u16string_view key, bool selected);

}  // namespace tonvex::features
