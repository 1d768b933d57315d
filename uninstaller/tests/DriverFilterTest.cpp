/*
 * Checks that removing the filter driver changes the devices the catalogue selects and leaves the
 * others as they were. The fixture writes hardware id patterns to a registry group, loads them
 * into ids, and adds simulated devices to the same machine's device tree. RemoveDriverFilter then
 * runs on that machine, and its outcome is read back as two separate facts: the LowerFilters value
 * that remains and the number of restarts. The last test calls RestartDevice directly instead.
 */
#include "uninstaller/DriverFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/CataloguePassword.h"
#include "platform/Text.h"
#include "platform/sim/SimMachine.h"
#include "tools/catalogue/CatalogueEntries.h"
#include "uninstaller/RemoveDevice.h"

namespace tonvex::uninstaller {
namespace {

using ::testing::ElementsAreArray;

constexpr std::u16string_view kAudioId = u"USB\\VID_3A7C&PID_0152&REV_0100&MI_00";

class DriverFilterTest : public ::testing::Test {
 protected:
  // A catalogue of the given patterns, loaded from a registry group as the uninstaller loads it.
  config::CDeviceIdMgr& Catalogue(std::vector<std::u16string> patterns) {
    auto key = machine.Platform().Registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\Test Group");
    for (size_t i = 0; i < patterns.size(); ++i) {
      tools::CatalogueEntry entry;
      std::u16string error;
      // Patterns are not stored as plain text: the entry is made with the catalogue password, and
      // the load below has to be able to read it back.
      EXPECT_TRUE(tools::MakeCatalogueEntry(machine.Platform().Crypto, patterns[i], config::CataloguePasswordBytes(),
                                            entry, error));
      // The value name is one character counted up from 1, so three patterns become "1", "2" and
      // "3". A tenth pattern would run past the digits.
      key.Key->SetValue(std::u16string(1, static_cast<char16_t>(u'1' + i)), RegValue::FromString(entry.Text()));
    }
    // An empty group also has to load as Success, because one test passes no patterns.
    EXPECT_EQ(ids.LoadFromRegistry(u"Test Group"), config::LoadFromRegistryResult::Success);
    return ids;
  }

  // Without filters the device has no LowerFilters value at all. The counter gives each device
  // added here its own instance id, and firstId replaces only the first of the two hardware ids.
  sim::SimDeviceId AddDevice(std::optional<RegValue> filters, bool present = true,
                             std::u16string firstId = std::u16string(kAudioId)) {
    sim::SimDeviceSpec spec;
    spec.InstanceId = u"USB\\DEVICE\\" + FromUtf8(std::to_string(++count_));
    spec.SetupClass = sim::SimDeviceTree::MediaSetupClass;
    spec.HardwareIds = {firstId, u"USB\\VID_3A7C&PID_0152&MI_00"};
    spec.LowerFilters = std::move(filters);
    spec.Present = present;
    return machine.DeviceTree().AddDevice(spec);
  }

  // Returns nullopt when the value does not exist, which keeps a deleted value apart from one that
  // is still there with an empty list.
  std::optional<std::vector<std::u16string>> Filters(sim::SimDeviceId device) {
    auto value = machine.DeviceTree().Property(device, DeviceProperty::LowerFilters);
    if (!value) return std::nullopt;
    return value->AsMultiString();
  }

