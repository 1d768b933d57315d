// The device tree is what presence and the uninstaller will be tested on, so
// its SetupAPI behaviour is checked here on its own.

#include "platform/sim/devices/SimDeviceTree.h"

#include <gtest/gtest.h>

#include "device/tests/DeviceFixture.h"
#include "platform/Text.h"

using namespace std::literals;

namespace tonvex::test {
namespace {

// Any handle but 0 will do; registering window 0 is refused.
constexpr WindowHandle MainWindow = 0x1234;

std::vector<std::u16string> InterfacePaths(Devices& devices, const Guid& cls, uint32_t flags) {
  std::vector<std::u16string> paths;
  auto set = devices.GetClassDevs(cls, flags);
  if (!set) return paths;
  DeviceInterfaceData item;
  // Enumeration ends at the first index that has no interface. A path that cannot be read makes
  // value() throw, so the test fails instead of the list coming out short.
  for (uint32_t i = 0; set->EnumDeviceInterface(cls, i, item); ++i) paths.push_back(set->GetInterfacePath(item).value());
  return paths;
}

// The first hardware ID of every device of the set, in enumeration order.
std::vector<std::u16string> FirstHardwareIds(DeviceInfoSet& set) {
  std::vector<std::u16string> ids;
  DeviceInfoData device;
  for (uint32_t i = 0; set.EnumDeviceInfo(i, device); ++i) {
    auto value = ReadDeviceProperty(set, device, DeviceProperty::HardwareId);
    // A device without the property still gets an entry, so the size of the list equals the number
    // of devices in the set.
    ids.push_back(value ? value->AsMultiString().at(0) : u"(none)");
  }
  return ids;
}

// The reference is bound to the tree's own port, so the tree has to be declared first.
class SimDeviceTreeTest : public ::testing::Test {
 protected:
  sim::SimDeviceTree tree;
  Devices& devices = tree.Devices();
};

TEST_F(SimDeviceTreeTest, SetsListDevicesByInterfaceClassAndPresence) {
  tree.AddHidMouse();
  // Each audio device adds an audio and a HID function. With the mouse that makes five devices,
  // three of them present, which the counts below rest on.
  auto absent = tree.AddUsbAudioDevice(ChipVid, 0x0001, {.Present = false});
  auto present = tree.AddUsbAudioDevice(ChipVid, 0x0002);
  (void)absent;
  (void)present;
  const uint32_t presentInterfaces = DeviceListFlag::Present | DeviceListFlag::DeviceInterface;

  auto audio = devices.GetClassDevs(DeviceClassGuid::KsCategoryAudio, presentInterfaces);
  ASSERT_TRUE(audio);
  EXPECT_EQ(FirstHardwareIds(*audio), std::vector<std::u16string>{u"USB\\VID_3A7C&PID_0002&REV_0100&MI_00"});
  EXPECT_EQ(u"USB\\VID_3A7C&PID_0002&REV_0100&MI_00"sv.size(), 36u);

  const auto hidPaths = InterfacePaths(devices, DeviceClassGuid::HidInterface, presentInterfaces);
  // The mouse and the present device's HID function, in the order they were added; the absent
  // device has no entry.
  ASSERT_EQ(hidPaths.size(), 2u);
  EXPECT_EQ(hidPaths[0].substr(0, 26), u"\\\\?\\hid#vid_1b2c&pid_0a01#");
  EXPECT_EQ(hidPaths[1].substr(0, 32), u"\\\\?\\hid#vid_3a7c&pid_0002&mi_03#");

  // With AllClasses the class argument does not narrow the set: the audio functions are counted
  // although the HID setup class is passed.
  auto all = devices.GetClassDevs(DeviceClassGuid::HidSetupClass, DeviceListFlag::AllClasses);
  ASSERT_TRUE(all);
  EXPECT_EQ(FirstHardwareIds(*all).size(), 5u) << "every device of every class, present or not";
  auto allPresent = devices.GetClassDevs(DeviceClassGuid::HidSetupClass, DeviceListFlag::AllClasses | DeviceListFlag::Present);
  EXPECT_EQ(FirstHardwareIds(*allPresent).size(), 3u);
  // Without the Present flag the absent HID function counts too. The total is 3 as in the check
  // before, but for different devices.
  auto hidClass = devices.GetClassDevs(DeviceClassGuid::HidSetupClass, 0);
  EXPECT_EQ(FirstHardwareIds(*hidClass).size(), 3u) << "the HID setup class alone: mouse and two HID functions";

  // A list that cannot be made comes back as no set at all, so callers have to test it before
  // enumerating.
  tree.FailDeviceLists(true);
  EXPECT_FALSE(devices.GetClassDevs(std::nullopt, DeviceListFlag::AllClasses));
}

TEST_F(SimDeviceTreeTest, PropertyReadsAskForTheSizeFirst) {
  auto chip = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto set = devices.GetClassDevs(std::nullopt, DeviceListFlag::AllClasses);
  DeviceInfoData device;
  // The set holds every device, present or not, so a device's ID also serves as its index here. In
  // a filtered set the two could differ.
  ASSERT_TRUE(set->EnumDeviceInfo(chip.Audio, device));

  // A buffer of 0 bytes fails, but the answer still carries the type and the size needed for the
  // second call.
  auto size = set->GetRegistryProperty(device, DeviceProperty::LowerFilters, 0);
  EXPECT_FALSE(size.Ok);
  EXPECT_EQ(size.Error, DeviceError::InsufficientBuffer);
  EXPECT_EQ(size.Type, RegType::MultiString);
  // Sizes are in bytes: eight UTF-16 units of two bytes make 16. The next read, one byte short at
  // 15, must fail as well.
  EXPECT_EQ(size.RequiredSize, 2u * (6 + 1 + 1));  // "Tvxdrv", its NUL and the list's
  auto shortRead = set->GetRegistryProperty(device, DeviceProperty::LowerFilters, size.RequiredSize - 1);
  EXPECT_EQ(shortRead.Error, DeviceError::InsufficientBuffer);
  // A buffer larger than needed must not add anything to the value: the list still parses to the
  // one name.
  auto read = set->GetRegistryProperty(device, DeviceProperty::LowerFilters, size.RequiredSize * 2 + 4);
  ASSERT_TRUE(read.Ok);
  EXPECT_EQ((RegValue{read.Type, read.Data}).AsMultiString(), std::vector<std::u16string>{u"Tvxdrv"});

  // Writing empty data removes the property. The error afterwards is InvalidData, which tells a
  // missing property from a buffer that is too small.
  ASSERT_TRUE(set->SetRegistryProperty(device, DeviceProperty::LowerFilters, {}));
  auto gone = set->GetRegistryProperty(device, DeviceProperty::LowerFilters, 0);
  EXPECT_FALSE(gone.Ok);
  EXPECT_EQ(gone.Error, DeviceError::InvalidData);
  EXPECT_FALSE(tree.Property(chip.Audio, DeviceProperty::LowerFilters));
}

TEST_F(SimDeviceTreeTest, TheControlDeviceFollowsTheFilterAcrossARestart) {
  auto chip = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  ASSERT_TRUE(tree.Control().Open(u"\\\\.\\class#tonvex&3a7c&0152")) << "object names ignore case";
  // Setting no value deletes the filter property but leaves the loaded stack alone, so the control
  // device goes away only after the restart below.
  tree.SetProperty(chip.Audio, DeviceProperty::LowerFilters, std::nullopt);
  EXPECT_TRUE(tree.ControlDeviceExists(chip.Audio)) << "the running stack keeps the filter until a restart";

  auto set = devices.GetClassDevs(std::nullopt, DeviceListFlag::AllClasses | DeviceListFlag::Present);
  DeviceInfoData device;
  ASSERT_TRUE(set->EnumDeviceInfo(0, device));
  // Disable followed by Enable makes one restart. The change parameters are set before each
  // installer call, because the call acts on the request stored for the device.
  for (auto change : {DeviceStateChange::Disable, DeviceStateChange::Enable}) {
    ASSERT_TRUE(set->SetPropertyChangeParams(device, change, DeviceChangeScope::ConfigSpecific, 0));
    ASSERT_TRUE(set->CallPropertyChangeInstaller(device));
  }
  // No flags means that the restart took effect at once and no reboot is pending.
  EXPECT_EQ(set->GetInstallFlags(device), 0u);
  EXPECT_EQ(tree.Restarts(chip.Audio), 1u);
  EXPECT_FALSE(tree.ControlDeviceExists(chip.Audio));
  EXPECT_FALSE(tree.Control().Open(tree.ControlDevicePath(chip.Audio)));
}

TEST_F(SimDeviceTreeTest, ARestartThatNeedsARebootChangesNothingYet) {
  sim::SimDeviceSpec spec;
  spec.SetupClass = sim::SimDeviceTree::MediaSetupClass;
  spec.HardwareIds = {u"USB\\VID_3A7C&PID_0152&REV_0100&MI_03"};
  spec.LowerFilters = RegValue::FromMultiString({u"TVXDRV", u"other"});
  spec.Driver = sim::SimDriverIds{ChipVid, ChipPid};
  // The first device puts its restart off until a reboot. The same spec is then altered and added
  // again as a second device whose property change fails.
  spec.RestartNeedsReboot = true;
  auto id = tree.AddDevice(spec);
  spec.RestartNeedsReboot = false;
  spec.FailPropertyChange = true;
  tree.AddDevice(spec);

  auto set = devices.GetClassDevs(std::nullopt, DeviceListFlag::AllClasses | DeviceListFlag::Present);
  DeviceInfoData device;
  ASSERT_TRUE(set->EnumDeviceInfo(0, device));
  ASSERT_TRUE(set->SetPropertyChangeParams(device, DeviceStateChange::Disable, DeviceChangeScope::ConfigSpecific, 0));
  // The call succeeds although the device stays enabled and its filter loaded. Success alone
  // therefore does not mean the restart happened; the caller has to look at the NeedReboot flag.
  EXPECT_TRUE(set->CallPropertyChangeInstaller(device));
  EXPECT_EQ(set->GetInstallFlags(device).value() & DeviceInstallFlag::NeedReboot, DeviceInstallFlag::NeedReboot);
  EXPECT_TRUE(tree.IsEnabled(id));
  EXPECT_TRUE(tree.ControlDeviceExists(id)) << "TVXDRV in any case loads the filter";

  ASSERT_TRUE(set->EnumDeviceInfo(1, device));
  // The request set for the first device does not carry over to the second: each device needs its
  // own parameters.
  EXPECT_FALSE(set->CallPropertyChangeInstaller(device)) << "no change request installed yet";
  ASSERT_TRUE(set->SetPropertyChangeParams(device, DeviceStateChange::Disable, DeviceChangeScope::ConfigSpecific, 0));
  // Now a request is in place, so this failure comes from the device's own fault setting.
  EXPECT_FALSE(set->CallPropertyChangeInstaller(device));
}

TEST_F(SimDeviceTreeTest, PlugAndUnplugBroadcastToRegisteredWindows) {
  // The window is registered before the device is added, since the arrivals checked below are sent
  // as its functions are plugged in.
  auto registration = devices.RegisterInterfaceNotifications(MainWindow);
  ASSERT_TRUE(registration);
  EXPECT_FALSE(devices.RegisterInterfaceNotifications(0));
  auto chip = tree.AddUsbAudioDevice(ChipVid, ChipPid);

  auto arrivals = tree.TakeDeviceChanges();
  ASSERT_EQ(arrivals.size(), 2u);  // the audio interface, then the HID one
  const auto hid = devices.ReadBroadcast(arrivals[1].LParam).value();
  EXPECT_EQ(arrivals[1].Window, MainWindow);
  EXPECT_EQ(arrivals[1].Event, DeviceChange::Arrival);
  EXPECT_EQ(hid.DeviceType, DeviceChange::TypeDeviceInterface);
  EXPECT_EQ(hid.InterfaceClass, DeviceClassGuid::HidInterface);
  // The broadcast name starts with HID#VID in capitals, while the enumerated path of a HID
  // interface is in lower case, so the two have to be compared without regard to case.
  EXPECT_EQ(hid.Name.substr(0, 32), u"\\\\?\\HID#VID_3A7C&PID_0152&MI_03#");
  // The name ends with the interface class in braces, 38 characters long.
  EXPECT_EQ(hid.Name.substr(hid.Name.size() - 38), u"{4d1e55b2-f16f-11cf-88cb-001111000030}");
  EXPECT_EQ(devices.ReadBroadcast(arrivals[0].LParam)->InterfaceClass, DeviceClassGuid::KsCategoryAudio);

  std::vector<sim::DeviceChangeMessage> posted;
  // From here on, messages are also handed over as they occur, so the list grows during Unplug and
  // Plug themselves.
  tree.OnDeviceChange = [&](const sim::DeviceChangeMessage& m) { posted.push_back(m); };
  tree.Unplug(chip.Hid);
  // Unplugging one function gives one message; the audio function stays plugged in and silent.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].Event, DeviceChange::RemoveComplete);
  EXPECT_EQ(devices.ReadBroadcast(posted[0].LParam)->Name, hid.Name);

  // The registration lasts as long as its object. Once it is released, plugging the HID function
  // back in adds no message, and the count stays at 1.
  registration.reset();
  EXPECT_EQ(tree.RegisteredWindows(), 0u);
  tree.Plug(chip.Hid);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_FALSE(devices.ReadBroadcast(0));
}

TEST_F(SimDeviceTreeTest, TheChipPowersOnAgainWhenPluggedBackIn) {
  auto chip = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto& model = *tree.Chip(chip.Hid);
  // The power-on value is read from the model instead of being written out here, so the test does
  // not depend on what it is.
  const uint8_t powerOn = model.Register(0x129);
  model.SetRegister(0x129, 0x00);
  model.SetPin(3, true);
  // The model reference taken above is used again after the replug: the chip is reset in place,
  // with its registers and pins back at their power-on state.
  tree.Unplug(chip.Hid);
  tree.Plug(chip.Hid);
  EXPECT_EQ(model.Register(0x129), powerOn);
  EXPECT_EQ(model.PinStates()[3], 0);
}

}  // namespace
}  // namespace tonvex::test
