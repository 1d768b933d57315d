#pragma once
// Devices port: the SetupAPI subset the programs use. Device-information sets of
// an interface class or of every setup class, interface paths in enumeration
// order, device registry properties (hardware IDs, lower filters), restart by
// property change, and device-interface notifications to a window.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace tonvex {

struct Guid {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  std::array<uint8_t, 8> Data4{};
  friend bool operator==(const Guid&, const Guid&) = default;
};

namespace DeviceClassGuid {
// GUID_DEVINTERFACE_HID, the interface class HidD_GetHidGuid gives.
inline constexpr Guid HidInterface{0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// KSCATEGORY_AUDIO, the kernel-streaming audio interface category.
inline constexpr Guid KsCategoryAudio{0x6994AD04, 0x93EF, 0x11D0, {0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};
// GUID_DEVCLASS_HIDCLASS, the HID setup class.
inline constexpr Guid HidSetupClass{0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};
}  // namespace DeviceClassGuid

// DIGCF_* flags of SetupDiGetClassDevsW.
namespace DeviceListFlag {
inline constexpr uint32_t Present = 0x02;
inline constexpr uint32_t AllClasses = 0x04;
inline constexpr uint32_t DeviceInterface = 0x10;
}  // namespace DeviceListFlag

// SPDRP_* codes of the device registry properties the programs read or change.
enum class DeviceProperty : uint32_t {
  HardwareId = 0x01,    // SPDRP_HARDWAREID, REG_MULTI_SZ
  LowerFilters = 0x12,  // SPDRP_LOWERFILTERS, REG_MULTI_SZ
};

// The Windows error codes a property read leaves in GetLastError.
namespace DeviceError {
inline constexpr uint32_t Success = 0;
inline constexpr uint32_t InvalidData = 13;          // ERROR_INVALID_DATA: the property is not set
inline constexpr uint32_t InvalidParameter = 87;
inline constexpr uint32_t InsufficientBuffer = 122;  // ERROR_INSUFFICIENT_BUFFER
inline constexpr uint32_t NoSuchDevice = 0xE000020B; // ERROR_NO_SUCH_DEVINST
}  // namespace DeviceError

// DICS_* state changes and scopes of a property-change request.
enum class DeviceStateChange : uint32_t { Enable = 1, Disable = 2 };
namespace DeviceChangeScope {
inline constexpr uint32_t Global = 1;          // DICS_FLAG_GLOBAL
inline constexpr uint32_t ConfigSpecific = 2;  // DICS_FLAG_CONFIGSPECIFIC
}  // namespace DeviceChangeScope

// DI_* flags of the device install parameters.
namespace DeviceInstallFlag {
inline constexpr uint32_t NeedRestart = 0x080;  // DI_NEEDRESTART
inline constexpr uint32_t NeedReboot = 0x100;   // DI_NEEDREBOOT
}  // namespace DeviceInstallFlag

// One interface of a set (SP_DEVICE_INTERFACE_DATA); Token is the set's own.
struct DeviceInterfaceData {
  Guid InterfaceClass;
  uint32_t Flags = 0;
  uint64_t Token = 0;
};

// One device of a set (SP_DEVINFO_DATA); Token is the set's own.
struct DeviceInfoData {
  Guid SetupClass;
  uint32_t DevInst = 0;
  uint64_t Token = 0;
};

// What SetupDiGetDeviceRegistryPropertyW gives: success or the error it left,
// the property's registry type and needed size, and the bytes when it fitted.
struct DevicePropertyRead {
  bool Ok = false;
  uint32_t Error = DeviceError::Success;
  RegType Type = RegType::None;
  uint32_t RequiredSize = 0;
  std::vector<uint8_t> Data;
};

// A device-information set; the destructor is SetupDiDestroyDeviceInfoList.
class DeviceInfoSet {
 public:
  virtual ~DeviceInfoSet() = default;

  // SetupDiEnumDeviceInterfaces over the whole set: false past the last one.
  virtual bool EnumDeviceInterface(const Guid& interfaceClass, uint32_t index, DeviceInterfaceData& out) = 0;
  // SetupDiGetDeviceInterfaceDetailW, first for the size, then into a buffer of
  // that size: the interface path, nullopt when either call fails.
  virtual std::optional<std::u16string> GetInterfacePath(const DeviceInterfaceData& item) = 0;
  // SetupDiEnumDeviceInfo: false past the last device.
  virtual bool EnumDeviceInfo(uint32_t index, DeviceInfoData& out) = 0;
  // SetupDiGetDeviceRegistryPropertyW with a buffer of `bufferBytes` (0: no buffer,
  // the size query). Fails with InsufficientBuffer when the value does not fit.
  virtual DevicePropertyRead GetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                                                 uint32_t bufferBytes) = 0;
  // SetupDiSetDeviceRegistryPropertyW; no bytes deletes the property.
  virtual bool SetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                                   std::span<const uint8_t> bytes) = 0;
  // SetupDiSetClassInstallParamsW with an SP_PROPCHANGE_PARAMS for DIF_PROPERTYCHANGE.
  virtual bool SetPropertyChangeParams(const DeviceInfoData& device, DeviceStateChange change, uint32_t scope,
                                       uint32_t hardwareProfile) = 0;
  // SetupDiCallClassInstaller(DIF_PROPERTYCHANGE): carries out the request set above.
  virtual bool CallPropertyChangeInstaller(const DeviceInfoData& device) = 0;
  // SetupDiGetDeviceInstallParamsW: the Flags field (DI_*), nullopt on failure.
  virtual std::optional<uint32_t> GetInstallFlags(const DeviceInfoData& device) = 0;
};

