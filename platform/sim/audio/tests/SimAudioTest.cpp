// The simulated audio side answers as Windows does where the programs rely on
// it: COM is a thread's own, endpoint keys sit in the 64-bit view, and wave-in
// buffers come back done, in order, on stop and reset too.

#include <gtest/gtest.h>

#include <thread>

#include "platform/sim/SimMachine.h"

namespace tonvex::sim {
namespace {

class SimAudioTest : public ::testing::Test {
 protected:
  // Comes first because members are initialized in declaration order and both references below are
  // taken from it.
  SimMachine machine;
  SimAudio& sim = machine.Audio();
  Audio& audio = machine.Audio();  // the port, as the programs see it
};

TEST_F(SimAudioTest, ComIsCountedPerThread) {
  EXPECT_EQ(audio.CreateDeviceEnumerator().Status, ComStatus::NotInitialized);
  auto first = audio.InitializeCom();
  auto second = audio.InitializeCom();
  EXPECT_EQ(first->Status(), ComStatus::Ok);
  // A repeated initialization on one thread still counts, as S_FALSE does in Windows, so it needs
  // its own release. The depth is 2 here and falls to 1 when second is reset at the end of the
  // test.
  EXPECT_EQ(second->Status(), ComStatus::False);
  // The enumerator is a temporary that dies within this statement, so the next line finds nothing
  // live.
  EXPECT_TRUE(audio.CreateDeviceEnumerator()) << "and given back at once";
  EXPECT_EQ(sim.LiveInterfaces(), 0u);

  std::thread other([&] {
    EXPECT_EQ(audio.CreateDeviceEnumerator().Status, ComStatus::NotInitialized) << "COM is the thread's own";
    auto com = audio.InitializeCom();
    EXPECT_EQ(com->Status(), ComStatus::Ok);
  });
  // Taken before join, because a joined std::thread only gives the empty id.
  const auto otherId = other.get_id();
  other.join();
  EXPECT_EQ(sim.ComCalls(otherId).Initialize, 1u);
  // The com object in the lambda is released as the thread's function ends, which makes the pair
  // of calls even and the depth 1 - 1 = 0.
  EXPECT_EQ(sim.ComCalls(otherId).Uninitialize, 1u);
  EXPECT_EQ(sim.ComCalls(otherId).Depth, 0);
  second.reset();
  EXPECT_EQ(sim.ComCalls().Depth, 1);
  EXPECT_EQ(sim.ComCalls().Uninitialize, 1u);
}

TEST_F(SimAudioTest, LiveInterfacesAreNamed) {
  auto com = audio.InitializeCom();
  sim.AddUsbMicrophone(0x3A7C, 0x0152);
  auto enumerator = audio.CreateDeviceEnumerator();
  auto list = enumerator.Object->EnumActiveCaptureEndpoints();
  auto first = list.Object->Item(0);
  auto again = list.Object->Item(0);
  // The enumerator, the collection and two devices: asking for item 0 twice gives two interfaces,
  // each counted until it is released.
  EXPECT_EQ(sim.LiveInterfaces(), 4u);
  // One entry for a name, with a count when it repeats. The order is not that of creation, since
  // the enumerator was made first and stands last.
  EXPECT_EQ(sim.LiveInterfaceNames(), "IMMDevice x2, IMMDeviceCollection, IMMDeviceEnumerator");
}

TEST_F(SimAudioTest, EndpointKeysAreInThe64BitView) {
  const auto mic = sim.AddUsbMicrophone(0x3A7C, 0x0152);
  const std::u16string& id = sim.Endpoint(mic.Endpoint).Id;
  // The key is named by the part of the endpoint ID after its last dot. An ID without a dot would
  // be used whole, as npos + 1 wraps round to 0.
  const std::u16string key = std::u16string(SimAudio::CaptureEndpointsKey) + u"\\" + id.substr(id.rfind(u'.') + 1);
  Registry& registry = machine.Platform().Registry;
  auto native = registry.OpenKey(Hive::LocalMachine, key + u"\\Properties", RegView::Force64, RegAccess::Read);
  ASSERT_TRUE(native.Key);
  RegValue identity;
  ASSERT_EQ(native.Key->QueryValue(SimAudio::IdentityValueName, identity), RegResult::Success);
  EXPECT_EQ(identity.AsString(), u"{2}." + *sim.CaptureDevice(mic.CaptureDevice).InterfacePath);
  EXPECT_FALSE(registry.OpenKey(Hive::LocalMachine, key, RegView::Default, RegAccess::Read).Key)
      << "not where the 32-bit program's own view leads";

  sim.SetMicrophonePresent(mic, false);
  // The endpoint's key stays when the microphone goes; its state value tells the difference.
  auto state = machine.RegistryModel().GetValue(Hive::LocalMachine, key, u"DeviceState");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->AsDword(), 8u) << "unplugged";
}

class SimWaveInTest : public SimAudioTest {
 protected:
  // Leaves an open stream with two 4-byte buffers queued, a before b, but not started. Each test
  // starts it itself, so no byte of the script is used up before then.
  void SetUp() override {
    sim.SetDefaultRecordingDevice(SimRecordingDevice{ScriptedSource({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})});
    // Preset to something other than NoError, so that the check below passes only if the call
    // writes its result.
    uint32_t result = 1;
    stream = audio.OpenWaveIn(WaveFormat{}, 0x99, result);
    ASSERT_EQ(result, MmResult::NoError);
    ASSERT_TRUE(stream);
    for (auto* index : {&a, &b}) {
      ASSERT_EQ(stream->PrepareBuffer(4, *index), MmResult::NoError);
      ASSERT_EQ(stream->AddBuffer(*index), MmResult::NoError);
    }
  }
  // The buffers handed back since the last look, with their bytes.
  std::vector<std::vector<uint8_t>> Returned() {
    std::vector<std::vector<uint8_t>> buffers;
    for (const auto& message : sim.TakeMessages()) {
      // Open and Close notices are taken off the list here as well, and dropped.
      if (message.Message != WaveInMessage::Data) continue;
      EXPECT_EQ(message.Window, 0x99u);
      auto buffer = stream->Recorded(message.WParam, message.LParam);
      // EXPECT rather than ASSERT, which returns without a value and so does not compile in a
      // function that has a result. The test on the next line guards the access instead.
      EXPECT_TRUE(buffer);
      if (buffer) buffers.emplace_back(buffer->Data.begin(), buffer->Data.end());
    }
    return buffers;
  }

