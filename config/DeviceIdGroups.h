#pragma once
// Where the device-ID catalogues live: the section of the program configuration
// the panel reads, and the two registry groups of the uninstaller, each below
// HKEY_LOCAL_MACHINE\SOFTWARE\ in the 32-bit view.

#include <string_view>

namespace tonvex::config {

inline constexpr std::u16string_view kDeviceIdSection = u"USB_VID_PID";
inline constexpr std::u16string_view kUsbDeviceIdGroup = u"ORV USB DeviceId Group";
inline constexpr std::u16string_view kHidDeviceIdGroup = u"ORV HID DeviceId Group";
inline constexpr std::u16string_view kDeviceIdGroupParent = u"SOFTWARE\\";

}  // namespace tonvex::config
