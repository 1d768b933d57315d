// What one slider movement costs on the device link: the search for the chip's
// interface among the other HID interfaces, a band write and the end of the
// sequence, and the driver's layout request sent on every timer tick.

#include <benchmark/benchmark.h>

#include "device/DefaultBlock.h"
#include "device/DriverChannel.h"
#include "device/HidChannel.h"
#include "device/ParamWrites.h"
#include "platform/sim/devices/SimDeviceTree.h"

namespace tonvex {
namespace {

void BandWriteAction(benchmark::State& state) {
  sim::SimDeviceTree tree;
  for (int64_t i = 0; i < state.range(0); ++i) tree.AddHidKeyboard();
  auto chip = tree.AddUsbAudioDevice(DefaultVendorId, DefaultProductId);
  uint16_t value = 0;
  for (auto _ : state) {
    auto handle = OpenHidDevice(tree.Devices(), tree.Hid(), DefaultVendorId, DefaultProductId);
    benchmark::DoNotOptimize(WriteEqBand(*handle, 4, value++ & 0xFFF));
    benchmark::DoNotOptimize(SendEndOfSequence(*handle));
    tree.Chip(chip.Hid)->ClearLog();
  }
}
BENCHMARK(BandWriteAction)->Arg(0)->Arg(8)->Arg(64);

void SpeakerLayoutRequest(benchmark::State& state) {
  sim::SimDeviceTree tree;
  auto chip = tree.AddUsbAudioDevice(DefaultVendorId, DefaultProductId);
  DriverChannel channel{tree.Control()};
  channel.FindDriverInterface(DefaultVendorId, DefaultProductId);
  std::array<float, 8> gains{}, angles{};
  for (auto _ : state) {
    gains[0] += 0.01f;
    benchmark::DoNotOptimize(channel.SetSpeakerLayout(1, PackSpeakerPayload(gains, angles)));
    tree.Driver(chip.Audio)->ClearLog();
  }
}
BENCHMARK(SpeakerLayoutRequest);

}  // namespace
}  // namespace tonvex
