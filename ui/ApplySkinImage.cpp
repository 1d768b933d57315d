/*
 * Puts one picture record on a control, loading the picture through the skin location's Files from
 * the path that PicturePath builds.
 */
#include "ui/ApplySkinImage.h"

namespace tonvex::ui {

std::u16string CSkinLocation::PicturePath(std::u16string_view fileName) const {
  std::u16string path = ProgramFolder;
  path += SkinFolderName;
  path += u'\\';
  path += SkinName;
  path += u'\\';
  path += fileName;
  return path;
}

void ApplySkinImage(const SkinImage& record, gui::TImage& control, const CSkinLocation& skin) {
  // An empty name does not end the call: the given position and size still reach the hidden
  // control.
  if (record.fileName.empty()) {
    control.Hide();
  } else {
    control.Show();
    control.LoadPicture(skin.Files, skin.PicturePath(record.fileName));
  }
  if (record.leftGiven) control.SetLeft(record.left);
  if (record.topGiven) control.SetTop(record.top);
  control.SetAutoSize(false);
  if (record.widthGiven) control.SetWidth(record.width);
  if (record.heightGiven) control.SetHeight(record.height);
  if (!record.widthGiven && !record.heightGiven) control.SetAutoSize(true);
}

}  // namespace tonvex::ui
