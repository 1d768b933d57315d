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

namespace tonvex::win32 {

inline std::wstring WidePath(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// A file handle of a device, closed with the owner.
class DeviceFile {
 public:
  explicit DeviceFile(HANDLE handle) : handle_(handle) {}
  DeviceFile(const DeviceFile&) = delete;
  DeviceFile& operator=(const DeviceFile&) = delete;
  ~DeviceFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// CreateFileW for reading and writing, sharing both, existing only.
inline HANDLE OpenDevicePath(std::u16string_view path, DWORD flags) {
  const std::wstring wide = WidePath(path);
  return CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

}  // namespace tonvex::win32
