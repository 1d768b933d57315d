// Programs of the window library on one simulated desktop, each on a thread of
// its own: a worker posting into a running loop, a second instance that finds
// the first and brings it forward, and an exit broadcast from another
// program's worker thread, with a hung window costing virtual time only.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/headless/HeadlessProgram.h"
#include "gui/tests/MemoryFiles.h"

namespace tonvex::gui {
namespace {

constexpr uint32_t kCounted = Msg::WM_APP + 1;
constexpr std::u16string_view kTitle = u"Tonvex Panel";
constexpr std::u16string_view kExitMessage = u"WM_ORV52xxAPP_EXIT";

// A main form that counts kCounted messages in order and closes on the exit message.
class PanelForm : public TForm {
 public:
  PanelForm(TApplication& app, WindowSystem& windows) : TForm(app), exitMessage_(windows.RegisterWindowMessage(kExitMessage)) {
    SetCaption(u"Main");
  }
  std::vector<uintptr_t> Counted;
  void WndProc(TMessage& m) override {
    if (m.Msg == kCounted) {
      Counted.push_back(m.WParam);
      return;
    }
    if (exitMessage_ != 0 && m.Msg == exitMessage_) App().GetBackend().SendMessage(Handle(), Msg::WM_CLOSE, 0, 0);
    TForm::WndProc(m);
  }

 private:
  uint32_t exitMessage_;
};

struct Panel {
  PanelForm* Form = nullptr;
  bool SecondInstance = false;
};

// The panel's process entry, cut down to its window-system steps: the title
// is the single-instance key; a second instance clears its own application
// window's caption, restores and foregrounds the first one, and ends.
int32_t RunPanel(HeadlessBackend& backend, sim::SimProcess& process, Files& files, Panel& panel) {
  WindowSystem& windows = process.Windows();
  TApplication app(backend, files);
  app.SetTitle(std::u16string(kTitle));
  panel.Form = &app.CreateForm<PanelForm>(windows);
  std::unique_ptr<NamedMutex> instance;
  if (windows.OpenMutex(kTitle)) {
    panel.SecondInstance = true;
    app.SetTitle(u"");
    if (WindowHandle first = windows.FindWindow(u"TApplication", kTitle)) {
      if (windows.IsMinimized(first)) windows.ShowWindow(first, ShowCommand::Restore);
      windows.BringToTop(first);
      windows.SetForegroundWindow(first);
    }
    app.ShowMainForm = false;
    app.Terminate();
  } else {
    instance = windows.CreateMutex(kTitle);
  }
  app.Run();
  app.DestroyForms();
  return panel.SecondInstance ? 2 : 0;
}

struct DesktopTest : ::testing::Test {
  sim::SimClock clock;
  sim::SimDesktop desktop{clock};
  testing::MemoryFiles files;

