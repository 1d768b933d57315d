#pragma once
// Shows a skin's picture record on a picture control.

#include <string>

#include "gui/Image.h"
#include "ui/VisualRecords.h"

namespace tonvex {
class Files;
}

namespace tonvex::ui {

// Where the current skin's pictures are: program folder (with its trailing
// backslash) + SkinFolderName + "\" + skin name + "\" + file name.
struct CSkinLocation {
  tonvex::Files& Files;
  std::u16string ProgramFolder;
  std::u16string SkinFolderName;
  std::u16string SkinName;
  std::u16string PicturePath(std::u16string_view fileName) const;
};

// Hides the control for an empty file name, else shows it and loads the
// picture (the library's file error escapes when it cannot be loaded); then
// the given left and top; automatic sizing off and the given width and
// height; automatic sizing back on when the record gives neither. What the
// record does not give keeps the control's earlier value.
void ApplySkinImage(const SkinImage& record, gui::TImage& control, const CSkinLocation& skin);

}  // namespace tonvex::ui
