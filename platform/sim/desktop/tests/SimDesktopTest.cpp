// The simulated desktop's promises: one clock that runs every process's timers
// in time order past 2^32 ms, sends that wait for the window's thread and time
// out on the virtual clock, broadcasts, waits that settle deterministically,
// and the handles a process holds.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/sim/desktop/SimProcess.h"

namespace tonvex::sim {
namespace {

constexpr uint32_t kPing = 0x8001;  // WM_APP + 1
constexpr uint64_t k2Pow32 = 0x100000000ull;

struct DesktopTest : ::testing::Test {
  SimClock clock;
  SimDesktop desktop{clock};

  // A top-level window whose sent messages are recorded (read after the desktop is idle).
  WindowHandle RecordingWindow(SimProcess& process, std::u16string caption, std::vector<SimMessage>& log) {
    SimWindowSpec spec;
    spec.ClassName = u"TRecorder";
    spec.Caption = std::move(caption);
    spec.Proc = [&log](const SimMessage& m) {
      log.push_back(m);
      return intptr_t{static_cast<intptr_t>(m.Msg)};
    };
    return desktop.CreateWindow(process, std::move(spec));
  }

  // Runs a message loop on a thread of the process: posted messages are logged
  // with the tick count at which they were handled, until WM_QUIT.
  void RunLoop(SimProcess& process, std::vector<std::pair<SimMessage, uint32_t>>& handled) {
    process.Run([this, &handled](SimProcess& self) {
      SimMessage m;
      while (desktop.GetMessage(self, m)) handled.emplace_back(m, desktop.TickCount());
      return static_cast<int32_t>(m.WParam);
    });
  }
};

TEST_F(DesktopTest, TimersRunOnPast2Pow32AndEachTickIsHandledAtItsTime) {
  clock.MoveTo(k2Pow32 - 30);
  // A process the test drives itself: nothing takes its messages, so the ticks coalesce.
  SimProcess& idle = desktop.CreateProcess({});
  const uint32_t idleTimer = desktop.StartTimer(idle, 20);
  // A process with its own loop takes every tick when it falls due.
  SimProcess& busy = desktop.CreateProcess({});
  std::vector<std::pair<SimMessage, uint32_t>> handled;
  RunLoop(busy, handled);
  desktop.WaitIdle();
  desktop.PostThread(busy, kPing, 0, 0);
  desktop.WaitIdle();
  const uint32_t busyTimer = desktop.StartTimer(busy, 20);  // from the test thread, for the loop's thread

  desktop.Advance(100);  // would never return with due times cut to 32 bits
  EXPECT_EQ(clock.Now(), k2Pow32 + 70);

  SimMessage m;
  ASSERT_TRUE(desktop.PeekMessage(idle, m));
  EXPECT_EQ(m.Msg, SimMsg::Timer);
  EXPECT_EQ(m.WParam, idleTimer);
  EXPECT_EQ(m.Time, static_cast<uint32_t>(k2Pow32 - 10));
  EXPECT_FALSE(desktop.PeekMessage(idle, m));  // one pending message for five periods

  desktop.PostQuit(busy, 7);
  EXPECT_EQ(busy.WaitForExit(), 7);
  ASSERT_EQ(handled.size(), 6u);
  for (size_t i = 1; i < handled.size(); ++i) {
    const uint32_t due = static_cast<uint32_t>(k2Pow32 - 30 + 20 * i);  // the first crosses 2^32 at i = 2
    EXPECT_EQ(handled[i].first.Msg, SimMsg::Timer);
    EXPECT_EQ(handled[i].first.WParam, busyTimer);
    EXPECT_EQ(handled[i].first.Time, due) << i;
    EXPECT_EQ(handled[i].second, due) << i;
  }
}

TEST_F(DesktopTest, TakingATimerMessageStartsItsNextPeriodInPhase) {
  SimProcess& process = desktop.CreateProcess({});
  desktop.StartTimer(process, 20);
  desktop.Advance(55);
  SimMessage m;
  ASSERT_TRUE(desktop.PeekMessage(process, m));
  EXPECT_EQ(m.Time, 20u);
  desktop.Advance(4);  // 59: the next period ends at 60
  EXPECT_FALSE(desktop.PeekMessage(process, m));
  desktop.Advance(1);
  ASSERT_TRUE(desktop.PeekMessage(process, m));
  EXPECT_EQ(m.Time, 60u);
}

TEST_F(DesktopTest, ASendToAWindowOfTheCallingThreadIsDeliveredDirectly) {
  SimProcess& process = desktop.CreateProcess({});  // its main thread is this one
  std::vector<SimMessage> log;
  const WindowHandle window = RecordingWindow(process, u"Here", log);
  EXPECT_EQ(desktop.Send(window, kPing, 1, 2), intptr_t{kPing});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].WParam, 1u);
  EXPECT_EQ(desktop.Send(window + 1, kPing, 0, 0), std::nullopt);
}

