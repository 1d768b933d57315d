#pragma once
// A simulated machine for the microphone's operations, with COM initialised on
// the test's thread as the program's start leaves it on the GUI thread. The
// machine's COM bookkeeping is the witness that an operation gave back all it took.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sim/SimMachine.h"

namespace tonvex::test {

inline constexpr uint16_t MicVid = 0x3A7C;
inline constexpr uint16_t MicPid = 0x0152;

class AudioTest : public ::testing::Test {
 protected:
  sim::SimMachine machine;
  sim::SimAudio& sim = machine.Audio();
  Audio& audio = machine.Platform().Audio;
  std::unique_ptr<ComApartment> programCom = audio.InitializeCom();

  // Every COM initialisation since the program's own was undone, and no more
  // than `kept` interfaces are alive.
  void ExpectBalanced(uint32_t kept = 0) {
    const sim::SimComCalls calls = sim.ComCalls();
    EXPECT_EQ(calls.Depth, 1) << "COM left initialised";
    EXPECT_EQ(calls.Initialize, calls.Uninitialize + 1);
    EXPECT_EQ(sim.LiveInterfaces(), kept) << sim.LiveInterfaceNames();
  }

  // The friendly name of an endpoint, read through the port.
  static std::u16string FriendlyNameOf(AudioDevice& endpoint) {
    auto store = endpoint.OpenPropertyStore();
    if (!store) return u"<no store>";
    PropertyValue value;
    store.Object->GetValue(DeviceFriendlyNameKey, value);
    return value.Text;
  }
};

}  // namespace tonvex::test
