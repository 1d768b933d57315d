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

#include "platform/Devices.h"
#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"

namespace tonvex::win32 {

inline GUID ToGuid(const Guid& guid) {
  GUID out;
  out.Data1 = guid.Data1;
  out.Data2 = guid.Data2;
  out.Data3 = guid.Data3;
  for (int i = 0; i < 8; ++i) out.Data4[i] = guid.Data4[i];
  return out;
}

inline Guid FromGuid(const GUID& guid) {
  Guid out;
  out.Data1 = guid.Data1;
  out.Data2 = guid.Data2;
  out.Data3 = guid.Data3;
  for (int i = 0; i < 8; ++i) out.Data4[i] = guid.Data4[i];
  return out;
}

// CreateFileW for reading and writing, sharing both, existing only.
inline HANDLE OpenDevicePath(std::u16string_view path, DWORD flags) {
  const std::wstring wide = ToWide(path);
  return CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

}  // namespace tonvex::win32