  HeadlessProgram::Entry PanelEntry(Panel& panel) {
    return [this, &panel](HeadlessBackend& backend, sim::SimProcess& process) {
      return RunPanel(backend, process, files, panel);
    };
  }
};

TEST_F(DesktopTest, AWorkerPostsAThousandMessagesWhileTheLoopRuns) {
  Panel panel;
  HeadlessProgram program(desktop.CreateProcess({}), PanelEntry(panel));
  desktop.WaitIdle();
  const WindowHandle main = desktop.FindWindow(u"TForm", u"Main");
  ASSERT_NE(main, 0u);
  program.Process().StartThread([&] {
    for (uintptr_t i = 0; i < 1000; ++i) ASSERT_TRUE(program.Backend().PostMessage(main, kCounted, i, 0));
  });
  desktop.WaitIdle();
  ASSERT_EQ(panel.Form->Counted.size(), 1000u);
  for (uintptr_t i = 0; i < 1000; ++i) ASSERT_EQ(panel.Form->Counted[i], i);  // in the order posted
  EXPECT_FALSE(program.Process().Ended());  // an empty queue is no reason to stop
}

TEST_F(DesktopTest, ASecondInstanceRestoresAndForegroundsTheFirstAndEnds) {
  Panel first;
  HeadlessProgram running(desktop.CreateProcess({}), PanelEntry(first));
  desktop.WaitIdle();
  const WindowHandle firstApp = desktop.FindWindow(u"TApplication", kTitle);
  ASSERT_NE(firstApp, 0u);
  running.Backend().PostMessage(firstApp, Msg::WM_SYSCOMMAND, SysCommand::SC_MINIMIZE, 0);
  desktop.WaitIdle();
  ASSERT_TRUE(desktop.Window(firstApp)->Minimized);

  Panel second;
  HeadlessProgram started(desktop.CreateProcess({}), PanelEntry(second));
  EXPECT_EQ(started.WaitForExit(), 2);
  EXPECT_FALSE(desktop.Window(firstApp)->Minimized);
  EXPECT_TRUE(desktop.Window(firstApp)->Visible);
  EXPECT_EQ(desktop.Foreground(), firstApp);
  EXPECT_EQ(desktop.TopLevelWindows().front(), firstApp);
  EXPECT_FALSE(first.SecondInstance);
  EXPECT_FALSE(running.Process().Ended());
  EXPECT_TRUE(desktop.MutexExists(kTitle));  // the first still holds it

  // The second showed nothing and left nothing behind.
  for (WindowHandle window : desktop.TopLevelWindows()) {
    EXPECT_EQ(desktop.Window(window)->ProcessId, running.Process().Id());
  }
}

TEST_F(DesktopTest, TheExitBroadcastFromAWorkerClosesAPanelHiddenInTheTray) {
  Panel panel;
  HeadlessProgram running(desktop.CreateProcess({}), PanelEntry(panel));
  desktop.WaitIdle();
  const WindowHandle panelApp = desktop.FindWindow(u"TApplication", kTitle);
  ASSERT_NE(panelApp, 0u);
  desktop.ShowWindow(panelApp, ShowCommand::Hide);  // runs on the panel's thread
  desktop.WaitIdle();
  ASSERT_FALSE(desktop.Window(panelApp)->Visible);

  // A window whose thread is busy for five seconds without handling messages.
  sim::SimProcess& hung = desktop.CreateProcess({});
  hung.Run([&](sim::SimProcess& self) {
    sim::SimWindowSpec spec;
    spec.ClassName = u"THung";
    spec.Proc = [](const sim::SimMessage&) { return intptr_t{0}; };
    desktop.CreateWindow(self, spec);
    sim::SimMessage m;
    while (desktop.GetMessage(self, m)) desktop.Sleep(5000);
    return 0;
  });
  desktop.WaitIdle();
  desktop.PostThread(hung, kCounted, 0, 0);
  desktop.Advance(0);  // now asleep

  // The uninstaller: its own window, and the worker that broadcasts.
  std::atomic<uint32_t> broadcastDoneAt{0};
  HeadlessProgram uninstaller(desktop.CreateProcess({}), [&](HeadlessBackend& backend, sim::SimProcess& self) {
    TApplication app(backend, files);
    app.SetTitle(u"Uninstall");
    app.CreateForm<TForm>().SetCaption(u"Uninstall");
    // The worker goes through the port, as the program's own code starts it.
    std::unique_ptr<WorkerThread> worker = self.Windows().StartThread([&] {
      WindowSystem& windows = self.Windows();
      windows.BroadcastMessage(windows.RegisterWindowMessage(u"wm_orv52XXapp_exit"), 0, 0, SendTimeoutFlags::Normal,
                               100);
      broadcastDoneAt = desktop.TickCount();
    });
    app.Run();
    app.DestroyForms();
    return 0;
  });

  EXPECT_EQ(running.WaitForExit(), 0);
  desktop.WaitIdle();  // the broadcast has gone through every window
  EXPECT_EQ(broadcastDoneAt, 100u);  // only the hung window cost its time-out
  EXPECT_EQ(desktop.FindWindow(u"TApplication", kTitle), 0u);
  EXPECT_FALSE(desktop.MutexExists(kTitle));
  EXPECT_FALSE(uninstaller.Process().Ended());
}

}  // namespace
}  // namespace tonvex::gui
