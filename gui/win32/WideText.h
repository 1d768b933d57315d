#pragma once
// The library's UTF-16 text crosses to the Windows API through the one
// conversion of the win32 layer.

#include "platform/win32/WideText.h"

namespace tonvex::gui::win32 {

using tonvex::win32::FromWide;
using tonvex::win32::FromWideBuffer;
using tonvex::win32::ToWide;

}  // namespace tonvex::gui::win32
