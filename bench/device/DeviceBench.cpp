// What one slider movement costs on the device link: the search for the chip's
// interface among the other HID interfaces, a band write and the end of the
// sequence, and the driver's layout request sent on every timer tick.

#include <benchmark/benchmark.h>

#include "device/DriverChannel.h"
#include "device/HidChannel.h"
#include "device/ParamWrites.h"
#include "platform/sim/devices/SimDeviceTree.h"

namespace {

constexpr uint16_t Vid = 0x3A7C;
constexpr uint16_t Pid = 0x0152;

void BandWriteAction(benchmark::State& state) {
  tonvex::sim::SimDeviceTree tree;
  for (int64_t i = 0; i < state.range(0); ++i) tree.AddHidKeyboard();
  auto chip = tree.AddUsbAudioDevice(Vid, Pid);
  uint16_t value = 0;
  for (auto _ : state) {
    auto handle = tonvex::OpenHidDevice(tree.devices(), tree.hid(), Vid, Pid);
    benchmark::DoNotOptimize(tonvex::WriteEqBand(*handle, 4, value++ & 0xFFF));
    benchmark::DoNotOptimize(tonvex::SendEndOfSequence(*handle));
    tree.Chip(chip.Hid)->ClearLog();
  }
}
BENCHMARK(BandWriteAction)->Arg(0)->Arg(8)->Arg(64);

void SpeakerLayoutRequest(benchmark::State& state) {
  tonvex::sim::SimDeviceTree tree;
  auto chip = tree.AddUsbAudioDevice(Vid, Pid);
  tonvex::DriverChannel channel{tree.control()};
  channel.FindDriverInterface(Vid, Pid);
  std::array<float, 8> gains{}, angles{};
  for (auto _ : state) {
    gains[0] += 0.01f;
    benchmark::DoNotOptimize(channel.SetSpeakerLayout(1, tonvex::PackSpeakerPayload(gains, angles)));
    tree.Driver(chip.Audio)->ClearLog();
  }
}
BENCHMARK(SpeakerLayoutRequest);

}  // namespace
