#pragma once
// TDirectoryListBox: the folders of a directory as the platform's directory
// list box shows them (DirectoryListItems: the ancestors, the folder, then its
// sub-folders). Kept hidden by the panel, which reads its items to list
// sub-folders; it is never drawn.

#include <string>
#include <string_view>
#include <vector>

#include "gui/Control.h"

namespace tonvex::gui {

class TDirectoryListBox : public TControl {
 public:
  const std::u16string& Directory() const { return directory_; }
  // Opens the list on a folder: the items are read from the owning form's files.
  void SetDirectory(std::u16string_view folder);
  const std::vector<std::u16string>& Items() const { return items_; }

 private:
  std::u16string directory_;
  std::vector<std::u16string> items_;
};

}  // namespace tonvex::gui
