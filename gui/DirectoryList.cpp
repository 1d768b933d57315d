/*
 * Cuts the path at each backslash to get the ancestors, then appends the folder's own directory
 * entries. A folder that cannot be listed still yields its ancestors, and an empty path yields
 * nothing.
 */
#include "gui/DirectoryList.h"

#include "platform/Files.h"

namespace tonvex::gui {

std::vector<std::u16string> DirectoryListItems(Files& files, std::u16string_view folder) {
  std::u16string path(folder);
  while (path.size() > 3 && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
  if (path.empty()) return {};
  std::vector<std::u16string> items;
  // The ancestors: "C:\", then each level down to the folder itself.
  size_t start = 0;
  if (path.size() >= 2 && path[1] == u':') {
    items.push_back(path.substr(0, 2) + u"\\");
    start = 3;
  }
  // The scan starts past the drive root, which is already in the list. "C:\A\B" adds "C:\A" here
  // and the full path after the loop.
  for (size_t at = path.find(u'\\', start); at != std::u16string::npos; at = path.find(u'\\', at + 1)) {
    if (at > start) items.push_back(path.substr(0, at));
  }
  if (path.size() > start) items.push_back(path);

  std::u16string prefix = path.back() == u'\\' ? path : path + u"\\";
  auto entries = files.ListFolder(path);
  if (!entries) return items;
  for (const FolderEntry& entry : *entries) {
    if ((entry.Attributes & FileAttribute::Directory) == 0) continue;
    if (entry.Name == u"." || entry.Name == u"..") continue;
    items.push_back(prefix + entry.Name);
  }
  return items;
}

}  // namespace tonvex::gui