// An opaque window handle value (an HWND on Windows).
using WindowHandle = uintptr_t;

// WM_DEVICECHANGE and the events and broadcast type the panel handles.
namespace DeviceChange {
inline constexpr uint32_t Message = 0x0219;          // WM_DEVICECHANGE
inline constexpr uint32_t Arrival = 0x8000;          // DBT_DEVICEARRIVAL
inline constexpr uint32_t RemoveComplete = 0x8004;   // DBT_DEVICEREMOVECOMPLETE
inline constexpr uint32_t TypeDeviceInterface = 5;   // DBT_DEVTYP_DEVICEINTERFACE
}  // namespace DeviceChange

// The broadcast a WM_DEVICECHANGE lParam points at. Class and name are filled
// for device-interface broadcasts only.
struct DeviceBroadcast {
  uint32_t DeviceType = 0;
  Guid InterfaceClass;
  std::u16string Name;
};

// A notification registration; the destructor is UnregisterDeviceNotification.
class DeviceNotification {
 public:
  virtual ~DeviceNotification() = default;
};

class Devices {
 public:
  virtual ~Devices() = default;

  // SetupDiGetClassDevsW; nullptr where it returns INVALID_HANDLE_VALUE.
  virtual std::unique_ptr<DeviceInfoSet> GetClassDevs(const std::optional<Guid>& classGuid, uint32_t flags) = 0;

  // RegisterDeviceNotificationW for device-interface broadcasts of every interface
  // class, delivered to `window` as WM_DEVICECHANGE; nullptr on failure.
  virtual std::unique_ptr<DeviceNotification> RegisterInterfaceNotifications(WindowHandle window) = 0;
  // Reads the broadcast of a WM_DEVICECHANGE lParam; nullopt for a null lParam.
  // Only valid while the message is being handled, as on Windows.
  virtual std::optional<DeviceBroadcast> ReadBroadcast(uintptr_t lParam) = 0;
};

// The usual two-call property read: the size query, then a buffer of that size.
// nullopt when the property cannot be read.
inline std::optional<RegValue> ReadDeviceProperty(DeviceInfoSet& set, const DeviceInfoData& device,
                                                  DeviceProperty property) {
  DevicePropertyRead size = set.GetRegistryProperty(device, property, 0);
  if (size.Ok || size.Error != DeviceError::InsufficientBuffer || size.RequiredSize == 0) return std::nullopt;
  DevicePropertyRead read = set.GetRegistryProperty(device, property, size.RequiredSize);
  if (!read.Ok) return std::nullopt;
  return RegValue{read.Type, std::move(read.Data)};
}

}  // namespace tonvex
