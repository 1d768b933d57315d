/*
 * Edits the lower-filter lists of devices and then restarts those devices. RemoveDriverFilter runs
 * the two passes in that order, since a restart before the edit would build the stack from the old
 * list. Both passes pick their devices through IsCandidate, so a change to that test affects both.
 */
#include "uninstaller/DriverFilter.h"

#include "platform/Text.h"

namespace tonvex::uninstaller {

std::optional<std::vector<std::u16string>> WithoutFilter(const std::vector<std::u16string>& filters,
                                                         std::u16string_view filter) {
  std::vector<std::u16string> kept;
  for (const auto& entry : filters) {
    if (!EqualsNoCase(entry, filter)) kept.push_back(entry);
  }
  // Equal sizes mean nothing was dropped. {"a", "TVXDRV"} without "Tvxdrv" gives {"a"}, {"Tvxdrv"}
  // gives an empty list, and {"a"} gives nullopt.
  if (kept.size() == filters.size()) return std::nullopt;
  return kept;
}

bool IsCandidate(DeviceInfoSet& set, const DeviceInfoData& device, std::u16string_view referenceId,
                 const config::CDeviceIdMgr& catalogue) {
  auto ids = ReadDeviceProperty(set, device, DeviceProperty::HardwareId);
  if (!ids) return false;
  const std::u16string first = ids->AsString();
  // The catalogue is asked only about an ID of the reference length; a shorter or longer one is
  // turned down first.
  return first.size() == referenceId.size() && catalogue.Match(first);
}

int32_t ClearLowerFilters(Devices& devices, std::u16string_view referenceId, const config::CDeviceIdMgr& catalogue,
                          std::u16string_view filter) {
  // Without the Present flag the set also holds devices that are unplugged now, whose lists would
  // otherwise still name the filter when they return.
  auto set = devices.GetClassDevs(DeviceClassGuid::HidSetupClass, DeviceListFlag::AllClasses);
  if (!set) return DevicePassResult::NoDeviceList;
  DeviceInfoData device;
  for (uint32_t index = 0; set->EnumDeviceInfo(index, device); ++index) {
    if (!IsCandidate(*set, device, referenceId, catalogue)) continue;
    auto filters = ReadDeviceProperty(*set, device, DeviceProperty::LowerFilters);
    // A missing list, or a value of another type, is left as it is.
    if (!filters || filters->Type != RegType::MultiString) continue;
    auto kept = WithoutFilter(filters->AsMultiString(), filter);
    // No entry matched, so the registry is not written for this device.
    if (!kept) continue;
    if (kept->empty()) {
      set->SetRegistryProperty(device, DeviceProperty::LowerFilters, {});
    } else {
      const RegValue rest = RegValue::FromMultiString(*kept);
      set->SetRegistryProperty(device, DeviceProperty::LowerFilters, rest.Data);
    }
  }
  return DevicePassResult::Done;
}

int32_t RestartMatchingDevices(Devices& devices, std::u16string_view referenceId,
                               const config::CDeviceIdMgr& catalogue) {
  auto set = devices.GetClassDevs(DeviceClassGuid::HidSetupClass,
                                  DeviceListFlag::Present | DeviceListFlag::AllClasses);
  if (!set) return DevicePassResult::NoDeviceList;
  DeviceInfoData device;
  for (uint32_t index = 0; set->EnumDeviceInfo(index, device); ++index) {
    // The result is ignored, so a device that fails to restart does not keep the later ones from
    // their turn.
    if (IsCandidate(*set, device, referenceId, catalogue)) RestartDevice(*set, device);
  }
  return DevicePassResult::Done;
}

bool RestartDevice(DeviceInfoSet& set, const DeviceInfoData& device) {
  for (DeviceStateChange change : {DeviceStateChange::Disable, DeviceStateChange::Enable}) {
    if (!set.SetPropertyChangeParams(device, change, DeviceChangeScope::ConfigSpecific, 0)) return false;
    if (!set.CallPropertyChangeInstaller(device)) return false;
  }
  // Windows sets NeedReboot when the change cannot take effect at once. Flags that cannot be read
  // count as failure too.
  auto flags = set.GetInstallFlags(device);
  return flags && (*flags & DeviceInstallFlag::NeedReboot) == 0;
}

void RemoveDriverFilter(Devices& devices, std::u16string_view referenceId, const config::CDeviceIdMgr& catalogue,
                        std::u16string_view filter) {
  if (ClearLowerFilters(devices, referenceId, catalogue, filter) == DevicePassResult::Done) {
    RestartMatchingDevices(devices, referenceId, catalogue);
  }
}

}  // namespace tonvex::uninstaller
