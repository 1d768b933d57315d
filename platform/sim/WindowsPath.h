#pragma once
// Windows path rules of the simulated machine: drive letters, backslashes (forward
// slashes accepted), "." and ".." folded, trailing dots and blanks of a name dropped
// as Win32 drops them, and the characters Windows refuses in names refused here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex::sim {

struct WindowsPath {
  char16_t Drive = u'C';              // upper-case drive letter
  std::vector<std::u16string> Parts;  // the names below the drive root
  bool FolderOnly = false;            // written with a trailing backslash: names no file

  // "C:\Part\Part" (the drive root is "C:\").
  std::u16string Text() const;
  bool IsRoot() const { return Parts.empty(); }
  WindowsPath Parent() const;
};

// Parses an absolute or relative path (relative ones against `currentFolder`, which
// is absolute); nullopt for UNC paths, unknown forms and invalid names.
std::optional<WindowsPath> ParseWindowsPath(std::u16string_view path, const WindowsPath& currentFolder);

// The same, for a path that must be absolute (machine set-up); throws when it is not.
WindowsPath AbsoluteWindowsPath(std::u16string_view path);

}  // namespace tonvex::sim
