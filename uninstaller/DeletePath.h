#pragma once
// DeletePath: a file, or a folder with everything in it, depth first. A
// junction or symbolic link (a reparse point) is removed as the link itself and
// never entered, the start path too, so a link that a user placed in a
// user-writable folder cannot lead the delete elsewhere. Read-only files stay,
// and so do the folders holding them.

#include <string_view>

#include "platform/Files.h"

namespace tonvex::uninstaller {

// Always 1; a path that does not exist changes nothing.
int DeletePath(Files& files, std::u16string_view path);

}  // namespace tonvex::uninstaller
