/*
 * Tests reading and writing the volume and mute of a microphone endpoint, with the simulated
 * endpoint's settings as the other side of each call. The fixture finds the endpoint once and
 * holds it for the whole test; the tests change or inspect its settings through spec. Balance
 * checks after the calls expect exactly one live interface, the held endpoint, and no COM
 * initialisation beyond the program's own.
 */
#include "device/audio/EndpointVolume.h"

#include <functional>

#include "device/audio/CaptureDevice.h"
#include "device/audio/tests/AudioFixture.h"

namespace tonvex::test {
namespace {

class EndpointVolumeTest : public AudioTest {
 protected:
  // The order of these members matters: the microphone must exist before its settings can be
  // referenced and before the search can find it. COM is already up, because the base class is
  // constructed first.
  sim::SimMicrophone mic = sim.AddUsbMicrophone(MicVid, MicPid);
  sim::SimEndpointSpec& spec = sim.Endpoint(mic.Endpoint);
  std::unique_ptr<AudioDevice> endpoint = FindCaptureEndpoint(audio, MicVid, MicPid);

  void SetUp() override { ASSERT_TRUE(endpoint); }
};

TEST_F(EndpointVolumeTest, ThePercentComesFromTheStepTruncated) {
  struct Case {
    uint32_t Steps, Step, Percent;
  };
  // The percent is step * 100 / (steps - 1), rounded down. Step 7 of 16 gives 700 / 15 = 46.67,
  // hence 46, and step 32767 of 65536 stays just below 50, hence 49.
  const Case cases[] = {{101, 50, 50}, {16, 7, 46}, {51, 25, 50}, {2, 1, 100}, {2, 0, 0}, {101, 100, 100},
                        {65536, 32767, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Step << " of " << c.Steps);
    spec.StepCount = c.Steps;
    spec.Step = c.Step;
    spec.Level = 0.9f;  // the level is not what is read
    uint32_t percent = 999;
    EXPECT_EQ(GetMicVolume(audio, *endpoint, percent), MicVolumeResult::Ok);
    EXPECT_EQ(percent, c.Percent);
    ExpectBalanced(1);
  }
}

TEST_F(EndpointVolumeTest, ThePercentIsWrittenAsTheScalarLevel) {
  struct Case {
    uint32_t Percent;
    float Level;
  };
  for (const Case& c : {Case{100, 1.0f}, Case{0, 0.0f}, Case{50, 0.5f}, Case{33, 0.33f}, Case{1, 0.01f}}) {
    SCOPED_TRACE(c.Percent);
    EXPECT_EQ(SetMicVolume(audio, *endpoint, c.Percent), MicVolumeResult::Ok);
    // The floats are compared exactly, so 33 % must arrive as the same float as the literal 0.33f.
    EXPECT_EQ(spec.Level, c.Level);
    ExpectBalanced(1);
  }
  // A 51-step volume written at 50 % reads back as 50 %.
  spec.StepCount = 51;
  // 51 steps have 50 intervals, so level 0.5 lands on step 25, and 25 * 100 / 50 gives 50 again.
  ASSERT_EQ(SetMicVolume(audio, *endpoint, 50), 0u);
  uint32_t percent = 0;
  ASSERT_EQ(GetMicVolume(audio, *endpoint, percent), 0u);
  EXPECT_EQ(spec.Step, 25u);
  EXPECT_EQ(percent, 50u);
}

TEST_F(EndpointVolumeTest, ALevelAboveFullScaleIsRefusedAndSaysSo) {
  spec.Level = 0.25f;
  // 101 is not clamped to 100; the refusal comes back as the result, and the old level stays.
  EXPECT_EQ(SetMicVolume(audio, *endpoint, 101), static_cast<uint32_t>(ComStatus::InvalidArg));
  EXPECT_EQ(spec.Level, 0.25f);
  ExpectBalanced(1);
}

TEST_F(EndpointVolumeTest, MuteIsReadAndWritten) {
  uint32_t mute = 7;
  EXPECT_EQ(SetMicMute(audio, *endpoint, 1), MicMuteResult::Ok);
  EXPECT_TRUE(spec.Mute);
  EXPECT_EQ(GetMicMute(audio, *endpoint, mute), MicMuteResult::Ok);
  EXPECT_EQ(mute, 1u);
  EXPECT_EQ(SetMicMute(audio, *endpoint, 0), MicMuteResult::Ok);
  EXPECT_FALSE(spec.Mute);
  EXPECT_EQ(GetMicMute(audio, *endpoint, mute), MicMuteResult::Ok);
  EXPECT_EQ(mute, 0u);
  EXPECT_EQ(SetMicMute(audio, *endpoint, 2), MicMuteResult::Ok) << "any other number is true";
  EXPECT_TRUE(spec.Mute);
  ExpectBalanced(1);
}

TEST_F(EndpointVolumeTest, EveryFailureHasItsNumberAndLeavesTheOutputsAlone) {
  const uint32_t failed = static_cast<uint32_t>(ComStatus::Fail);
  struct Case {
    const char* name;
    std::function<void(sim::SimEndpointSpec&)> Fault;
    uint32_t GetVolume, SetVolume, GetMute, SetMute;
  };
  // The columns are the results of the four calls. Unusable step data affects only the volume
  // read, since the other three do not need steps; one step would leave 0 intervals to divide by.
  // A failing write or mute read passes on its own status, while a failing volume read gives 3.
  const Case cases[] = {
      {"no volume interface", [](auto& s) { s.FailVolume = true; }, 2, 2, 2, 2},
      {"the device has gone", [](auto& s) { s.Active = false; }, 2, 2, 2, 2},
      {"the steps cannot be read", [](auto& s) { s.FailStepInfo = true; }, 3, 0, 0, 0},
      {"a single step", [](auto& s) { s.StepCount = 1; }, 3, 0, 0, 0},
      {"no steps", [](auto& s) { s.StepCount = 0; }, 3, 0, 0, 0},
      {"every call fails", [](auto& s) { s.FailVolumeCalls = true; }, 3, failed, failed, failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one endpoint, so each fault is undone at the end of the row. Otherwise the
    // inactive device would make the later rows fail as well.
    sim::SimEndpointSpec saved = spec;
    c.Fault(spec);
    uint32_t percent = 77, mute = 77;
    EXPECT_EQ(GetMicVolume(audio, *endpoint, percent), c.GetVolume);
    EXPECT_EQ(SetMicVolume(audio, *endpoint, 10), c.SetVolume);
    EXPECT_EQ(GetMicMute(audio, *endpoint, mute), c.GetMute);
    if (c.GetVolume != 0) {
      EXPECT_EQ(percent, 77u);
    }
    // In the rows about steps the mute read succeeds and overwrites the 77, so the check applies
    // only to failures.
    if (c.GetMute != 0) {
      EXPECT_EQ(mute, 77u);
    }
    EXPECT_EQ(SetMicMute(audio, *endpoint, 1), c.SetMute);
    ExpectBalanced(1);
    spec = saved;
  }
}

}  // namespace
}  // namespace tonvex::test
