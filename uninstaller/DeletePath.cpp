/*
 * Deletes a tree by recursion: a folder's contents go first, then the folder itself, and the
 * result of each single delete is ignored.
 */
#include "uninstaller/DeletePath.h"

#include <string>

namespace tonvex::uninstaller {

int DeletePath(Files& files, std::u16string_view path) {
  const auto attributes = files.GetAttributes(path);
  if (!attributes) return 1;
  const bool folder = (*attributes & FileAttribute::Directory) != 0;
  // This comes before the plain cases because a link to a folder carries the Directory bit too and
  // would otherwise be listed and emptied.
  if (*attributes & FileAttribute::ReparsePoint) {
    if (folder) {
      files.RemoveFolder(path);
    } else {
      files.DeleteFile(path);
    }
    return 1;
  }
  if (!folder) {
    files.DeleteFile(path);
    return 1;
  }
  std::u16string prefix(path);
  if (prefix.back() != u'\\') prefix.push_back(u'\\');
  if (auto entries = files.ListFolder(path)) {
    for (const auto& entry : *entries) {
      const std::u16string full = prefix + entry.Name;
      if (entry.Attributes & FileAttribute::Directory) {
        // The call reads the attributes afresh, so a link among the entries is caught there.
        DeletePath(files, full);
      } else {
        files.DeleteFile(full);
      }
    }
  }
  files.RemoveFolder(path);
  return 1;
}

}  // namespace tonvex::uninstaller
