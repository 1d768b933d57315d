/*
 * Checks how equaliser and 3D parameters are packed into the chip's registers, and what the chip
 * holds when a write stops halfway. Each register write costs two output reports and each register
 * read an output and an input report, which is how the refused report numbers below map to steps.
 * Where a register also holds bits that belong to something else, the write reads it first and
 * keeps them. Multi-register writes are not undone on failure: registers written before the
 * failing step keep their new values.
 */
#include "device/ParamWrites.h"

#include <functional>

#include "device/tests/DeviceFixture.h"
#include "platform/ByteOrder.h"

namespace tonvex::test {
namespace {

using ParamWritesTest = ChipTest;

// The registers a run of writes landed on, in order, from the address reports.
std::vector<uint16_t> AddressesWritten(const sim::ChipModel& chip) {
  std::vector<uint16_t> addresses;
  const auto sent = chip.SentReports();
  // Stopping one short of the end leaves each address report a successor to look at, and i + 1
  // also copes with an empty log.
  for (size_t i = 0; i + 1 < sent.size(); ++i) {
    // An address report counts only when a data report follows it. The address report of a
    // register read is followed by something else or by nothing, so reads stay out of the list.
    if (sent[i][4] == 0x10 && sent[i + 1][4] == 0x20) addresses.push_back(Le16At(sent[i], 2));
  }
  return addresses;
}

TEST_F(ParamWritesTest, EqRegistersCarryTheBandsAndSwitchesInOrder) {
  EqParams eq;
  eq.band = {0x123, 0x456, 0x789, 0xABC, 0xDEF};
  eq.switch7 = 1;
  eq.switch5 = 0;
  eq.switch6 = 5;  // not 0 counts as set
  eq.switch4 = 0;
  ASSERT_EQ(WriteEqRegisters(Handle(), eq), 0u);
  EXPECT_EQ(AddressesWritten(chip),
            (std::vector<uint16_t>{0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x126, 0x127, 0x128, 0x129}));
  // Each band goes out low byte first: 0x123 gives 0x23, 0x01. The last register shares its byte:
  // switch7 and switch6 set bits 7 and 6, 0xC0, and the top four bits of band 0xDEF add 0x0D,
  // which makes 0xCD.
  const uint8_t expected[] = {0x23, 0x01, 0x56, 0x04, 0x89, 0x07, 0xBC, 0x0A, 0xEF, 0xCD};
  for (uint16_t i = 0; i < 10; ++i) EXPECT_EQ(chip.Register(0x120 + i), expected[i]) << std::hex << 0x120 + i;
}

TEST_F(ParamWritesTest, EqRegistersStopAtTheFirstFailedWrite) {
  EqParams eq;
  eq.band = {0x111, 0x222, 0x333, 0x444, 0x555};
  for (uint32_t failing = 1; failing <= 10; ++failing) {
    SCOPED_TRACE(failing);
    ChipBench bench;
    // No band byte below equals 0xEE, so a register still holding it was not written. With failing
    // = 3, report 5 is refused, the result is 3, and only 0x120 and 0x121 have changed.
    for (uint16_t i = 0; i < 10; ++i) bench.chip.SetRegister(0x120 + i, 0xEE);
    auto handle = bench.Open();
    ASSERT_TRUE(handle);
    bench.chip.RefuseReport(2 * failing - 1);  // the failing write's address report
    EXPECT_EQ(WriteEqRegisters(*handle, eq), failing);
    const uint8_t written[] = {0x11, 0x01, 0x22, 0x02, 0x33, 0x03, 0x44, 0x04, 0x55, 0xE5};
    for (uint16_t i = 0; i < 10; ++i) {
      EXPECT_EQ(bench.chip.Register(0x120 + i), i + 1u < failing ? written[i] : 0xEE) << std::hex << 0x120 + i;
    }
  }
}

TEST_F(ParamWritesTest, BandWriteTouchesOnlyItsRegisters) {
  struct Case {
    int band;
    uint16_t Low, High;
  };
  const Case cases[] = {{0, 0x120, 0x121}, {1, 0x122, 0x123}, {2, 0x124, 0x125}, {3, 0x126, 0x127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band);
    chip.ClearLog();
    // 0xFA5 splits into 0xA5 and 0x0F. Bands 0 to 3 own both their registers, so no read is needed
    // before the high one.
    ASSERT_EQ(WriteEqBand(Handle(), c.band, 0xFA5), 0u);
    EXPECT_EQ(AddressesWritten(chip), (std::vector<uint16_t>{c.Low, c.High}));
    EXPECT_EQ(chip.Register(c.Low), 0xA5);
    EXPECT_EQ(chip.Register(c.High), 0x0F);
  }
}

TEST_F(ParamWritesTest, Band4AloneKeepsTheSwitchBitsTheChipHolds) {
  chip.SetRegister(0x129, 0x5A);
  ASSERT_EQ(WriteEqBand(Handle(), 4, 0x3C7), 0u);
  EXPECT_EQ(chip.Register(0x128), 0xC7);
  // The high nibble 5 of the old 0x5A stays and the top bits of 0x3C7 replace the low one, giving
  // 0x53.
  EXPECT_EQ(chip.Register(0x129), 0x53);
  EXPECT_EQ(AddressesWritten(chip), (std::vector<uint16_t>{0x128, 0x129}));
}

TEST_F(ParamWritesTest, BandWriteFailures) {
  EXPECT_EQ(WriteEqBand(Handle(), 5, 1), WriteEqBandResult::NoSuchBand);
  // The band number is checked before anything is sent.
  EXPECT_TRUE(chip.Log().empty());
  chip.RefuseReport(1);
  EXPECT_EQ(WriteEqBand(Handle(), 2, 1), WriteEqBandResult::LowFailed);
  // Counting starts again at each RefuseReport: the low register takes reports 1 and 2, so 3 is
  // the address of the high one. For band 4 the read takes 3 and 4, which moves the high write to
  // 5 and 6.
  chip.RefuseReport(3);
  EXPECT_EQ(WriteEqBand(Handle(), 2, 1), WriteEqBandResult::HighFailed);
  chip.RefuseReport(4);  // band 4: the input report of the read of 0x129
  EXPECT_EQ(WriteEqBand(Handle(), 4, 1), WriteEqBandResult::ReadFailed);
  chip.RefuseReport(5);
  EXPECT_EQ(WriteEqBand(Handle(), 4, 1), WriteEqBandResult::HighFailed);
}

TEST_F(ParamWritesTest, AnOutputLengthBelowFiveStopsEveryWriteAtItsFirstStep) {
  Interface().OutputReportLength = 4;
  struct Case {
    const char* name;
    std::function<uint32_t(HidDevice&)> Call;
    uint32_t Result;
  };
  // The 3D block fails in its read because it fetches 0x18A before writing; the other calls begin
  // with a write.
  const Case cases[] = {
      {"eq block", [](HidDevice& d) { return WriteEqRegisters(d, EqParams{}); }, 1},
      {"band 0", [](HidDevice& d) { return WriteEqBand(d, 0, 1); }, WriteEqBandResult::LowFailed},
      {"band 4", [](HidDevice& d) { return WriteEqBand(d, 4, 1); }, WriteEqBandResult::LowFailed},
      {"3D block", [](HidDevice& d) { return Write3DRegisters(d, Sound3DParams{}); },
       Write3DRegistersResult::ReadControlFailed},
      {"3D left", [](HidDevice& d) { return Write3DLeft(d, 1, 1); }, Write3DChannelResult::WriteFailed},
      {"3D right", [](HidDevice& d) { return Write3DRight(d, 1, 1); }, Write3DChannelResult::WriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.Call(Handle()), c.Result);
  }
  EXPECT_TRUE(chip.Log().empty());
}

TEST_F(ParamWritesTest, ThreeDRegistersKeepTheOtherControlBits) {
  chip.SetRegister(0x18A, 0x45);
  Sound3DParams d;
  d.fbm = 0;
  d.leftAlpha = 0xC;
  d.leftBeta = 0x5;
  d.rightAlpha = 0x2;
  d.rightBeta = 0x1F;  // only the low nibble of a beta goes out
  ASSERT_EQ(Write3DRegisters(Handle(), d), 0u);
  // fbm is bit 0 alone: 0x45 becomes 0x44 with fbm 0 and returns to 0x45 with fbm 1. Alpha is the
  // high nibble and beta the low one, so 0xC and 0x5 give 0xC5.
  EXPECT_EQ(chip.Register(0x18A), 0x44);
  EXPECT_EQ(chip.Register(0x18B), 0xC5);
  EXPECT_EQ(chip.Register(0x18C), 0x2F);
  d.fbm = 1;
  ASSERT_EQ(Write3DRegisters(Handle(), d), 0u);
  EXPECT_EQ(chip.Register(0x18A), 0x45);
}

TEST_F(ParamWritesTest, ThreeDRegisterFailuresNumberTheStep) {
  // Reports: read 0x18A (address 1, input 2), write 0x18A (3, 4), 0x18B (5, 6), 0x18C (7, 8).
  const std::pair<uint32_t, uint32_t> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}};
  for (const auto& [refused, result] : cases) {
    SCOPED_TRACE(refused);
    chip.RefuseReport(refused);
    EXPECT_EQ(Write3DRegisters(Handle(), Sound3DParams{}), result);
  }
}

