#pragma once
// The Windows headers of the device ports. The HID headers declare C functions
// without saying so.

#include <windows.h>
#include <dbt.h>
#include <setupapi.h>

extern "C" {
#include <hidsdi.h>
}

#include <string>
#include <string_view>

#include "platform/win32/Handles.h"

namespace tonvex::win32 {

inline std::wstring WidePath(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// CreateFileW for reading and writing, sharing both, existing only.
inline HANDLE OpenDevicePath(std::u16string_view path, DWORD flags) {
  const std::wstring wide = WidePath(path);
  return CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

}  // namespace tonvex::win32
