// The Windows device ports on a machine without any of our devices (Wine): the
// searches find nothing of ours and every driver request fails to open.

#include <gtest/gtest.h>

#include "device/DefaultBlock.h"
#include "device/DriverChannel.h"
#include "device/HidChannel.h"
#include "platform/Text.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::test {
namespace {

// The test framework builds a new fixture for each test, so no test sees ports used by another.
class Win32DeviceTest : public ::testing::Test {
 protected:
  win32::Win32DevicePorts ports;
};

// Upper-casing first makes the match independent of case, since device paths and hardware ids may
// spell the same id either way.
bool NamesOurChip(std::u16string_view text) { return ToUpper(text).find(u"VID_3A7C") != std::u16string::npos; }

TEST_F(Win32DeviceTest, NoInterfaceOfOursIsFound) {
  const Guid hid = ports.Hid().GetHidGuid();
  EXPECT_EQ(hid, DeviceClassGuid::HidInterface);
  auto set = ports.Devices().GetClassDevs(hid, DeviceListFlag::Present | DeviceListFlag::DeviceInterface);
  ASSERT_TRUE(set);
  DeviceInterfaceData item;
  // The machine may well have other HID devices, so the test doesn't expect an empty list; it
  // walks until the enumeration fails and checks the names it can read.
  for (uint32_t i = 0; set->EnumDeviceInterface(hid, i, item); ++i) {
    auto path = set->GetInterfacePath(item);
    if (path) {
      EXPECT_FALSE(NamesOurChip(*path)) << ToUtf8(*path);
    }
  }
  EXPECT_FALSE(OpenHidDevice(ports.Devices(), ports.Hid(), DefaultVendorId, DefaultProductId));
}

TEST_F(Win32DeviceTest, NoAudioDeviceOfOursAndPropertyReadsAskForTheSize) {
  auto audio = ports.Devices().GetClassDevs(DeviceClassGuid::KsCategoryAudio,
                                            DeviceListFlag::Present | DeviceListFlag::DeviceInterface);
  ASSERT_TRUE(audio);
  auto all = ports.Devices().GetClassDevs(DeviceClassGuid::HidSetupClass, DeviceListFlag::AllClasses);
  ASSERT_TRUE(all);
  for (DeviceInfoSet* set : {audio.get(), all.get()}) {
    DeviceInfoData device;
    for (uint32_t i = 0; set->EnumDeviceInfo(i, device); ++i) {
      // A read with a zero-sized buffer cannot succeed. InsufficientBuffer means that the property
      // exists and RequiredSize tells how much to ask for; with another error the device is passed
      // over.
      auto size = set->GetRegistryProperty(device, DeviceProperty::HardwareId, 0);
      EXPECT_FALSE(size.Ok);
      if (size.Error == DeviceError::InsufficientBuffer) {
        EXPECT_GT(size.RequiredSize, 0u);
        auto value = ReadDeviceProperty(*set, device, DeviceProperty::HardwareId);
        ASSERT_TRUE(value);
        // A device can carry several hardware ids in one value, so each string of the list is
        // checked.
        EXPECT_EQ(value->Type, RegType::MultiString);
        for (const auto& id : value->AsMultiString()) EXPECT_FALSE(NamesOurChip(id)) << ToUtf8(id);
      }
    }
  }
  EXPECT_FALSE(ports.Devices().GetClassDevs(std::nullopt, 0)) << "no class and not all classes";
}

TEST_F(Win32DeviceTest, EveryDriverRequestFailsToOpen) {
  DriverChannel channel{ports.Control()};
  uint32_t value = 3, status = 4;
  // The second round repeats the requests after FindDriverInterface has failed, to show that a
  // failed search doesn't change how they answer.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "before the search" : "after the search");
    EXPECT_EQ(channel.QueryDriverValue(0, value), DriverRequestResult::NotOpened);
    EXPECT_EQ(channel.SetEffectMode(1), DriverRequestResult::NotOpened);
    EXPECT_EQ(channel.SetSpeakerLayout(0, SpeakerPayload{}), DriverRequestResult::NotOpened);
    EXPECT_EQ(channel.QueryDriverStatus(status), DriverRequestResult::NotOpened);
    if (round == 0) {
      EXPECT_EQ(channel.FindDriverInterface(DefaultVendorId, DefaultProductId), FindDriverResult::NotOpened);
    }
  }
  // The channel still holds a device path after the search has found nothing.
  EXPECT_EQ(channel.DevicePath(), u"\\\\.\\Class#Tonvex&3A7C&0152");
  // Failed queries must leave the caller's variables alone, so the starting values 3 and 4 are
  // still there after both rounds.
  EXPECT_EQ(value, 3u);
  EXPECT_EQ(status, 4u);
}

}  // namespace
}  // namespace tonvex::test
