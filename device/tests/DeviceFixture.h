#pragma once
// A simulated machine with one audio chip of the default IDs, for the device
// link's tests. The chip's report log is the witness of what was sent.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "device/DefaultBlock.h"
#include "device/HidChannel.h"
#include "platform/sim/devices/SimDeviceTree.h"

namespace tonvex::test {

inline constexpr uint16_t ChipVid = DefaultVendorId;
inline constexpr uint16_t ChipPid = DefaultProductId;

using Bytes = std::vector<uint8_t>;

// A report of `length` bytes starting with `head`, the rest 0.
inline Bytes ReportOf(std::initializer_list<uint8_t> head, size_t length = 17) {
  Bytes report(length, 0);
  std::copy(head.begin(), head.end(), report.begin());
  return report;
}

struct ChipBench {
  sim::SimDeviceTree tree;
  sim::SimUsbAudio device = tree.AddUsbAudioDevice(ChipVid, ChipPid);
  sim::ChipModel& chip = *tree.Chip(device.Hid);

  std::unique_ptr<HidDevice> Open() { return OpenHidDevice(tree.Devices(), tree.Hid(), ChipVid, ChipPid); }
  sim::SimHidSpec& Interface() { return tree.HidInterface(device.Hid); }
};

class ChipTest : public ::testing::Test, protected ChipBench {
 protected:
  // A handle opened once per test; throws when the interface does not open.
  HidDevice& Handle() {
    if (!handle_) handle_ = Open();
    if (!handle_) throw std::runtime_error("the chip's HID interface did not open");
    return *handle_;
  }

 private:
  std::unique_ptr<HidDevice> handle_;
};

}  // namespace tonvex::test
