#pragma once
// What the backend takes from the win32 layer: the Windows headers through the
// layer's one header, its text conversion and its handle owner. Every file of
// the backend includes this one first.
//
// The library's headers name message numbers and message-box flags as Windows
// does (WM_PAINT, MB_OK), which the Windows headers define as macros; so they
// are read before the Windows headers, and the backend uses the Windows macros
// for the numbers from here on.

#include "gui/Dialogs.h"
#include "gui/Messages.h"

#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::gui::win32 {

using tonvex::win32::FromWide;
using tonvex::win32::FromWideBuffer;
using tonvex::win32::ToWide;
using tonvex::win32::UniqueHandle;

}  // namespace tonvex::gui::win32
