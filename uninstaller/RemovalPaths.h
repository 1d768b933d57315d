#pragma once
// The paths an elevated uninstaller may delete. Every name from the install
// configuration becomes one component below a folder the package owns; the
// result is made canonical and must lie strictly inside that folder, so no name
// (empty, "..", a separator, a drive) can reach Program Files, the roaming
// profile or anything else of the machine.

#include <optional>
#include <string>
#include <string_view>

namespace tonvex::uninstaller {

// "X:\a\b" of an absolute drive path: separators unified, "." dropped, ".."
// applied, no trailing backslash (except the root "X:\"). nullopt for relative,
// UNC or device paths and for ".." above the root.
std::optional<std::u16string> CanonicalPath(std::u16string_view path);

// True when `path` lies below `folder` (both canonical), not when it is the folder.
bool IsStrictlyInside(std::u16string_view path, std::u16string_view folder);

// The canonical path of `name` below `folder`; nullopt when the folder is not an
// absolute path, the name is no single component (config::IsPathComponent) or
// the result does not lie strictly inside the folder.
std::optional<std::u16string> ChildPath(std::u16string_view folder, std::u16string_view name);

// The same for a folder that may itself be missing.
inline std::optional<std::u16string> ChildPathOf(const std::optional<std::u16string>& folder,
                                                 std::u16string_view name) {
  return folder ? ChildPath(std::u16string_view(*folder), name) : std::nullopt;
}

}  // namespace tonvex::uninstaller