TEST_F(DesktopTest, ASendWaitsForTheWindowsThreadAndTimesOutOnTheVirtualClock) {
  SimProcess& target = desktop.CreateProcess({});
  std::vector<SimMessage> log;
  WindowHandle window = 0;
  target.Run([&](SimProcess& self) {
    window = RecordingWindow(self, u"Target", log);
    SimMessage m;
    while (desktop.GetMessage(self, m)) {
      if (m.Msg == kPing) desktop.Sleep(1000);  // busy: handles nothing meanwhile
    }
    return 0;
  });
  desktop.WaitIdle();

  // A pumping thread answers at once, with no virtual time passing.
  EXPECT_EQ(desktop.Send(window, kPing + 1, 0, 0, 100), intptr_t{kPing + 1});
  EXPECT_EQ(clock.Now(), 0u);

  // A busy one counts as timed out after 100 ms of virtual time; it handles
  // the message later and nobody reads the answer.
  desktop.Post(window, kPing, 0, 0);
  desktop.Advance(0);  // the target takes the message and sleeps
  EXPECT_EQ(desktop.Send(window, kPing + 2, 0, 0, 100), std::nullopt);
  EXPECT_EQ(clock.Now(), 100u);
  EXPECT_EQ(log.size(), 1u);  // read while the target sleeps: it handles nothing
  desktop.WaitIdle();
  EXPECT_EQ(clock.Now(), 1000u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].Msg, kPing + 2u);
  EXPECT_EQ(log[1].Time, 0u);  // stamped when it was sent

  // Without a time-out the send waits for the sleep to end.
  desktop.Post(window, kPing, 0, 0);
  desktop.Advance(0);
  EXPECT_EQ(desktop.Send(window, kPing + 3, 0, 0), intptr_t{kPing + 3});
  EXPECT_EQ(clock.Now(), 2000u);
  desktop.PostQuit(target, 0);
  EXPECT_EQ(target.WaitForExit(), 0);
}

TEST_F(DesktopTest, ThreadsThatSendToEachOtherHandleIncomingSendsWhileTheyWait) {
  SimProcess& a = desktop.CreateProcess({});
  SimProcess& b = desktop.CreateProcess({});
  std::vector<SimMessage> logA, logB;
  std::atomic<WindowHandle> windowA{0}, windowB{0};
  auto loop = [&](std::vector<SimMessage>& log, std::atomic<WindowHandle>& own, std::atomic<WindowHandle>& other,
                  std::u16string caption) {
    return [&, caption](SimProcess& self) {
      SimWindowSpec spec;
      spec.ClassName = u"TRecorder";
      spec.Caption = caption;
      spec.Proc = [&](const SimMessage& m) {
        log.push_back(m);
        // The first message makes each call the other back while its own send waits.
        if (m.Msg == kPing) return desktop.Send(other, kPing + 1, 0, 0).value_or(-1) + 1;
        return intptr_t{10};
      };
      own = desktop.CreateWindow(self, std::move(spec));
      SimMessage m;
      while (desktop.GetMessage(self, m)) {
      }
      return 0;
    };
  };
  a.Run(loop(logA, windowA, windowB, u"A"));
  b.Run(loop(logB, windowB, windowA, u"B"));
  desktop.WaitIdle();
  EXPECT_EQ(desktop.Send(windowA, kPing, 0, 0), 11);  // A asks B, which answers while A waits
  ASSERT_EQ(logB.size(), 1u);
  EXPECT_EQ(logB[0].Msg, kPing + 1);
  desktop.Shutdown();
}

