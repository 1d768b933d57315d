#pragma once
// The Devices, Hid and ControlRequests ports over SetupAPI, hid.dll and device
// I/O control. The Windows types stay inside the sources.

#include <memory>

#include "platform/ControlRequests.h"
#include "platform/Devices.h"
#include "platform/Hid.h"

namespace tonvex::win32 {

class Win32DevicePorts {
 public:
  Win32DevicePorts();
  ~Win32DevicePorts();
  Win32DevicePorts(const Win32DevicePorts&) = delete;
  Win32DevicePorts& operator=(const Win32DevicePorts&) = delete;

  tonvex::Devices& Devices() { return *devices_; }
  tonvex::Hid& Hid() { return *hid_; }
  ControlRequests& Control() { return *control_; }

 private:
  std::unique_ptr<tonvex::Devices> devices_;
  std::unique_ptr<tonvex::Hid> hid_;
  std::unique_ptr<ControlRequests> control_;
};

std::unique_ptr<tonvex::Devices> MakeWin32Devices();
std::unique_ptr<tonvex::Hid> MakeWin32Hid();
std::unique_ptr<ControlRequests> MakeWin32ControlRequests();

}  // namespace tonvex::win32