  // A member of the derived fixture is destroyed before those of its base, so the stream closes
  // while the machine still exists.
  std::unique_ptr<WaveInStream> stream;
  uint32_t a = 0, b = 0;
};

TEST_F(SimWaveInTest, BuffersFillInOrderAndComeBackDone) {
  using Buffers = std::vector<std::vector<uint8_t>>;
  // SetUp has already queued a, and a queued buffer cannot be queued a second time.
  EXPECT_EQ(stream->AddBuffer(a), MmResult::StillPlaying);
  EXPECT_EQ(stream->Start(), MmResult::NoError);
  machine.AdvanceClock(1);  // 8 bytes at 8000 bytes a second
  EXPECT_EQ(Returned(), (Buffers{{1, 2, 3, 4}, {5, 6, 7, 8}}));
  machine.AdvanceClock(1);
  EXPECT_EQ(Returned(), Buffers{}) << "no buffer queued: the bytes are lost";
  ASSERT_EQ(stream->AddBuffer(a), MmResult::NoError);
  ASSERT_EQ(stream->AddBuffer(b), MmResult::NoError);
  // Two advances of 1 ms have used positions 0 to 15, although 8 to 15 reached no buffer. The new
  // source is therefore asked for 16 first, and gives its low value there.
  sim.SetRecordingSource(SquareWaveSource(0, 255));
  machine.AdvanceClock(1);
  EXPECT_EQ(Returned(), (Buffers{{0, 255, 0, 255}, {0, 255, 0, 255}})) << "positions go on from 16, an even one";
}

// Each full buffer comes back at the time it filled, not when the advance
// ends: a window that queues it again at once keeps the stream going, and a
// clock run on by a thread's sleep delivers as an advance does.
TEST_F(SimAudioTest, BuffersComeBackAtTheTimeTheyFill) {
  sim.SetDefaultRecordingDevice(SimRecordingDevice{});
  uint32_t result = 1;
  std::unique_ptr<WaveInStream> stream = audio.OpenWaveIn(WaveFormat{}, 0x99, result);
  ASSERT_TRUE(stream);
  std::vector<uint64_t> times;
  // The handler runs while the clock is still moving, so Now() is the moment the buffer filled,
  // and the buffer is queued again before time goes on.
  sim.PostMessage = [&](const SimWindowMessage& message) {
    if (message.Message != WaveInMessage::Data) return true;
    times.push_back(machine.Clock().Now());
    if (auto buffer = stream->Recorded(message.WParam, message.LParam)) stream->AddBuffer(buffer->Index);
    return true;
  };
  for (int i = 0; i < 2; ++i) {
    uint32_t index = 0;
    ASSERT_EQ(stream->PrepareBuffer(400, index), MmResult::NoError);  // 50 ms each
    ASSERT_EQ(stream->AddBuffer(index), MmResult::NoError);
  }
  machine.AdvanceClock(10);
  ASSERT_EQ(stream->Start(), MmResult::NoError);
  machine.AdvanceClock(230);
  // The stream starts at 10 and a buffer lasts 50 ms: 10 + 50 = 60, then every 50 up to 210. The
  // clock ends at 240, with 30 ms in the next buffer.
  EXPECT_EQ(times, (std::vector<uint64_t>{60, 110, 160, 210}));
  times.clear();
  machine.Desktop().Sleep(100);
  // The sleep runs from 240 to 340. The buffer begun at 210 is full at 260 and the next at 310.
  EXPECT_EQ(times, (std::vector<uint64_t>{260, 310}));
  times.clear();
  stream->Stop();
  EXPECT_EQ(times, (std::vector<uint64_t>{340})) << "the buffer being filled";
  machine.AdvanceClock(100);
  EXPECT_EQ(times.size(), 1u) << "stopped";
  // Must come before the reset: closing hands back queued buffers, and unique_ptr clears its
  // pointer before deleting, so the handler would call through a null stream.
  sim.PostMessage = nullptr;
  stream.reset();
  EXPECT_FALSE(machine.Clock().NextDue()) << "a closed stream leaves no event behind";
}

TEST_F(SimAudioTest, StopHandsBackThePartFilledBufferAndResetTheRest) {
  sim.SetDefaultRecordingDevice(SimRecordingDevice{ScriptedSource({1, 2, 3, 4, 5, 6, 7, 8})});
  uint32_t result = 1, a = 0, b = 0;
  auto stream = audio.OpenWaveIn(WaveFormat{}, 0x99, result);
  ASSERT_TRUE(stream);
  for (auto* index : {&a, &b}) {
    // Larger than the 8 bytes that 1 ms records, so a is only part filled when the stream stops
    // and b is untouched.
    ASSERT_EQ(stream->PrepareBuffer(12, *index), MmResult::NoError);
    ASSERT_EQ(stream->AddBuffer(*index), MmResult::NoError);
  }
  ASSERT_EQ(stream->Start(), MmResult::NoError);
  machine.AdvanceClock(1);
  // Clears the notice of opening, so that the count after Stop covers only what Stop sends.
  sim.TakeMessages();
  stream->Stop();
  auto messages = sim.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  auto first = stream->Recorded(messages[0].WParam, messages[0].LParam);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Index, a);
  EXPECT_EQ(std::vector<uint8_t>(first->Data.begin(), first->Data.end()),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // WParam says which stream a notice belongs to; a stream refuses one that is not its own.
  EXPECT_FALSE(stream->Recorded(messages[0].WParam + 1, messages[0].LParam)) << "another stream's notice";

  machine.AdvanceClock(5);
  EXPECT_TRUE(sim.TakeMessages().empty()) << "stopped: nothing recorded";
  // Stop left b in the queue. Reset returns it with no bytes, since recording never reached it.
  stream->Reset();
  messages = sim.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  auto second = stream->Recorded(messages[0].WParam, messages[0].LParam);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Index, b);
  EXPECT_TRUE(second->Data.empty());
  ASSERT_EQ(stream->AddBuffer(b), MmResult::NoError);
  // The same notice was readable a moment ago. Whether it can be read depends on the buffer being
  // handed back, not on the notice alone.
  EXPECT_FALSE(stream->Recorded(messages[0].WParam, messages[0].LParam)) << "queued again: not to be read";
}

