/*
 * Lists devices and their interfaces through SetupAPI, reads and writes their registry properties,
 * changes their state, and decodes device-change broadcasts. Each enumeration that succeeds keeps
 * the native record in the set object and gives the caller a token, which later calls trade back
 * for that record. Changing a device's state takes two calls in order: the parameters are first
 * stored in the set for one device, then the class installer is run for that same device.
 */
#include <cstddef>
#include <vector>

#include "platform/win32/devices/DeviceApi.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::win32 {

namespace {

// The sizes the class installer and the detail query check (32-bit layout).
#ifndef _WIN64
static_assert(sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) == 6);
static_assert(sizeof(SP_PROPCHANGE_PARAMS) == 20);
static_assert(sizeof(SP_DEVINFO_DATA) == 28);
static_assert(sizeof(SP_DEVINSTALL_PARAMS_W) == 556);
#endif
// Three DWORDs, a 16-byte GUID and one wchar_t make 30 bytes, padded to 32. The name starts at 28,
// so lengths are worked out with offsetof, not sizeof.
static_assert(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) == 32);

struct DeviceInfoListTraits {
  // SetupDiGetClassDevsW reports failure with INVALID_HANDLE_VALUE, not null, so the empty value
  // has to be the same for the handle test to catch it.
  static HDEVINFO Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HDEVINFO set) { SetupDiDestroyDeviceInfoList(set); }
};
using DeviceInfoListHandle = UniqueHandle<HDEVINFO, DeviceInfoListTraits>;

struct DeviceNotifyTraits {
  static constexpr std::nullptr_t Invalid() { return nullptr; }
  static void Close(HDEVNOTIFY handle) { UnregisterDeviceNotification(handle); }
};
using DeviceNotifyHandle = UniqueHandle<HDEVNOTIFY, DeviceNotifyTraits>;

class Win32DeviceInfoSet : public DeviceInfoSet {
 public:
  explicit Win32DeviceInfoSet(DeviceInfoListHandle set) : set_(std::move(set)) {}

  // False means the index is past the last interface or the call failed, and then out is left as
  // it was. Listing the same index again adds another record, so tokens given earlier keep their
  // meaning.
  bool EnumDeviceInterface(const Guid& interfaceClass, uint32_t index, DeviceInterfaceData& out) override {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    const GUID cls = ToGuid(interfaceClass);
    if (!SetupDiEnumDeviceInterfaces(set_.Get(), nullptr, &cls, index, &data)) return false;
    interfaces_.push_back(data);
    out.InterfaceClass = FromGuid(data.InterfaceClassGuid);
    out.Flags = data.Flags;
    // Taken after the push, so a token is the record's position plus one: the first is 1, and 0
    // never names a record.
    out.Token = interfaces_.size();
    return true;
  }

