/*
 * Drives GetMicBoost and SetMicBoost against a simulated machine to which a USB microphone is
 * added. A test shapes the subunit list of the microphone's adapter, calls the functions on the
 * endpoint found by vendor and product id, and checks the result and what became of the list. The
 * list is reached by reference, so what a call writes is seen at once. The fault cases build a
 * machine of their own, because a fault stays in force once it is set.
 */
#include "device/audio/MicBoost.h"

#include <functional>

#include "device/audio/CaptureDevice.h"
#include "device/audio/tests/AudioFixture.h"

namespace tonvex::test {
namespace {

// The microphone is declared before the endpoint, since members are initialised in that order and
// the search needs it plugged in.
class MicBoostTest : public AudioTest {
 protected:
  sim::SimMicrophone mic = sim.AddUsbMicrophone(MicVid, MicPid);
  std::unique_ptr<AudioDevice> endpoint = FindCaptureEndpoint(audio, MicVid, MicPid);

  // A failed assertion here keeps the test body from running, so the tests use *endpoint
  // unchecked.
  void SetUp() override { ASSERT_TRUE(endpoint); }
  std::vector<sim::SimSubunitSpec>& Subunits() { return sim.Adapter(mic.Adapter).Subunits; }
};

constexpr sim::SimSubunitSpec Plain{};
constexpr sim::SimSubunitSpec Gain{.HasAutoGainControl = true};
constexpr sim::SimSubunitSpec GainOn{.HasAutoGainControl = true, .Enabled = true};

TEST_F(MicBoostTest, TheFirstSubunitWithTheGainControlHoldsTheBoost) {
  struct Case {
    const char* name;
    std::vector<sim::SimSubunitSpec> Subunits;
    uint32_t Result;
    int Used;  // the subunit read and written; -1: none
  };
  const Case cases[] = {
      {"no subunit", {}, MicBoostResult::NoGainControl, -1},
      {"one without the gain control", {Plain}, MicBoostResult::NoGainControl, -1},
      {"the control on the third", {Plain, Plain, GainOn}, MicBoostResult::Ok, 2},
      {"the control on the first", {GainOn, Plain}, MicBoostResult::Ok, 0},
      {"the control on two: the first of them", {Plain, GainOn, GainOn}, MicBoostResult::Ok, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subunits() = c.Subunits;
    // 7 is neither on nor off, so an unread boost cannot pass for a read one.
    uint32_t boost = 7;
    EXPECT_EQ(GetMicBoost(audio, *endpoint, boost), c.Result);
    EXPECT_EQ(boost, c.Used < 0 ? 7u : 1u) << "an unread boost is left as it was";
    ExpectBalanced(1);

    EXPECT_EQ(SetMicBoost(audio, *endpoint, 0), c.Result);
    for (size_t i = 0; i < Subunits().size(); ++i) {
      // c.Subunits is still the list from before the call. With {Plain, GainOn, GainOn} and Used 1
      // the flags must come out false, false, true: the first control is switched off, the second
      // stays on.
      EXPECT_EQ(Subunits()[i].Enabled, static_cast<int>(i) != c.Used && c.Subunits[i].Enabled) << "subunit " << i;
    }
    ExpectBalanced(1);
  }
}

TEST_F(MicBoostTest, TheBoostIsSwitchedBothWays) {
  Subunits() = {Plain, Plain, Gain};
  uint32_t boost = 9;
  ASSERT_EQ(SetMicBoost(audio, *endpoint, 1), 0u);
  EXPECT_TRUE(Subunits()[2].Enabled);
  ASSERT_EQ(GetMicBoost(audio, *endpoint, boost), 0u);
  EXPECT_EQ(boost, 1u);
  ASSERT_EQ(SetMicBoost(audio, *endpoint, 0), 0u);
  ASSERT_EQ(GetMicBoost(audio, *endpoint, boost), 0u);
  EXPECT_EQ(boost, 0u);
}

TEST_F(MicBoostTest, EveryStepOnTheWayHasItsNumberAndGivesBackWhatItTook) {
  const uint32_t refused = static_cast<uint32_t>(ComStatus::Fail);
  struct Case {
    const char* name;
    std::function<void(sim::SimAudio&, const sim::SimMicrophone&)> Fault;
    uint32_t Result;
  };
  // The control sits at index 2. Faults at 0 and 1 show that a broken subunit before it ends the
  // walk with a number of its own and is not skipped. A refusal by the control itself comes
  // through as the COM status.
  const Case cases[] = {
      {"no enumerator", [](auto& a, auto&) { a.FailDeviceEnumerator(true); }, MicBoostResult::NoEnumerator},
      {"no endpoint topology", [](auto& a, auto& m) { a.Endpoint(m.Endpoint).FailTopology = true; },
       MicBoostResult::NoEndpointTopology},
      {"no connector 0", [](auto& a, auto& m) { a.Endpoint(m.Endpoint).Connectors = 0; }, MicBoostResult::NoConnector},
      {"the connector is not connected", [](auto& a, auto& m) { a.Endpoint(m.Endpoint).ConnectedDeviceId.clear(); },
       MicBoostResult::NoConnectedDeviceId},
      {"the adapter has gone", [](auto& a, auto& m) { a.Adapter(m.Adapter).Present = false; },
       MicBoostResult::ConnectedDeviceNotFound},
      {"no adapter topology", [](auto& a, auto& m) { a.Adapter(m.Adapter).FailTopology = true; },
       MicBoostResult::NoDeviceTopology},
      {"no subunit count", [](auto& a, auto& m) { a.Adapter(m.Adapter).FailSubunitCount = true; },
       MicBoostResult::NoSubunitCount},
      {"a subunit before the control cannot be had",
       [](auto& a, auto& m) { a.Adapter(m.Adapter).Subunits[1].Obtainable = false; }, MicBoostResult::NoSubunit},
      {"a subunit before the control has no part",
       [](auto& a, auto& m) { a.Adapter(m.Adapter).Subunits[0].HasPart = false; }, MicBoostResult::NoPart},
      {"the control refuses", [](auto& a, auto& m) { a.Adapter(m.Adapter).Subunits[2].FailGainControlCalls = true; },
       refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimMachine fresh;
    sim::SimAudio& a = fresh.Audio();
    auto com = fresh.Platform().Audio.InitializeCom();
    const auto m = a.AddUsbMicrophone(MicVid, MicPid, {.Subunits = {Plain, Plain, GainOn}});
    auto found = FindCaptureEndpoint(fresh.Platform().Audio, MicVid, MicPid);
    ASSERT_TRUE(found);
    // The fault is set after the search, which must still find the endpoint.
    c.Fault(a, m);
    uint32_t boost = 5;
    EXPECT_EQ(GetMicBoost(fresh.Platform().Audio, *found, boost), c.Result);
    EXPECT_EQ(boost, 5u);
    EXPECT_EQ(SetMicBoost(fresh.Platform().Audio, *found, 0), c.Result);
    EXPECT_TRUE(a.Adapter(m.Adapter).Subunits[2].Enabled) << "nothing written";
    // The one interface left is the endpoint held in found.
    EXPECT_EQ(a.LiveInterfaces(), 1u) << a.LiveInterfaceNames();
    const auto calls = a.ComCalls();
    // One initialisation is com above, the others belong to the two calls. com is still held, so
    // two have been undone.
    EXPECT_EQ(calls.Initialize, 3u);
    EXPECT_EQ(calls.Uninitialize, 2u);
  }
}

TEST_F(MicBoostTest, AFailedComInitialisationIsNotUndone) {
  sim.FailComInitialize(true);
  uint32_t boost = 0;
  EXPECT_EQ(GetMicBoost(audio, *endpoint, boost), MicBoostResult::Ok) << "the thread's own COM serves";
  sim.FailComInitialize(false);
  const auto calls = sim.ComCalls();
  // The refused initialisation is counted beside the earlier one. Undoing it would take the depth
  // from 1 to 0 and close COM under the thread.
  EXPECT_EQ(calls.Initialize, 2u);
  EXPECT_EQ(calls.Uninitialize, 0u);
  EXPECT_EQ(calls.Depth, 1);
}

}  // namespace
}  // namespace tonvex::test
