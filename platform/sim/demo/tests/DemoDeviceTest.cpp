// The demo device on the machine a test runs on (the simulated one on the
// host, Windows under Wine): the ports it hands the panel find the chip and the
// driver extension the way the panel looks for them, every report and request
// lands in the log, a plug or unplug reaches the registered window as the
// device-change message, and the microphone's stream comes back with a signal
// that moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <sstream>

#include "device/DriverChannel.h"
#include "device/audio/AudioService.h"
#include "device/HidChannel.h"
#include "platform/sim/demo/DemoDevice.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::sim {
namespace {

constexpr uint16_t kVid = 0x7DE0;
constexpr uint16_t kPid = 0x0D01;
constexpr WindowHandle kWindow = 0x4242;

struct Post {
  WindowHandle Window = 0;
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  bool Sent = false;  // sent rather than posted
};

// The machine's window system, with every posted or sent message kept (and
// not passed on: the window of these tests is a number, not a window).
class PostRecorder : public WindowSystem {
 public:
  explicit PostRecorder(WindowSystem& inner) : inner_(inner) {}
  std::unique_ptr<NamedMutex> OpenMutex(std::u16string_view name) override { return inner_.OpenMutex(name); }
  std::unique_ptr<NamedMutex> CreateMutex(std::u16string_view name) override { return inner_.CreateMutex(name); }
  uint32_t RegisterWindowMessage(std::u16string_view name) override { return inner_.RegisterWindowMessage(name); }
  WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) override {
    return inner_.FindWindow(className, caption);
  }
  bool IsMinimized(WindowHandle window) override { return inner_.IsMinimized(window); }
  bool ShowWindow(WindowHandle window, ShowCommand command) override { return inner_.ShowWindow(window, command); }
  bool BringToTop(WindowHandle window) override { return inner_.BringToTop(window); }
  bool SetForegroundWindow(WindowHandle window) override { return inner_.SetForegroundWindow(window); }
  intptr_t SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    Keep({window, msg, wParam, lParam, true});
    return 0;
  }
  bool PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    Keep({window, msg, wParam, lParam, false});
    return true;
  }
  bool BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags, uint32_t timeoutMs) override {
    return inner_.BroadcastMessage(msg, wParam, lParam, flags, timeoutMs);
  }

  // Waits (a long real-time limit) until a message of this number was posted.
  bool WaitFor(uint32_t msg) {
    std::unique_lock guard(lock_);
    return posted_.wait_for(guard, std::chrono::seconds(20), [&] {
      return std::any_of(posts_.begin(), posts_.end(), [&](const Post& post) { return post.Msg == msg; });
    });
  }

  void Keep(const Post& post) {
    {
      std::lock_guard guard(lock_);
      posts_.push_back(post);
    }
    posted_.notify_all();
  }

  std::vector<Post> Take() {
    std::lock_guard guard(lock_);
    std::vector<Post> taken;
    taken.swap(posts_);
    return taken;
  }

 private:
  WindowSystem& inner_;
  std::mutex lock_;
  std::condition_variable posted_;
  std::vector<Post> posts_;
};

