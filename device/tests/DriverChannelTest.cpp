/*
 * Runs the channel's value, effect, layout and status requests against the simulated tree's
 * control port, and checks them in the driver model's log and fields. A search with
 * FindDriverInterface has to come first: it forms the device path from the two IDs, and a request
 * with no present device behind that path gives NotOpened. Result 0 means success, and the failing
 * calls tested here leave the caller's out values as they were. The last test reaches a driver and
 * a chip through the platform ports of a whole simulated machine instead.
 */
#include "device/DriverChannel.h"

#include <bit>
#include <functional>

#include "device/tests/DeviceFixture.h"
#include "platform/sim/SimMachine.h"

namespace tonvex::test {
namespace {

// Members initialise in the order written, and each needs the one before it: the device is added
// to the tree, then its driver model is looked up, and the channel takes the tree's control port.
// No search is made here, so a test that sends requests must call FindDriverInterface itself.
class DriverChannelTest : public ::testing::Test {
 protected:
  sim::SimDeviceTree tree;
  sim::SimUsbAudio device = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  sim::DriverModel& driver = *tree.Driver(device.Audio);
  DriverChannel channel{tree.Control()};
};

TEST_F(DriverChannelTest, BeforeAnySearchEveryRequestFailsToOpen) {
  // Start values that differ from each other and from 0, so a stray write to either out value
  // would show.
  uint32_t value = 5, status = 6;
  EXPECT_EQ(channel.DevicePath(), u"");
  EXPECT_EQ(channel.QueryDriverValue(0, value), DriverRequestResult::NotOpened);
  EXPECT_EQ(channel.SetEffectMode(1), DriverRequestResult::NotOpened);
  EXPECT_EQ(channel.SetSpeakerLayout(1, SpeakerPayload{}), DriverRequestResult::NotOpened);
  EXPECT_EQ(channel.QueryDriverStatus(status), DriverRequestResult::NotOpened);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(status, 6u);
  EXPECT_TRUE(driver.Log().empty());
}

TEST_F(DriverChannelTest, TheDevicePathCarriesUpperCaseHexIds) {
  EXPECT_EQ(DriverDevicePath(0x3a7c, 0x0152), u"\\\\.\\Class#Tonvex&3A7C&0152");
  // Each ID is padded to four digits: 0x00ab becomes 00AB.
  EXPECT_EQ(DriverDevicePath(0x00ab, 0xF00D), u"\\\\.\\Class#Tonvex&00AB&F00D");
  EXPECT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), FindDriverResult::Opened);
  EXPECT_EQ(channel.DevicePath(), tree.ControlDevicePath(device.Audio));
}

TEST_F(DriverChannelTest, NoControlDeviceWithoutTheDriversFilter) {
  sim::SimDeviceTree bare;
  bare.AddUsbAudioDevice(ChipVid, ChipPid, {.DriverInstalled = false});
  DriverChannel other{bare.Control()};
  EXPECT_EQ(other.FindDriverInterface(ChipVid, ChipPid), FindDriverResult::NotOpened);
  EXPECT_EQ(other.DevicePath(), u"\\\\.\\Class#Tonvex&3A7C&0152") << "the path is formatted all the same";
  EXPECT_EQ(other.SetEffectMode(2), DriverRequestResult::NotOpened);
}

