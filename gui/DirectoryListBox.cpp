/*
 * Takes a snapshot of the folder's items on each SetDirectory call, which needs an owning form to
 * reach the files.
 */
#include "gui/DirectoryListBox.h"

#include "gui/Application.h"
#include "gui/DirectoryList.h"

namespace tonvex::gui {

void TDirectoryListBox::SetDirectory(std::u16string_view folder) {
  directory_ = folder;
  items_ = DirectoryListItems(Application().GetFiles(), folder);
}

}  // namespace tonvex::gui