class DemoDeviceTest : public ::testing::Test {
 protected:
  std::unique_ptr<DemoDevice> MakeDemo() {
    auto log = std::make_unique<std::ostringstream>();
    logText_ = log.get();
    return std::make_unique<DemoDevice>(windows_, kVid, kPid, std::move(log));
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(logText_->str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::unique_ptr<test::TestMachine> machine_ = test::MakeTestMachine();
  PostRecorder windows_{machine_->Platform().Windows};
  std::ostringstream* logText_ = nullptr;
  std::unique_ptr<DemoDevice> demo_ = MakeDemo();
  Platform platform_ = demo_->Attach(machine_->Platform());
};

TEST_F(DemoDeviceTest, PanelFindsTheChipAndTheDriverAndEveryByteIsLogged) {
  // The other ports stay the machine's own.
  EXPECT_EQ(&platform_.Environment, &machine_->Platform().Environment);
  EXPECT_EQ(&platform_.Files, &machine_->Platform().Files);
  EXPECT_EQ(&platform_.Registry, &machine_->Platform().Registry);
  EXPECT_EQ(&platform_.Windows, &machine_->Platform().Windows);

  std::unique_ptr<HidDevice> hid = OpenHidDevice(platform_, kVid, kPid);
  ASSERT_NE(hid, nullptr);
  ASSERT_EQ(WriteRegister(*hid, 0x1234, 0xAB), WriteRegisterResult::Ok);
  EXPECT_EQ(demo_->Chip().Register(0x1234), 0xAB);

  DriverChannel driver(platform_.Control);
  ASSERT_EQ(driver.FindDriverInterface(kVid, kPid), DriverRequestResult::Ok);
  ASSERT_EQ(driver.SetEffectMode(2), DriverRequestResult::Ok);
  uint32_t status = 0;
  ASSERT_EQ(driver.QueryDriverStatus(status), DriverRequestResult::Ok);
  EXPECT_EQ(demo_->Driver().LastEffect, 2u);

  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "report out 00 60 34 12 10 00 00 00 00 00 00 00 00 00 00 00 00 ok");
  EXPECT_EQ(lines[1], "report out 00 60 AB 01 20 00 00 00 00 00 00 00 00 00 00 00 00 ok");
  EXPECT_EQ(lines[2].rfind("request 002230F0 in 00 00 00 00 02 00 00 00 ok", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("request 00223190 in", 0), 0u) << lines[3];
  EXPECT_NE(lines[3].find(" out 01 00 00 00 03 00 00 00"), std::string::npos) << lines[3];
}

TEST_F(DemoDeviceTest, UnplugAndPlugReachTheRegisteredWindowAsDeviceChanges) {
  std::unique_ptr<DeviceNotification> registration = platform_.Devices.RegisterInterfaceNotifications(kWindow);
  ASSERT_NE(registration, nullptr);
  ASSERT_TRUE(demo_->Plugged());

  // Read while the message would be handled, as the panel reads it. The
  // message carries a pointer, so it is sent: Windows refuses to post it.
  auto hidBroadcasts = [&](uint32_t event) {
    std::vector<std::u16string> names;
    for (const Post& post : windows_.Take()) {
      EXPECT_EQ(post.Window, kWindow);
      if (post.Msg != DeviceChange::Message || post.WParam != event) continue;
      EXPECT_TRUE(post.Sent);
      std::optional<DeviceBroadcast> broadcast = platform_.Devices.ReadBroadcast(static_cast<uintptr_t>(post.LParam));
      if (broadcast && broadcast->InterfaceClass == DeviceClassGuid::HidInterface) names.push_back(broadcast->Name);
    }
    return names;
  };

  demo_->TogglePlug();
  EXPECT_FALSE(demo_->Plugged());
  std::vector<std::u16string> removed = hidBroadcasts(DeviceChange::RemoveComplete);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_NE(removed[0].find(u"VID_7DE0&PID_0D01"), std::u16string::npos);
  EXPECT_EQ(OpenHidDevice(platform_, kVid, kPid), nullptr);
  EXPECT_NE(DriverChannel(platform_.Control).FindDriverInterface(kVid, kPid), DriverRequestResult::Ok);

  demo_->TogglePlug();
  EXPECT_TRUE(demo_->Plugged());
  EXPECT_EQ(hidBroadcasts(DeviceChange::Arrival).size(), 1u);
  EXPECT_NE(OpenHidDevice(platform_, kVid, kPid), nullptr);
  EXPECT_EQ(DriverChannel(platform_.Control).FindDriverInterface(kVid, kPid), DriverRequestResult::Ok);

  // Unplugging twice broadcasts once.
  demo_->Unplug();
  demo_->Unplug();
  EXPECT_EQ(hidBroadcasts(DeviceChange::RemoveComplete).size(), 1u);
}

// The audio service the demo microphone's settings restart is the demo
// machine's: the machine's own sound never stops for it.
TEST_F(DemoDeviceTest, TheAudioServiceRestartStaysInTheDemoMachine) {
  EXPECT_EQ(RestartAudioService(platform_.Services, platform_.Environment), RestartAudioServiceResult::Done);
  const std::vector<SimServiceRequest> requests = demo_->Services().Requests(AudioServiceName);
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                          [](const SimServiceRequest& r) { return r.Kind == SimServiceRequestKind::Start && r.Done; }));
  EXPECT_EQ(demo_->Services().OpenHandles(), 0u);
}

// The peak distance from the centre line of 8-bit samples.
int Peak(std::span<const uint8_t> samples) {
  int peak = 0;
  for (uint8_t s : samples) peak = std::max(peak, std::abs(int{s} - 128));
  return peak;
}

TEST_F(DemoDeviceTest, MicrophoneStreamComesBackToItsWindowWithAMovingLevel) {
  uint32_t result = 0;
  std::unique_ptr<WaveInStream> stream = platform_.Audio.OpenWaveIn(WaveFormat{}, kWindow, result);
  ASSERT_NE(stream, nullptr) << result;
  constexpr uint32_t kBufferBytes = 800;  // 100 ms at 8000 bytes a second
  uint32_t index = 0;
  ASSERT_EQ(stream->PrepareBuffer(kBufferBytes, index), 0u);
  ASSERT_EQ(stream->AddBuffer(index), 0u);
  ASSERT_EQ(stream->Start(), 0u);

  std::vector<int> peaks;
  for (uint64_t now = 100; now <= 3000; now += 100) {
    demo_->AdvanceClock(now);
    for (const Post& post : windows_.Take()) {
      if (post.Msg != WaveInMessage::Data) continue;
      EXPECT_EQ(post.Window, kWindow);
      std::optional<RecordedBuffer> recorded = stream->Recorded(post.WParam, post.LParam);
      ASSERT_TRUE(recorded);
      EXPECT_EQ(recorded->Data.size(), kBufferBytes);
      peaks.push_back(Peak(recorded->Data));
      ASSERT_EQ(stream->AddBuffer(recorded->Index), 0u);
    }
  }
  ASSERT_EQ(peaks.size(), 30u);
  // Over a swell the level rises from quiet to nearly full and does not stay put.
  EXPECT_LT(*std::min_element(peaks.begin(), peaks.end()), 40);
  EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()), 110);
}

TEST(DemoDeviceClock, RunsOnItsOwnAndStopsWithTheDevice) {
  std::unique_ptr<test::TestMachine> machine = test::MakeTestMachine();
  PostRecorder windows(machine->Platform().Windows);
  auto demo = std::make_unique<DemoDevice>(windows, kVid, kPid, nullptr);
  Platform platform = demo->Attach(machine->Platform());
  uint32_t result = 0;
  std::unique_ptr<WaveInStream> stream = platform.Audio.OpenWaveIn(WaveFormat{}, kWindow, result);
  ASSERT_NE(stream, nullptr);
  uint32_t index = 0;
  ASSERT_EQ(stream->PrepareBuffer(80, index), 0u);  // 10 ms
  ASSERT_EQ(stream->AddBuffer(index), 0u);
  ASSERT_EQ(stream->Start(), 0u);
  demo->StartClock();
  // The buffer comes back once the clock thread has passed its 10 ms.
  EXPECT_TRUE(windows.WaitFor(WaveInMessage::Data));
  stream.reset();
  demo.reset();  // joins the clock thread
}

}  // namespace
}  // namespace tonvex::sim