TEST_F(DriverChannelTest, RequestBuffersByteByByte) {
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  std::array<float, 8> gains{1.0f, 0.5f, 0.25f, 0.0f, -1.0f, 2.0f, 0.75f, 0.125f};
  std::array<float, 8> angles{0.0f, 3.14159f, -1.5f, 0.5f, 1.0f, -2.0f, 2.5f, 6.0f};
  const SpeakerPayload payload = PackSpeakerPayload(gains, angles);

  struct Case {
    const char* name;
    std::function<uint32_t()> Call;
    uint32_t code;
    Bytes Input;
    uint32_t OutputBytes;
  };
  // The value goes out as well as coming back: its old content 0x11223344 fills input bytes 4 to
  // 7, low byte first, behind the 16-bit words 1 and 0x0207.
  uint32_t value = 0x11223344, status = 0;
  // The layout request is an eight-byte head with the switch, here 1, in its second 32-bit word,
  // followed by the packed floats. It asks for no output bytes.
  Bytes layout = {0, 0, 0, 0, 1, 0, 0, 0};
  layout.insert(layout.end(), payload.begin(), payload.end());
  const Case cases[] = {
      {"value", [&] { return channel.QueryDriverValue(0x0207, value); }, 0x223028,
       {0x01, 0x00, 0x07, 0x02, 0x44, 0x33, 0x22, 0x11}, 8},
      {"effect", [&] { return channel.SetEffectMode(3); }, 0x2230F0, {0, 0, 0, 0, 3, 0, 0, 0}, 8},
      {"layout", [&] { return channel.SetSpeakerLayout(1, payload); }, 0x223140, layout, 0},
      {"status", [&] { return channel.QueryDriverStatus(status); }, 0x223190, {1, 0, 0, 0, 0, 0, 0, 0}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing before each call lets the size check prove that one call makes exactly one request,
    // and keeps entry 0 the current one.
    driver.ClearLog();
    EXPECT_EQ(c.Call(), 0u);
    ASSERT_EQ(driver.Log().size(), 1u);
    EXPECT_EQ(driver.Log()[0].Code, c.code);
    EXPECT_EQ(driver.Log()[0].Input, c.Input);
    EXPECT_EQ(driver.Log()[0].OutputBytes, c.OutputBytes);
  }
  // The payload: gains then angles, 32-bit little-endian floats.
  EXPECT_EQ(payload[0], 0x00);
  EXPECT_EQ(payload[3], 0x3F);  // 1.0f = 0x3F800000
  EXPECT_EQ(payload[2], 0x80);
  // The model keeps what it was sent across the cases, so the layout and the effect can be checked
  // together after the loop.
  EXPECT_EQ(driver.LayoutSwitch, 1u);
  EXPECT_EQ(driver.Gains, gains);
  EXPECT_EQ(driver.Angles, angles);
  EXPECT_EQ(driver.LastEffect, 3u);
}

TEST_F(DriverChannelTest, AnswersReachTheCaller) {
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  driver.Values[4] = 0xCAFEF00D;
  // Both answers have the top bit set, so they come back right only if all 32 bits are carried
  // unsigned.
  driver.Status = 0x80000011;
  uint32_t value = 0, status = 0;
  EXPECT_EQ(channel.QueryDriverValue(4, value), 0u);
  EXPECT_EQ(value, 0xCAFEF00Du);
  EXPECT_EQ(channel.QueryDriverStatus(status), 0u);
  EXPECT_EQ(status, 0x80000011u);
}

TEST_F(DriverChannelTest, ZeroBytesReturnedLeavesTheValueAsItWas) {
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  driver.ReturnZeroBytes = true;
  // The driver has an answer ready, 0x99, but reports no bytes, so it must not reach the caller.
  driver.Values[0] = 0x99;
  uint32_t value = 0x1234;
  EXPECT_EQ(channel.QueryDriverValue(0, value), DriverRequestResult::NoBytesReturned);
  EXPECT_EQ(value, 0x1234u);
}

TEST_F(DriverChannelTest, FailedRequestsGive2) {
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  uint32_t value = 7, status = 8;
  const std::function<uint32_t()> calls[] = {
      [&] { return channel.QueryDriverValue(0, value); },
      [&] { return channel.SetEffectMode(1); },
      [&] { return channel.SetSpeakerLayout(0, SpeakerPayload{}); },
      [&] { return channel.QueryDriverStatus(status); },
  };
  for (const auto& call : calls) {
    // The fault is set anew before each call and hits the first request that follows, so each kind
    // of request is seen failing by itself.
    driver.FailRequest(1);
    EXPECT_EQ(call(), DriverRequestResult::RequestFailed);
  }
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(status, 8u);
  EXPECT_EQ(channel.SetEffectMode(9), DriverRequestResult::RequestFailed) << "the driver knows effects 0 to 4";
}

TEST_F(DriverChannelTest, TheNextSearchFollowsADifferentDevice) {
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  tree.Unplug(device.Audio);
  tree.Unplug(device.Hid);
  // A path whose device has gone gives NotOpened, not RequestFailed, and nothing lands in the old
  // driver's log, which is checked at the end.
  EXPECT_EQ(channel.SetEffectMode(1), DriverRequestResult::NotOpened);

  // Same vendor but another product ID, so the new search has to replace the stored path for the
  // request to arrive.
  auto other = tree.AddUsbAudioDevice(ChipVid, 0x0160);
  ASSERT_EQ(channel.FindDriverInterface(ChipVid, 0x0160), 0u);
  EXPECT_EQ(channel.DevicePath(), u"\\\\.\\Class#Tonvex&3A7C&0160");
  EXPECT_EQ(channel.SetEffectMode(4), 0u);
  EXPECT_EQ(tree.Driver(other.Audio)->LastEffect, 4u);
  EXPECT_EQ(driver.LastEffect, 0u);
  EXPECT_TRUE(driver.Log().empty());
}

// The simulated machine hands its device tree out as the platform's ports.
TEST(SimMachineDevicesTest, TheMachinesPortsReachItsDevices) {
  sim::SimMachine machine;
  auto chip = machine.DeviceTree().AddUsbAudioDevice(ChipVid, ChipPid);
  Platform& platform = machine.Platform();
  auto handle = OpenHidDevice(platform, ChipVid, ChipPid);
  ASSERT_TRUE(handle);
  EXPECT_EQ(WriteRegister(*handle, 0x100, 0), 0u);
  EXPECT_EQ(machine.DeviceTree().Chip(chip.Hid)->Register(0x100), 0);
  DriverChannel channel{platform.Control};
  EXPECT_EQ(channel.FindDriverInterface(ChipVid, ChipPid), 0u);
  EXPECT_EQ(channel.SetEffectMode(2), 0u);
  EXPECT_EQ(machine.DeviceTree().Driver(chip.Audio)->LastEffect, 2u);
}

}  // namespace
}  // namespace tonvex::test
