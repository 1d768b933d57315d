#pragma once
// The items of a directory list box opened on a folder: the folder's
// ancestors from the drive root down to the folder itself, then its
// sub-folders in the order the file system lists them, each as a full path
// without a trailing backslash ("C:\", "C:\Program Files", ...). Callers pick
// the sub-folders by what their path contains.

#include <string>
#include <string_view>
#include <vector>

namespace tonvex {
class Files;
}

namespace tonvex::gui {

std::vector<std::u16string> DirectoryListItems(Files& files, std::u16string_view folder);

}  // namespace tonvex::gui
