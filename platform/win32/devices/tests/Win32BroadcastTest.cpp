// Device-change broadcasts as Windows hands them to a window, and the
// registration that asks for them.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/win32/devices/DeviceApi.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::test {
namespace {

// A device-interface broadcast of `name`, sized as Windows sizes it, or cut
// short of the name's NUL when `withNul` is false.
std::vector<DWORD> InterfaceBroadcast(std::wstring_view name, bool withNul) {
  // The name starts at 28, so "ab" gives 34 bytes with its NUL and 32 without.
  const size_t bytes = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + sizeof(wchar_t) * (name.size() + (withNul ? 1 : 0));
  // For 34 bytes this makes 10 DWORDs, or 40 bytes, so filler always follows the stated end. A
  // reader that runs past it picks up 0xFFFF characters and the name comparison fails.
  std::vector<DWORD> storage(bytes / sizeof(DWORD) + 2, 0xFFFFFFFF);  // filler after the end, not a NUL
  auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(storage.data());
  broadcast->dbcc_size = static_cast<DWORD>(bytes);
  broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  broadcast->dbcc_reserved = 0;
  // The class comes from hid.dll, so the test also checks the port's own HID constant against the
  // system's.
  HidD_GetHidGuid(&broadcast->dbcc_classguid);
  for (size_t i = 0; i < name.size(); ++i) broadcast->dbcc_name[i] = name[i];
  if (withNul) broadcast->dbcc_name[name.size()] = 0;
  return storage;
}

TEST(Win32BroadcastTest, InterfaceBroadcastsGiveClassAndName) {
  auto devices = win32::MakeWin32Devices();
  const std::wstring name = L"\\\\?\\HID#VID_3A7C&PID_0152&MI_03#7&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
  // With the NUL, the name ends at the terminator; without it, only the broadcast's size can stop
  // the reader.
  for (bool withNul : {true, false}) {
    SCOPED_TRACE(withNul);
    auto storage = InterfaceBroadcast(name, withNul);
    auto read = devices->ReadBroadcast(reinterpret_cast<uintptr_t>(storage.data()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DeviceType, 5u);
    EXPECT_EQ(read->InterfaceClass, DeviceClassGuid::HidInterface);
    EXPECT_EQ(read->Name, std::u16string(name.begin(), name.end())) << "the name ends at the broadcast's size";
  }
  // A bare header with nothing behind it: the reader must return the type and stop before the
  // class and name.
  DEV_BROADCAST_HDR volume{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_VOLUME, 0};
  auto other = devices->ReadBroadcast(reinterpret_cast<uintptr_t>(&volume));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->DeviceType, static_cast<uint32_t>(DBT_DEVTYP_VOLUME));
  EXPECT_TRUE(other->Name.empty());
  EXPECT_FALSE(devices->ReadBroadcast(0));
}

TEST(Win32BroadcastTest, AWindowRegistersForEveryInterfaceClass) {
  // A message-only window is enough as a target, since the test checks the registration and waits
  // for no broadcast.
  HWND window = CreateWindowExW(0, L"STATIC", L"device test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(window);
  auto devices = win32::MakeWin32Devices();
  auto registration = devices->RegisterInterfaceNotifications(reinterpret_cast<WindowHandle>(window));
  EXPECT_TRUE(registration);
  // Unregisters while the window it names still exists.
  registration.reset();
  DestroyWindow(window);
}

}  // namespace
}  // namespace tonvex::test
