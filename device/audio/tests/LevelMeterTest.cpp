/*
 * Tests the microphone level meter from the recording stream to the width of its picture. A filled
 * buffer arrives as a window message, OnWaveInData averages its samples into a level, turns that
 * into a width and queues the buffer again. Run and Deliver play the part of the window: they
 * advance the virtual clock, collect the messages and hand them to the meter. Other tests call the
 * arithmetic functions directly, or check which messages must be ignored after a stream has
 * closed.
 */
#include "device/audio/LevelMeter.h"

#include <algorithm>

#include "device/audio/tests/AudioFixture.h"

namespace tonvex::test {
namespace {

constexpr WindowHandle MainWindow = 0x1234;
constexpr int32_t MeterLength = 203;

class LevelMeterTest : public AudioTest {
 protected:
  sim::SimMicrophone mic = sim.AddUsbMicrophone(MicVid, MicPid);
  LevelMeter meter;
  std::optional<int32_t> width;  // the meter picture's width as the last notice left it

  // Advances the clock in steps of 10 ms, handing the notices to the meter after
  // each step as the window does; the notices the meter measured.
  uint32_t Run(uint64_t milliseconds) {
    uint32_t measured = 0;
    for (uint64_t done = 0; done < milliseconds; done += 10) {
      // The last step is cut to what remains, so Run(49) stops exactly 1 ms before the first 50 ms
      // buffer is full.
      machine.AdvanceClock(std::min<uint64_t>(10, milliseconds - done));
      measured += Deliver(sim.TakeMessages());
    }
    return measured;
  }
  uint32_t Deliver(const std::vector<sim::SimWindowMessage>& messages) {
    uint32_t measured = 0;
    for (const auto& message : messages) {
      EXPECT_EQ(message.Window, MainWindow);
      if (message.Message != WaveInMessage::Data) continue;
      // A notice that the meter rejects returns nothing, and then the last width stays and the
      // notice is not counted.
      if (auto next = OnWaveInData(meter, MeterLength, message.WParam, message.LParam)) {
        width = next;
        ++measured;
      }
    }
    return measured;
  }
  static size_t DataNotices(const std::vector<sim::SimWindowMessage>& messages) {
    return std::count_if(messages.begin(), messages.end(),
                         [](const auto& message) { return message.Message == WaveInMessage::Data; });
  }
};

TEST_F(LevelMeterTest, TwoBuffersOf50MsAlternateWhileTheStreamRuns) {
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), OpenLevelMeterResult::Started);
  EXPECT_EQ(Run(49), 0u);
  EXPECT_EQ(Run(1), 1u);
  // 1000 ms hold 20 buffers of 50 ms. Two buffers can fill that many times only if each goes back
  // into the queue after it was measured.
  EXPECT_EQ(Run(1000), 20u) << "each buffer measured is queued again";
  EXPECT_EQ(width, 0) << "silence";
  // A notice left unhandled keeps its buffer out: one buffer carries on alone.
  machine.AdvanceClock(50);
  sim.TakeMessages();
  EXPECT_EQ(Run(500), 10u);
  EXPECT_EQ(CloseLevelMeter(meter), 0u);
  EXPECT_FALSE(meter.WaveInHandle);
  EXPECT_EQ(sim.OpenStreams(), 0u);
}

TEST_F(LevelMeterTest, TheWidthFollowsTheLoudness) {
  struct Case {
    const char* name;
    sim::SimSampleSource Source;
    uint32_t Level;
    int32_t width;
  };
  // The level is length * 2 * average / 128, rounded down. The full-scale wave lies 128 and 127
  // away from the middle, on average 127, so 203 * 2 * 127 / 128 gives 402. A constant 127 has
  // average 1 and gives level 3, which is width 10 + 2 * 4 = 18.
  const Case cases[] = {
      {"silence", sim::SilenceSource(), 0, 0},
      {"full-scale square wave", sim::SquareWaveSource(0, 255), 402, 202},
      {"half scale above", sim::SquareWaveSource(192, 192), 203, 202},
      {"half scale below", sim::SquareWaveSource(64, 64), 203, 202},
      {"the quietest level", sim::SquareWaveSource(128, 129), 0, 0},
      {"one step of 4", sim::SquareWaveSource(127, 127), 3, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim.SetRecordingSource(c.Source);
    ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), OpenLevelMeterResult::Started);
    // Clears the width of the row before, so that a missing notice cannot pass as a correct
    // result.
    width.reset();
    EXPECT_EQ(Run(50), 1u);
    EXPECT_EQ(meter.MeterLevel, c.Level);
    EXPECT_EQ(width, c.width);
  }
}

TEST_F(LevelMeterTest, TheWidthGrowsInStepsOf4From10UpToTheMeter) {
  struct Case {
    int32_t Length;
    uint32_t Level;
    std::optional<int32_t> width;
  };
  // Level 0 gives width 0, level 1 gives 10, and each further level adds 4 up to the largest such
  // width that fits the length. For 203 that is 10 + 48 * 4 = 202, reached at level 49. A length
  // below 10 has no room for the first step and gives no width when the level is above 0.
  const Case cases[] = {
      {203, 0, 0},   {203, 1, 10},   {203, 2, 14},   {203, 48, 198}, {203, 49, 202}, {203, 50, 202},
      {203, 402, 202}, {10, 5, 10},  {13, 5, 10},    {14, 5, 14},    {9, 5, std::nullopt}, {0, 0, 0},
      {-5, 3, std::nullopt}, {0x7FFFFFFF, 0xFFFFFFFF, 0x7FFFFFFE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Length << " / " << c.Level);
    EXPECT_EQ(MeterWidth(c.Length, c.Level), c.width);
  }
  EXPECT_EQ(MeterLevelOf(203, 127), 402u);
  // A length of -1 is taken as 0xFFFFFFFF and the product wraps at 32 bits before the shift, so
  // the result is large but well defined.
  EXPECT_EQ(MeterLevelOf(-1, 127), static_cast<uint32_t>(0xFFFFFFFFu * 2u * 127u) >> 7) << "unsigned arithmetic";
}