TEST_F(SimWaveInTest, ClosingHandsBackWhatIsQueuedAndSaysSo) {
  ASSERT_EQ(stream->Start(), MmResult::NoError);
  const auto opened = sim.TakeMessages();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Message, WaveInMessage::Open);
  stream.reset();
  const auto closing = sim.TakeMessages();
  // The clock never moved, so both buffers come back unfilled. The Close notice is last, after
  // which no buffer is outstanding.
  ASSERT_EQ(closing.size(), 3u);
  EXPECT_EQ(closing[0].Message, WaveInMessage::Data);
  EXPECT_EQ(closing[1].Message, WaveInMessage::Data);
  EXPECT_EQ(closing[2].Message, WaveInMessage::Close);
  EXPECT_EQ(sim.OpenStreams(), 0u);
}

TEST_F(SimAudioTest, OnlyPcmFormatsThatAddUpOpen) {
  sim.SetDefaultRecordingDevice(SimRecordingDevice{});
  struct Case {
    WaveFormat Format;
    uint32_t Result;
  };
  // The fields are tag, channels, samples a second, bytes a second, block size and bits. Block
  // size must be channels * bits / 8 and the byte rate samples * block: 2 * 16 / 8 = 4 and 44100 *
  // 4 = 176400. The refused ones have, in turn, a tag other than PCM, a rate of 16000 where 8000
  // is due, a block of 2 where 1 is due, and no channels.
  const Case cases[] = {
      {WaveFormat{}, MmResult::NoError},
      {WaveFormat{1, 2, 44100, 176400, 4, 16}, MmResult::NoError},
      {WaveFormat{3, 1, 8000, 8000, 1, 8}, MmResult::BadFormat},
      {WaveFormat{1, 1, 8000, 16000, 1, 8}, MmResult::BadFormat},
      {WaveFormat{1, 1, 8000, 8000, 2, 8}, MmResult::BadFormat},
      {WaveFormat{1, 0, 8000, 0, 0, 8}, MmResult::BadFormat},
  };
  for (const auto& c : cases) {
    uint32_t result = 99;
    auto stream = audio.OpenWaveIn(c.Format, 1, result);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(stream != nullptr, c.Result == MmResult::NoError);
  }
  // Without a recording device even the default format, which opened above, is refused, and with a
  // different error.
  sim.SetDefaultRecordingDevice(std::nullopt);
  uint32_t result = 0;
  EXPECT_FALSE(audio.OpenWaveIn(WaveFormat{}, 1, result));
  EXPECT_EQ(result, MmResult::BadDeviceId);
}

}  // namespace
}  // namespace tonvex::sim