TEST_F(ParamWritesTest, ThreeDChannelsRefuseValuesAbove15AndSendNothing) {
  using Write = uint32_t (*)(HidDevice&, uint8_t, uint8_t);
  const std::pair<Write, uint16_t> channels[] = {{Write3DLeft, 0x18B}, {Write3DRight, 0x18C}};
  for (const auto& [write, address] : channels) {
    SCOPED_TRACE(address);
    chip.ClearLog();
    EXPECT_EQ(write(Handle(), 16, 0), Write3DChannelResult::ValueAbove15);
    EXPECT_EQ(write(Handle(), 0, 16), Write3DChannelResult::ValueAbove15);
    EXPECT_TRUE(chip.Log().empty());
    EXPECT_EQ(write(Handle(), 15, 7), Write3DChannelResult::Ok);
    // Alpha 15 and beta 7 pack to 0xF7. These calls reject a beta above 15, while the 3D block
    // cuts it to its low nibble.
    EXPECT_EQ(chip.Register(address), 0xF7);
    EXPECT_EQ(AddressesWritten(chip), std::vector<uint16_t>{address});
    chip.RefuseReport(2);
    EXPECT_EQ(write(Handle(), 1, 1), Write3DChannelResult::WriteFailed);
  }
}

}  // namespace
}  // namespace tonvex::test