  sim::SimMachine machine;
  config::CDeviceIdMgr ids{machine.Platform()};
  int count_ = 0;
};

TEST_F(DriverFilterTest, OnlyTheExtensionsEntriesLeaveTheFilterList) {
  using List = std::vector<std::u16string>;
  struct Case {
    const char* What;
    List Before;
    std::optional<List> After;  // nullopt: the value is gone
  };
  const Case cases[] = {
      {"only ours", {u"Tvxdrv"}, std::nullopt},
      {"ours then another", {u"Tvxdrv", u"OtherFilter"}, List{u"OtherFilter"}},
      {"another then ours", {u"OtherFilter", u"Tvxdrv"}, List{u"OtherFilter"}},
      {"ours in another case, twice", {u"TVXDRV", u"Keep", u"tvxdrv"}, List{u"Keep"}},
      {"none of ours", {u"OtherFilter", u"Third"}, List{u"OtherFilter", u"Third"}},
  };
  // The XXXX of the pattern has to accept the 0100 in kAudioId, otherwise none of these devices
  // would be selected.
  config::CDeviceIdMgr& catalogue = Catalogue({u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"});
  std::vector<sim::SimDeviceId> devices;
  // Devices are added in case order, so devices[i] belongs to cases[i] in the checks below.
  for (const Case& c : cases) devices.push_back(AddDevice(RegValue::FromMultiString(c.Before)));

  RemoveDriverFilter(machine.Platform().Devices, kReferenceHardwareId, catalogue, kDriverFilterName);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Filters(devices[i]), cases[i].After) << cases[i].What;
    // The restart does not depend on a changed list: the "none of ours" device keeps both its
    // filters and is restarted once as well.
    EXPECT_EQ(machine.DeviceTree().Restarts(devices[i]), 1u) << cases[i].What << ": every present match restarts";
  }
}

TEST_F(DriverFilterTest, DevicesTheCatalogueDoesNotSelectKeepEverything) {
  const RegValue ours = RegValue::FromMultiString({u"Tvxdrv"});
  config::CDeviceIdMgr& catalogue = Catalogue({u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"});
  // One extra character after a matching id is enough to miss the pattern, so a match on the
  // beginning alone does not count.
  const sim::SimDeviceId longer = AddDevice(ours, true, std::u16string(kAudioId) + u"X");
  // The second hardware id of this device still names the vendor 3A7C, but it has no REV part and
  // so does not fit the pattern either.
  const sim::SimDeviceId otherVendor = AddDevice(ours, true, u"USB\\VID_1234&PID_0152&REV_0100&MI_00");
  // The device matches, but its value is a plain string instead of a multi-string and must keep
  // that type.
  const sim::SimDeviceId notMultiString = AddDevice(RegValue::FromString(u"Tvxdrv"));
  // Absent devices are cleared but not restarted, so clearing and restarting cannot share one list
  // of present devices.
  const sim::SimDeviceId unplugged = AddDevice(ours, false);

  RemoveDriverFilter(machine.Platform().Devices, kReferenceHardwareId, catalogue, kDriverFilterName);
  EXPECT_EQ(Filters(longer), std::vector<std::u16string>{u"Tvxdrv"});
  EXPECT_EQ(machine.DeviceTree().Restarts(longer), 0u);
  EXPECT_EQ(Filters(otherVendor), std::vector<std::u16string>{u"Tvxdrv"});
  EXPECT_EQ(machine.DeviceTree().Property(notMultiString, DeviceProperty::LowerFilters)->Type, RegType::String);
  EXPECT_EQ(Filters(unplugged), std::nullopt) << "a device that is not plugged in is cleared all the same";
  EXPECT_EQ(machine.DeviceTree().Restarts(unplugged), 0u);
}

TEST_F(DriverFilterTest, AnEmptyCatalogueChangesNoDevice) {
  config::CDeviceIdMgr& catalogue = Catalogue({});
  const sim::SimDeviceId device = AddDevice(RegValue::FromMultiString({u"Tvxdrv"}));
  RemoveDriverFilter(machine.Platform().Devices, kReferenceHardwareId, catalogue, kDriverFilterName);
  EXPECT_EQ(Filters(device), std::vector<std::u16string>{u"Tvxdrv"});
  EXPECT_EQ(machine.DeviceTree().Restarts(device), 0u);
}

TEST_F(DriverFilterTest, WithoutADeviceListNothingIsClearedOrRestarted) {
  config::CDeviceIdMgr& catalogue = Catalogue({u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"});
  const sim::SimDeviceId device = AddDevice(RegValue::FromMultiString({u"Tvxdrv"}));
  // The failure is switched on after the device has been added and off again before the results
  // are read, so it affects just the removal.
  machine.DeviceTree().FailDeviceLists(true);
  RemoveDriverFilter(machine.Platform().Devices, kReferenceHardwareId, catalogue, kDriverFilterName);
  machine.DeviceTree().FailDeviceLists(false);
  EXPECT_EQ(Filters(device), std::vector<std::u16string>{u"Tvxdrv"});
  EXPECT_EQ(machine.DeviceTree().Restarts(device), 0u);
}

TEST_F(DriverFilterTest, ARestartIsGoodOnlyWithoutAReboot) {
  Catalogue({u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"});
  const sim::SimDeviceId plain = AddDevice(std::nullopt);
  sim::SimDeviceSpec rebooting;
  rebooting.InstanceId = u"USB\\REBOOT";
  rebooting.SetupClass = sim::SimDeviceTree::MediaSetupClass;
  rebooting.HardwareIds = {std::u16string(kAudioId)};
  rebooting.RestartNeedsReboot = true;
  machine.DeviceTree().AddDevice(rebooting);
  // Copied from the rebooting device, with that flag cleared again so that the failed property
  // change is the one reason for a false result.
  sim::SimDeviceSpec failing = rebooting;
  failing.InstanceId = u"USB\\FAILING";
  failing.RestartNeedsReboot = false;
  failing.FailPropertyChange = true;
  machine.DeviceTree().AddDevice(failing);

  // With AllClasses the list is not limited to the class passed in, so the media devices added
  // above are found although the class named is the HID one.
  auto set = machine.Platform().Devices.GetClassDevs(DeviceClassGuid::HidSetupClass,
                                                     DeviceListFlag::Present | DeviceListFlag::AllClasses);
  ASSERT_TRUE(set);
  std::vector<bool> results;
  DeviceInfoData device;
  for (uint32_t i = 0; set->EnumDeviceInfo(i, device); ++i) results.push_back(RestartDevice(*set, device));
  // The results follow the order in which the devices were added: plain, rebooting, failing.
  EXPECT_THAT(results, ElementsAreArray({true, false, false}));
  EXPECT_EQ(machine.DeviceTree().Restarts(plain), 1u);
}

}  // namespace
}  // namespace tonvex::uninstaller
