/*
 * Checks the register and GPIO commands down to the bytes of their reports, the result number for
 * each step that can fail, and the search that opens the chip's interface. A register write is an
 * address report followed by a data report; a register read is the same address report followed by
 * an input report from the chip. Report lengths come from the interface's capabilities and are
 * checked before the report concerned is sent or read. The fault cases each use a fresh bench, and
 * the search tests build their own trees because the order in which devices are added matters
 * there.
 */
#include "device/HidChannel.h"

#include <functional>

#include "device/tests/DeviceFixture.h"

namespace tonvex::test {
namespace {

using HidChannelTest = ChipTest;

TEST_F(HidChannelTest, EveryCommandSendsExactlyItsBytes) {
  // Sent lists the output reports alone. The two reads therefore show one report each, though an
  // input report follows it.
  struct Case {
    const char* name;
    std::function<uint32_t(HidDevice&)> Call;
    std::vector<Bytes> Sent;
  };
  // Pins 0 to 7 become bits 0 to 7 of one byte: pins 0, 2, 3 and 7 give 0x01 + 0x04 + 0x08 + 0x80
  // = 0x8D. Pins 8 and 9, here 0 and 1, are the two low bits of the fifth byte, 0x3E.
  const GpioPins pins{1, 0, 1, 1, 0, 0, 0, 1, 0, 1};
  uint8_t value = 0;
  GpioPins read{};
  const Case cases[] = {
      {"WriteRegister", [](HidDevice& d) { return WriteRegister(d, 0x1234, 0xAB); },
       {ReportOf({0x00, 0x60, 0x34, 0x12, 0x10}), ReportOf({0x00, 0x60, 0xAB, 0x01, 0x20})}},
      {"ReadRegister", [&](HidDevice& d) { return ReadRegister(d, 0x018B, value); },
       {ReportOf({0x00, 0x60, 0x8B, 0x01, 0x10})}},
      {"SendEndOfSequence", [](HidDevice& d) { return SendEndOfSequence(d); }, {ReportOf({})}},
      {"WriteGpio", [&](HidDevice& d) { return WriteGpio(d, pins); },
       {ReportOf({0x00, 0x60, 0x8D, 0xFF, 0x3E})}},
      {"ReadGpio", [&](HidDevice& d) { return ReadGpio(d, read); }, {ReportOf({0x00, 0x60, 0x00, 0x00, 0x30})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handle and the chip are shared by all cases of this test, so reports of the previous
    // case have to go first.
    chip.ClearLog();
    EXPECT_EQ(c.Call(Handle()), 0u);
    EXPECT_EQ(chip.SentReports(), c.Sent);
  }
}

TEST_F(HidChannelTest, ReportsFollowTheInterfaceLengths) {
  // Five is the shortest output length that works, because the fifth byte tells an address report
  // (0x10) from a data report (0x20). The input length is set differently to show that the two are
  // not mixed up.
  Interface().OutputReportLength = 5;
  Interface().InputReportLength = 65;
  uint8_t value = 0;
  ASSERT_EQ(WriteRegister(Handle(), 0x100, 0x07), 0u);
  ASSERT_EQ(ReadRegister(Handle(), 0x100, value), 0u);
  EXPECT_EQ(value, 0x07);
  ASSERT_EQ(SendEndOfSequence(Handle()), 0u);
  const auto& log = chip.Log();
  // Two reports for the write, an address and an input report for the read, and one for the end of
  // sequence. Unlike SentReports, the log holds input reports too.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].Bytes, (Bytes{0x00, 0x60, 0x00, 0x01, 0x10}));
  EXPECT_EQ(log[3].Bytes.size(), 65u);  // the input report
  EXPECT_EQ(log[4].Bytes, Bytes(5, 0));
}

TEST_F(HidChannelTest, ReadsComeBackFromTheChip) {
  chip.SetRegister(0x18A, 0x41);
  uint8_t value = 0;
  ASSERT_EQ(ReadRegister(Handle(), 0x18A, value), 0u);
  EXPECT_EQ(value, 0x41);

  const GpioPins pins{0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
  ASSERT_EQ(WriteGpio(Handle(), pins), 0u);
  EXPECT_EQ(chip.PinStates(), pins);
  GpioPins read{};
  ASSERT_EQ(ReadGpio(Handle(), read), 0u);
  EXPECT_EQ(read, pins);
  // Pins 1, 2 and 5 give 0x02 + 0x04 + 0x20 = 0x26 in the third byte, and pins 8 and 9 give 0x03
  // in the fourth. A read carries the pins one byte further on than a write does not; the write
  // packs pins 8 and 9 into its fifth byte.
  EXPECT_EQ(chip.Log().back().Bytes, ReportOf({0x00, 0x00, 0x26, 0x03}));
}

// Each failure number of each command, with how many output reports still got
// through to the chip.
TEST_F(HidChannelTest, FailuresNumberTheStepThatFailed) {
  // Fault is applied to the bench once the handle is open, then Call runs the command. Result and
  // ReportsSent together show that the command stopped at the right step and sent nothing after
  // it.
  struct Case {
    const char* name;
    std::function<void(ChipBench&)> Fault;
    std::function<uint32_t(HidDevice&)> Call;
    uint32_t Result;
    size_t ReportsSent;  // output reports that reached the chip, refused ones included
  };
  uint8_t value = 0x5A;
  GpioPins pins{};
  auto writeRegister = [](HidDevice& d) { return WriteRegister(d, 0x120, 1); };
  auto readRegister = [&](HidDevice& d) { return ReadRegister(d, 0x120, value); };
  auto endOfSequence = [](HidDevice& d) { return SendEndOfSequence(d); };
  auto writeGpio = [&](HidDevice& d) { return WriteGpio(d, pins); };
  auto readGpio = [&](HidDevice& d) { return ReadGpio(d, pins); };
  auto outputLength = [](uint16_t n) { return [n](ChipBench& t) { t.Interface().OutputReportLength = n; }; };
  auto inputLength = [](uint16_t n) { return [n](ChipBench& t) { t.Interface().InputReportLength = n; }; };
  // Reports are counted from 1 and input reports count too, so refuse(2) hits the data report of a
  // write but the input report of a read.
  auto refuse = [](uint32_t n) { return [n](ChipBench& t) { t.chip.RefuseReport(n); }; };
  // A report refused by the chip still reaches its log, while one sent after unplugging does not.
  // Losing the data report of a write gives result 3 both ways, but with 2 reports logged when
  // refused and 1 when unplugged.
  auto unplug = [](uint32_t n) { return [n](ChipBench& t) { t.tree.UnplugBeforeReport(t.device.Hid, n); }; };
  // Capabilities that cannot be read make the report length 0, so a register write fails with 1,
  // just as it does for a length that is too short.
  auto noCaps = [](ChipBench& t) { t.Interface().FailPreparsedData = true; };
  auto badCaps = [](ChipBench& t) { t.Interface().CapsStatus = 0xC0110001; };

  // Register commands give one number for a missing and a too short output length; GPIO commands
  // give 1 for length 0 and 2 for length 4. Input lengths are looked at after the request has gone
  // out, so those cases still count one report.
  const Case cases[] = {
      {"write: output length 4", outputLength(4), writeRegister, 1, 0},
      {"write: no preparsed data", noCaps, writeRegister, 1, 0},
      {"write: caps not read", badCaps, writeRegister, 1, 0},
      {"write: address refused", refuse(1), writeRegister, 2, 1},
      {"write: data refused", refuse(2), writeRegister, 3, 2},
      {"write: unplugged before the address", unplug(1), writeRegister, 2, 0},
      {"write: unplugged before the data", unplug(2), writeRegister, 3, 1},
      {"read: output length 4", outputLength(4), readRegister, 1, 0},
      {"read: address refused", refuse(1), readRegister, 2, 1},
      {"read: input length 2", inputLength(2), readRegister, 3, 1},
      {"read: input refused", refuse(2), readRegister, 4, 1},
      {"read: unplugged before the input", unplug(2), readRegister, 4, 1},
      {"end: output length 4", outputLength(4), endOfSequence, 1, 0},
      {"end: refused", refuse(1), endOfSequence, 2, 1},
      {"gpio write: no output length", outputLength(0), writeGpio, 1, 0},
      {"gpio write: output length 4", outputLength(4), writeGpio, 2, 0},
      {"gpio write: refused", refuse(1), writeGpio, 3, 1},
      {"gpio read: no output length", outputLength(0), readGpio, 1, 0},
      {"gpio read: output length 4", outputLength(4), readGpio, 2, 0},
      {"gpio read: refused", refuse(1), readGpio, 3, 1},
      {"gpio read: no input length", inputLength(0), readGpio, 4, 1},
      {"gpio read: input length 4", inputLength(4), readGpio, 5, 1},
      {"gpio read: input refused", refuse(2), readGpio, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChipBench bench;  // a machine of its own per case
    auto handle = bench.Open();
    ASSERT_TRUE(handle);
    // The lambdas share these variables across cases, so both are set again each time. A pin is
    // read as 0 or 1, so 7 cannot come from a read.
    value = 0x5A;
    pins.fill(7);
    // The fault comes after opening, so it strikes the command and not the search for the
    // interface.
    c.Fault(bench);
    EXPECT_EQ(c.Call(*handle), c.Result);
    EXPECT_EQ(bench.chip.SentReports().size(), c.ReportsSent);
    EXPECT_EQ(value, 0x5A) << "the out value is set only on success";
    EXPECT_EQ(pins[0], 7) << "the out pins are set only on success";
  }
}

TEST_F(HidChannelTest, ReportLengthsComeFromTheCapabilities) {
  Interface().OutputReportLength = 9;
  Interface().InputReportLength = 33;
  EXPECT_EQ(GetOutputReportLength(Handle()), 9u);
  EXPECT_EQ(GetInputReportLength(Handle()), 33u);
  Interface().CapsStatus = 0xC0110001;  // HIDP_STATUS_INVALID_PREPARSED_DATA
  EXPECT_EQ(GetOutputReportLength(Handle()), 0u);
  EXPECT_EQ(GetInputReportLength(Handle()), 0u);
  // The status has to be good again, or the last check would pass without the preparsed data
  // failing.
  Interface().CapsStatus = HidpStatusSuccess;
  Interface().FailPreparsedData = true;
  EXPECT_EQ(GetOutputReportLength(Handle()), 0u);
}

// ---- Finding the interface ---------------------------------------------------

class OpenHidDeviceTest : public ::testing::Test {
 protected:
  sim::SimDeviceTree tree;
  std::unique_ptr<HidDevice> Open(uint16_t vid = ChipVid, uint16_t pid = ChipPid) {
    return OpenHidDevice(tree.Devices(), tree.Hid(), vid, pid);
  }
  // Writes a marker register through the handle and says which chip got it.
  static bool Reaches(HidDevice& handle, sim::ChipModel& chip, uint8_t marker) {
    // The register is looked at only if the write succeeded. Callers pass a marker the register
    // does not hold yet, since an old equal value would prove nothing.
    return WriteRegister(handle, 0x0042, marker) == 0 && chip.Register(0x0042) == marker;
  }
};

TEST_F(OpenHidDeviceTest, NoneWithoutAMatchingPresentInterface) {
  EXPECT_FALSE(Open());
  tree.AddHidMouse();
  tree.AddHidKeyboard();
  auto unplugged = tree.AddUsbAudioDevice(ChipVid, ChipPid, {.Present = false});
  tree.AddUsbAudioDevice(ChipVid, 0x0153);
  EXPECT_FALSE(Open());
  // Plugging in the HID function is enough for the search; the audio function of the same device
  // is left unplugged.
  tree.Plug(unplugged.Hid);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(Open(0x0152, 0x3A7C)) << "vendor and product must both match, not swapped";
}

TEST_F(OpenHidDeviceTest, TheFirstOfTwoInterfacesWithTheSameIdsWinsEveryTime) {
  tree.AddHidMouse();
  auto first = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto second = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  // A new marker each round shows that this round's handle made the write, not an earlier one.
  for (uint8_t marker = 1; marker <= 3; ++marker) {
    auto handle = Open();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(Reaches(*handle, *tree.Chip(first.Hid), marker));
  }
  EXPECT_TRUE(tree.Chip(second.Hid)->Log().empty());
}

TEST_F(OpenHidDeviceTest, InterfacesThatCannotBeOpenedOrReadAreSkipped) {
  // An interface of the same IDs held exclusively, and one whose detail cannot
  // be read, both before the usable one.
  auto held = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  tree.HidInterface(held.Hid).OpenedExclusivelyBySystem = true;
  sim::SimDeviceSpec noDetail;
  noDetail.SetupClass = DeviceClassGuid::HidSetupClass;
  // The interface carries the IDs the search wants, so a mismatch cannot be the reason it is
  // skipped.
  noDetail.Interfaces.push_back({DeviceClassGuid::HidInterface, u"\\\\?\\hid#nodetail", {},
                                 sim::SimHidSpec{ChipVid, ChipPid, 0x0100, 17, 17, false, true}, true});
  tree.AddDevice(noDetail);
  tree.AddHidKeyboard();
  auto usable = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto handle = Open();
  ASSERT_TRUE(handle);
  EXPECT_TRUE(Reaches(*handle, *tree.Chip(usable.Hid), 9));
}

// The search with no device asks for IDs 0 and 0: an interface whose attributes
// cannot be read must not pass for one of those, nor for the chip it is.
TEST_F(OpenHidDeviceTest, AnInterfaceWhoseAttributesCannotBeReadIsPassedOver) {
  auto unreadable = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  tree.HidInterface(unreadable.Hid).FailAttributes = true;
  EXPECT_FALSE(Open(0, 0));
  EXPECT_FALSE(Open());
  auto usable = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto handle = Open();
  ASSERT_TRUE(handle);
  EXPECT_TRUE(Reaches(*handle, *tree.Chip(usable.Hid), 4));
  // The passed-over chip must not have received a single report, not even a failed attempt.
  EXPECT_TRUE(tree.Chip(unreadable.Hid)->Log().empty());
}

TEST_F(OpenHidDeviceTest, AnUnpluggedDeviceBreaksItsHandleForGood) {
  auto device = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  auto handle = Open();
  ASSERT_TRUE(handle);
  tree.Unplug(device.Hid);
  // An unplugged device gives the same result as a refused address report, so the number alone
  // does not tell a caller which of the two happened.
  EXPECT_EQ(WriteRegister(*handle, 0x100, 0), WriteRegisterResult::AddressRefused);
  tree.Plug(device.Hid);
  EXPECT_EQ(WriteRegister(*handle, 0x100, 0), WriteRegisterResult::AddressRefused)
      << "a handle of the removed device stays dead after the device comes back";
  // Recovery takes a new search; the old handle is still held here and does not get in its way.
  auto fresh = Open();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(WriteRegister(*fresh, 0x100, 0), 0u);
}

}  // namespace
}  // namespace tonvex::test