  std::optional<std::u16string> GetInterfacePath(const DeviceInterfaceData& item) override {
    SP_DEVICE_INTERFACE_DATA* data = Interface(item);
    if (!data) return std::nullopt;
    DWORD needed = 0;
    // This call is expected to fail, since it has no buffer; it is made for the size it puts in
    // needed. If it fails for another reason needed can stay 0, which the next check turns away.
    SetupDiGetDeviceInterfaceDetailW(set_.Get(), data, nullptr, 0, &needed, nullptr);
    if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::nullopt;
    // DWORD elements keep the structure aligned; freed on every path.
    std::vector<DWORD> buffer((needed + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // SetupAPI wants the size of the fixed structure here, not of the buffer; with any other value
    // the second call fails.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set_.Get(), data, detail, needed, nullptr, nullptr)) return std::nullopt;
    // The path starts 4 bytes in, so a needed of 24 leaves room for 10 characters, the NUL among
    // them. The loop stops at whichever comes first, the NUL or this count.
    const size_t chars = (needed - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
    std::u16string path;
    for (size_t i = 0; i < chars && detail->DevicePath[i] != 0; ++i) path += static_cast<char16_t>(detail->DevicePath[i]);
    return path;
  }

  bool EnumDeviceInfo(uint32_t index, DeviceInfoData& out) override {
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof data;
    if (!SetupDiEnumDeviceInfo(set_.Get(), index, &data)) return false;
    devices_.push_back(data);
    out.SetupClass = FromGuid(data.ClassGuid);
    out.DevInst = data.DevInst;
    out.Token = devices_.size();
    return true;
  }

  // With bufferBytes 0 this only asks for the size: the read is not Ok, but RequiredSize tells how
  // much to pass next time. Type and RequiredSize are filled in on failure as well, while Data is
  // filled only on success.
  DevicePropertyRead GetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                                         uint32_t bufferBytes) override {
    DevicePropertyRead read;
    SP_DEVINFO_DATA* data = Device(device);
    if (!data) {
      read.Error = ERROR_INVALID_PARAMETER;
      return read;
    }
    std::vector<uint8_t> buffer(bufferBytes);
    DWORD type = 0, required = 0;
    read.Ok = SetupDiGetDeviceRegistryPropertyW(set_.Get(), data, static_cast<DWORD>(property), &type,
                                                bufferBytes ? buffer.data() : nullptr, bufferBytes, &required);
    // Read straight after the call, before another API call can replace the error.
    read.Error = read.Ok ? ERROR_SUCCESS : GetLastError();
    read.Type = static_cast<RegType>(type);
    read.RequiredSize = required;
    if (read.Ok) {
      // Cuts the buffer to the bytes the value uses: a 40-byte value read into 256 bytes comes
      // back as 40.
      buffer.resize(std::min<size_t>(required, buffer.size()));
      read.Data = std::move(buffer);
    }
    return read;
  }

  bool SetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                           std::span<const uint8_t> bytes) override {
    SP_DEVINFO_DATA* data = Device(device);
    if (!data) return false;
    return SetupDiSetDeviceRegistryPropertyW(set_.Get(), data, static_cast<DWORD>(property),
                                             bytes.empty() ? nullptr : bytes.data(),
                                             static_cast<DWORD>(bytes.size()));
  }

  // This only stores the request in the set; the device does not change until
  // CallPropertyChangeInstaller runs.
  bool SetPropertyChangeParams(const DeviceInfoData& device, DeviceStateChange change, uint32_t scope,
                               uint32_t hardwareProfile) override {
    SP_DEVINFO_DATA* data = Device(device);
    if (!data) return false;
    SP_PROPCHANGE_PARAMS params{};
    // The header gives its own size here, while the size of the whole structure goes to the call
    // below.
    params.ClassInstallHeader.cbSize = sizeof(SP_CLASSINSTALL_HEADER);
    params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
    params.StateChange = static_cast<DWORD>(change);
    params.Scope = scope;
    params.HwProfile = hardwareProfile;
    return SetupDiSetClassInstallParamsW(set_.Get(), data, &params.ClassInstallHeader, sizeof params);
  }

  bool CallPropertyChangeInstaller(const DeviceInfoData& device) override {
    SP_DEVINFO_DATA* data = Device(device);
    return data && SetupDiCallClassInstaller(DIF_PROPERTYCHANGE, set_.Get(), data);
  }

  // Read after the installer has run, the flags show whether it asked for a restart, as
  // DI_NEEDRESTART or DI_NEEDREBOOT.
  std::optional<uint32_t> GetInstallFlags(const DeviceInfoData& device) override {
    SP_DEVINFO_DATA* data = Device(device);
    if (!data) return std::nullopt;
    SP_DEVINSTALL_PARAMS_W params{};
    params.cbSize = sizeof params;
    if (!SetupDiGetDeviceInstallParamsW(set_.Get(), data, &params)) return std::nullopt;
    return params.Flags;
  }

 private:
  // Tokens count only in the set that gave them. The pointer goes into a vector that the next
  // enumeration may move, so use it within the current call and don't store it.
  SP_DEVICE_INTERFACE_DATA* Interface(const DeviceInterfaceData& item) {
    if (item.Token == 0 || item.Token > interfaces_.size()) return nullptr;
    return &interfaces_[item.Token - 1];
  }
  SP_DEVINFO_DATA* Device(const DeviceInfoData& item) {
    if (item.Token == 0 || item.Token > devices_.size()) return nullptr;
    return &devices_[item.Token - 1];
  }

  DeviceInfoListHandle set_;
  std::vector<SP_DEVICE_INTERFACE_DATA> interfaces_;
  std::vector<SP_DEVINFO_DATA> devices_;
};

// Keeps the window registered for as long as it lives; destroying it unregisters.
class Win32Notification : public DeviceNotification {
 public:
  explicit Win32Notification(DeviceNotifyHandle handle) : handle_(std::move(handle)) {}

 private:
  DeviceNotifyHandle handle_;
};

class Win32Devices : public Devices {
 public:
  std::unique_ptr<DeviceInfoSet> GetClassDevs(const std::optional<Guid>& classGuid, uint32_t flags) override {
    GUID cls{};
    if (classGuid) cls = ToGuid(*classGuid);
    // Without a class the API must get a null pointer, because a pointer to the zeroed GUID would
    // filter on that GUID.
    DeviceInfoListHandle set(SetupDiGetClassDevsW(classGuid ? &cls : nullptr, nullptr, nullptr, flags));
    if (!set) return nullptr;
    return std::make_unique<Win32DeviceInfoSet>(std::move(set));
  }

  std::unique_ptr<DeviceNotification> RegisterInterfaceNotifications(WindowHandle window) override {
    // Only the size and the type: with the all-classes flag the class is not looked at.
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    DeviceNotifyHandle handle(RegisterDeviceNotificationW(
        reinterpret_cast<HANDLE>(window), &filter, DEVICE_NOTIFY_WINDOW_HANDLE | DEVICE_NOTIFY_ALL_INTERFACE_CLASSES));
    if (!handle) return nullptr;
    return std::make_unique<Win32Notification>(std::move(handle));
  }

  // Takes the lParam of a WM_DEVICECHANGE message, which is 0 for events that carry no data. A
  // broadcast that is not about an interface still gives its DeviceType, with no class or name
  // read.
  std::optional<DeviceBroadcast> ReadBroadcast(uintptr_t lParam) override {
    if (lParam == 0) return std::nullopt;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    DeviceBroadcast broadcast;
    broadcast.DeviceType = header->dbch_devicetype;
    // The size check comes before the class is read, and it keeps the subtraction below from
    // wrapping. A size of exactly 28 passes and gives an empty name.
    if (header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE ||
        header->dbch_size < offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name)) {
      return broadcast;
    }
    const auto* item = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam);
    broadcast.InterfaceClass = FromGuid(item->dbcc_classguid);
    // The name ends at its NUL, and never past the size the broadcast gives.
    const size_t chars = (header->dbch_size - offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name)) / sizeof(wchar_t);
    for (size_t i = 0; i < chars && item->dbcc_name[i] != 0; ++i) {
      broadcast.Name += static_cast<char16_t>(item->dbcc_name[i]);
    }
    return broadcast;
  }
};

}  // namespace

std::unique_ptr<Devices> MakeWin32Devices() { return std::make_unique<Win32Devices>(); }

}  // namespace tonvex::win32
