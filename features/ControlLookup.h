#pragma once
// The main window's picture and label of a Tag.

#include <cstdint>

#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Label.h"

namespace tonvex::features {

// The form's picture (label) whose Tag equals `tag`, searching its components
// from the last created to the first; nullptr when there is none.
gui::TImage* FindImageByTag(const gui::TForm& form, int32_t tag);
gui::TLabel* FindLabelByTag(const gui::TForm& form, int32_t tag);

}  // namespace tonvex::features
