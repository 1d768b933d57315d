#pragma once
// Taking the driver extension out of the device stacks: a first pass over every
// device, present or not, takes the extension's entries out of the lower-filter
// list of each matching device (other filters stay), and a second pass restarts
// every matching device that is present, so that its stack is built anew.
// A device matches when the first string of its hardware-ID list has the
// reference ID's length and the catalogue accepts it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DeviceIdMgr.h"
#include "platform/Devices.h"

namespace tonvex::uninstaller {

inline constexpr std::u16string_view kDriverFilterName = u"Tvxdrv";

namespace DevicePassResult {
inline constexpr int32_t Done = 0;
inline constexpr int32_t NoDeviceList = 1;
}  // namespace DevicePassResult

// The list without the entries equal to `filter` (compared without case);
// nullopt when it holds none.
std::optional<std::vector<std::u16string>> WithoutFilter(const std::vector<std::u16string>& filters,
                                                         std::u16string_view filter);

bool IsCandidate(DeviceInfoSet& set, const DeviceInfoData& device, std::u16string_view referenceId,
                 const config::CDeviceIdMgr& catalogue);
// Takes `filter` out of every matching device's lower filters: the rest is
// written back, and the value is deleted only when nothing remains.
int32_t ClearLowerFilters(Devices& devices, std::u16string_view referenceId, const config::CDeviceIdMgr& catalogue,
                          std::u16string_view filter);
int32_t RestartMatchingDevices(Devices& devices, std::u16string_view referenceId,
                               const config::CDeviceIdMgr& catalogue);
// Disable, then enable; false when either fails or Windows asks for a reboot.
bool RestartDevice(DeviceInfoSet& set, const DeviceInfoData& device);
// The restart pass runs only when the first pass could list the devices.
void RemoveDriverFilter(Devices& devices, std::u16string_view referenceId, const config::CDeviceIdMgr& catalogue,
                        std::u16string_view filter);

}  // namespace tonvex::uninstaller
