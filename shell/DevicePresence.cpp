/*
 * Finds the panel's device, opens it and turns the outcome into settings and a label. DetectDevice
 * chains the first steps: FindCatalogueDevice yields a hardware ID, TakeDevice stores the IDs
 * parsed from it, and OpenDevice opens the HID handle and then the driver interface. The resulting
 * DeviceState changes the settings and the label only when the caller hands it to
 * ApplyDeviceState.
 */
#include "shell/DevicePresence.h"

#include "config/DeviceIdGroups.h"
#include "config/InstallConfig.h"
#include "device/HidChannel.h"
#include "shell/DefaultDevice.h"

namespace tonvex::shell {

namespace {

// Up to four hex digits, stopping at the first other character.
uint16_t ReadHex4(std::u16string_view text) {
  uint16_t value = 0;
  for (size_t i = 0; i < text.size() && i < 4; ++i) {
    const char16_t c = text[i];
    uint16_t digit = 0;
    if (c >= u'0' && c <= u'9') {
      digit = static_cast<uint16_t>(c - u'0');
    } else if (c >= u'a' && c <= u'f') {
      digit = static_cast<uint16_t>(c - u'a' + 10);
    } else if (c >= u'A' && c <= u'F') {
      digit = static_cast<uint16_t>(c - u'A' + 10);
    } else {
      break;
    }
    // Each digit moves the earlier ones up by four bits: "1a2B" gives 0x1, 0x1a, 0x1a2 and 0x1a2b.
    // Four digits fill the 16 bits, so none is shifted out.
    value = static_cast<uint16_t>(value << 4 | digit);
  }
  return value;
}

// The text after the first mark, or after the first other mark; nullopt when both are missing.
std::optional<std::u16string_view> After(std::u16string_view text, std::u16string_view mark,
                                         std::u16string_view otherMark) {
  // The other spelling is tried only when the first occurs nowhere in the text, even if it stands
  // earlier.
  for (std::u16string_view m : {mark, otherMark}) {
    if (size_t at = text.find(m); at != std::u16string_view::npos) return text.substr(at + m.size());
  }
  return std::nullopt;
}

}  // namespace

const DeviceStateRow& DeviceStateOf(DeviceState state) {
  for (const DeviceStateRow& row : kDeviceStates) {
    if (row.state == state) return row;
  }
  // Fallback for a value without a row: index 2 is Absent, so the order of the table matters here.
  return kDeviceStates[2];
}

std::optional<std::u16string> FindAudioDeviceId(Devices& devices, const config::CDeviceIdMgr& catalogue) {
  std::unique_ptr<DeviceInfoSet> set =
      devices.GetClassDevs(DeviceClassGuid::KsCategoryAudio, DeviceListFlag::Present | DeviceListFlag::DeviceInterface);
  if (!set) return std::nullopt;
  DeviceInfoData device;
  for (uint32_t index = 0; set->EnumDeviceInfo(index, device); ++index) {
    std::optional<RegValue> property = ReadDeviceProperty(*set, device, DeviceProperty::HardwareId);
    if (!property) continue;
    const std::vector<std::u16string> ids = property->AsMultiString();
    if (ids.empty()) continue;
    const std::u16string& id = ids.front();
    // Only the device's first ID is tested. The length must agree as well, so a longer or shorter
    // ID is passed over even if the catalogue would accept it.
    if (id.size() == kDefaultHardwareId.size() && catalogue.Match(id)) return id;
  }
  return std::nullopt;
}

VidPid ParseVidPid(std::u16string_view text) {
  VidPid ids;
  const auto vid = After(text, u"VID_", u"Vid_");
  if (!vid) return ids;
  ids.Vid = ReadHex4(*vid);
  // Searched from the start of the text, so the marks may come in either order:
  // "PID_00AB&VID_1234" gives Vid 0x1234 and Pid 0xAB.
  if (const auto pid = After(text, u"PID_", u"Pid_")) ids.Pid = ReadHex4(*pid);
  return ids;
}

std::u16string FindCatalogueDevice(Platform& platform, std::u16string_view programFolder) {
  config::CDeviceIdMgr catalogue(platform);
  catalogue.LoadFromIni(std::u16string(programFolder) + std::u16string(config::kConfigFileName), config::kDeviceIdSection);
  return FindAudioDeviceId(platform.Devices, catalogue).value_or(std::u16string());
}

DeviceState OpenDevice(Platform& platform, features::DevicePresence& device, DriverChannel& driver) {
  // Assigned on failure too, so a null result replaces an earlier handle. Without a HID handle the
  // driver interface is not looked for.
  device.HidHandle = OpenHidDevice(platform, device.DeviceVid, device.DevicePid);
  if (!device.HidHandle) return DeviceState::Absent;
  return driver.FindDriverInterface(device.DeviceVid, device.DevicePid) == FindDriverResult::Opened
             ? DeviceState::Active
             : DeviceState::NoDriver;
}

DeviceState TakeDevice(Platform& platform, std::u16string_view hardwareId, features::DevicePresence& device,
                       DriverChannel& driver) {
  const VidPid ids = ParseVidPid(hardwareId);
  // Stored before OpenDevice runs, because it reads the IDs from this record.
  device.DeviceVid = ids.Vid;
  device.DevicePid = ids.Pid;
  return OpenDevice(platform, device, driver);
}

DeviceState DetectDevice(Platform& platform, std::u16string_view programFolder, features::DevicePresence& device,
                         DriverChannel& driver) {
  return TakeDevice(platform, FindCatalogueDevice(platform, programFolder), device, driver);
}

void ApplyDeviceState(DeviceState state, settings::SoundSettings& settings, gui::TLabel& label,
                      const ui::CLanguageRecords& language, const ui::CScreenInfo& screen) {
  const DeviceStateRow& row = DeviceStateOf(state);
  ui::ApplyLabelStyle(language.Get(row.labelKey), label, true, language.Font, screen);
  // 0 for both NoDriver and Absent, so only the label tells those two apart.
  settings.DeviceActive = row.deviceActive;
  settings.DeviceSync = row.deviceSync;
}

}  // namespace tonvex::shell