TEST_F(LevelMeterTest, TheAverageIsOverTheFirst400SamplesAndShortBuffersCountSilence) {
  struct Case {
    std::vector<uint8_t> Samples;
    uint32_t Average;
  };
  std::vector<uint8_t> longer(1000, 0);
  // The 600 samples after the first 400 are 0, far from the middle value 128. Were they counted,
  // the average would rise from 72 to about 105.
  std::fill(longer.begin(), longer.begin() + 400, 200);
  // The sum is always divided by 400, even for a shorter buffer: 200 samples of 0 give 200 * 128 /
  // 400 = 64, and 399 samples that are 1 off give 399 / 400, which rounds down to 0.
  const Case cases[] = {
      {std::vector<uint8_t>(400, 128), 0},
      {std::vector<uint8_t>(400, 0), 128},
      {std::vector<uint8_t>(400, 255), 127},
      {std::vector<uint8_t>(200, 0), 64},
      {std::vector<uint8_t>(399, 129), 0},
      {{}, 0},
      {longer, 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Samples.size());
    EXPECT_EQ(MeterAverage(c.Samples), c.Average);
  }
}

TEST_F(LevelMeterTest, ScriptedSamplesReachTheMeterInOrder) {
  std::vector<uint8_t> script(400, 128);  // a silent first buffer
  script.insert(script.end(), 400, 255);  // then a loud one
  sim.SetRecordingSource(sim::ScriptedSource(script));
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), 0u);
  Run(50);
  EXPECT_EQ(width, 0);
  Run(50);
  EXPECT_EQ(meter.MeterLevel, MeterLevelOf(MeterLength, 127));
  EXPECT_EQ(width, 202);
  Run(50);
  EXPECT_EQ(width, 0) << "the script has ended in silence";
}

TEST_F(LevelMeterTest, NoticesOfAClosedStreamAreNotRead) {
  sim.SetRecordingSource(sim::SquareWaveSource(0, 255));
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), 0u);
  ASSERT_EQ(Run(50), 1u);
  ASSERT_EQ(width, 202);
  machine.AdvanceClock(20);
  CloseLevelMeter(meter);  // the reset hands both buffers back after the closing
  const auto stale = sim.TakeMessages();
  // The next stream records silence, so a width of 202 after this point could come only from the
  // old, loud buffers.
  sim.SetRecordingSource(sim::SilenceSource());
  ASSERT_EQ(DataNotices(stale), 2u);
  width.reset();
  EXPECT_EQ(Deliver(stale), 0u);
  EXPECT_FALSE(width) << "the meter keeps its last width";
  // The level is kept along with the width; closing the stream does not set it back to 0.
  EXPECT_EQ(meter.MeterLevel, 402u);

  // Nor after a new stream has opened, nor a notice of it that names no buffer.
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), 0u);
  EXPECT_EQ(Deliver(stale), 0u);
  EXPECT_FALSE(width);
  EXPECT_FALSE(OnWaveInData(meter, MeterLength, stale[0].WParam + 1, stale[0].LParam));
  EXPECT_EQ(Run(50), 1u);
  EXPECT_EQ(width, 0) << "the new stream still runs with its two buffers";
  EXPECT_EQ(Run(100), 2u);
}

TEST_F(LevelMeterTest, OnlyOneStreamFeedsTheMeter) {
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), 0u);
  ASSERT_EQ(OpenLevelMeter(audio, meter, MainWindow), 0u);
  EXPECT_EQ(sim.OpenStreams(), 1u);
  // Throws away what the first stream posted when the second opening replaced it. The next 100 ms
  // then bring 2 notices; two running streams would bring 4.
  sim.TakeMessages();
  EXPECT_EQ(Run(100), 2u);
}

TEST_F(LevelMeterTest, AStreamThatDoesNotOpenOrStart) {
  sim.SetDefaultRecordingDevice(std::nullopt);
  EXPECT_EQ(OpenLevelMeter(audio, meter, MainWindow), OpenLevelMeterResult::NotOpened);
  EXPECT_FALSE(meter.WaveInHandle);
  // With no stream open, any notice is ignored, whatever numbers it carries.
  EXPECT_FALSE(OnWaveInData(meter, MeterLength, 1, 2));
  EXPECT_EQ(CloseLevelMeter(meter), 0u);

  // Here the device opens but refuses to start. The stream stays with the meter, so the caller
  // still has to close it, unlike after NotOpened.
  sim.SetDefaultRecordingDevice(sim::SimRecordingDevice{.FailStart = true});
  EXPECT_EQ(OpenLevelMeter(audio, meter, MainWindow), OpenLevelMeterResult::NotStarted);
  EXPECT_EQ(Run(1000), 0u);
  EXPECT_EQ(sim.OpenStreams(), 1u) << "kept until it is closed";
  CloseLevelMeter(meter);
  EXPECT_EQ(sim.OpenStreams(), 0u);
}

}  // namespace
}  // namespace tonvex::test
