#pragma once
// What the device ports share: GUID conversions and the opening of a device path.

#include <string>
#include <string_view>

#include "platform/Devices.h"
#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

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
inline FileHandle OpenDevicePath(std::u16string_view path, DWORD flags) {
  const std::wstring wide = ToWide(path);
  return FileHandle(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, flags, nullptr));
}

}  // namespace tonvex::win32