TEST_F(DesktopTest, WaitIdleRunsTheClockThroughSleepsButNotToTheNextTimer) {
  SimProcess& process = desktop.CreateProcess({});
  std::vector<std::pair<SimMessage, uint32_t>> handled;
  RunLoop(process, handled);
  desktop.WaitIdle();
  desktop.StartTimer(process, 30);
  process.StartThread([&] {
    desktop.Sleep(500);
    desktop.PostThread(process, kPing, 0, 0);
  });
  desktop.WaitIdle();
  EXPECT_EQ(clock.Now(), 500u);
  ASSERT_EQ(handled.size(), 17u);  // the timer at 30, 60, ... 480, then the worker's message
  EXPECT_EQ(handled.back().first.Msg, kPing);
  EXPECT_EQ(handled[15].second, 480u);

  // Nothing but the timer is left: the process cannot end by itself.
  EXPECT_EQ(process.WaitForExit(), std::nullopt);
  EXPECT_EQ(clock.Now(), 500u);
}

TEST_F(DesktopTest, AWorkerFromThePortIsWaitedForWhenItsOwnerLetsGo) {
  SimProcess& process = desktop.CreateProcess({});
  bool done = false;
  {
    auto worker = process.Windows().StartThread([&] {
      desktop.Sleep(300);
      done = true;
    });
  }  // waits, running the clock through the worker's sleep
  EXPECT_TRUE(done);
  EXPECT_EQ(clock.Now(), 300u);
  EXPECT_FALSE(process.Ended());  // its main thread is this test's
}

TEST_F(DesktopTest, BroadcastReachesEveryTopLevelWindowOfEveryProcessTopmostFirst) {
  SimProcess& first = desktop.CreateProcess({});
  SimProcess& second = desktop.CreateProcess({});
  std::vector<SimMessage> log;
  const WindowHandle bottom = RecordingWindow(first, u"Bottom", log);
  SimWindowSpec child;
  child.Parent = bottom;
  child.Proc = [&log](const SimMessage& m) {
    log.push_back(m);
    return intptr_t{0};
  };
  desktop.CreateWindow(first, child);
  const WindowHandle top = RecordingWindow(second, u"Top", log);
  desktop.BringToTop(bottom);  // now topmost
  desktop.Broadcast(kPing, 3, 4, 100);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].Window, bottom);
  EXPECT_EQ(log[1].Window, top);
  EXPECT_EQ(desktop.FindWindow(u"trecorder", u"TOP"), top);
  EXPECT_EQ(desktop.FindWindow(u"TRecorder", u"To"), 0u);
}

TEST_F(DesktopTest, MutexHandlesLiveUntilClosedOrTheirProcessEnds) {
  SimProcess& holder = desktop.CreateProcess({});
  SimProcess& other = desktop.CreateProcess({});
  EXPECT_FALSE(desktop.OpenMutex(other, u"Tonvex", false));
  EXPECT_FALSE(desktop.OpenMutex(other, u"Tonvex\\Sub", true));  // no backslash past a prefix
  holder.Run([&](SimProcess& self) {
    desktop.OpenMutex(self, u"Local\\Tonvex", true);  // kept open: the process's end closes it
    return 0;
  });
  EXPECT_EQ(holder.WaitForExit(), 0);
  EXPECT_FALSE(desktop.MutexExists(u"Tonvex"));

  auto handle = desktop.OpenMutex(other, u"Tonvex", true);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(desktop.OpenMutex(other, u"Local\\Tonvex", false));
  EXPECT_FALSE(desktop.OpenMutex(other, u"Global\\Tonvex", false));
  EXPECT_FALSE(desktop.OpenMutex(other, u"tonvex", false));  // names keep their case
}

}  // namespace
}  // namespace tonvex::sim
