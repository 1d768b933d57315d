#pragma once
// Native icons from the library's icon files.

#include "gui/win32/Win32Layer.h"

#include "gui/Icon.h"
#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32 {

// The icon's entry closest to size x size pixels as a native icon; none when
// the icon is empty or the system refuses the entry.
UniqueIcon MakeIcon(const TIcon& icon, int size);

}  // namespace tonvex::gui::win32
