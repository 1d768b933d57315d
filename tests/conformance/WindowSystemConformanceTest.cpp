// The window-system port on the test machine: named mutexes, registered
// messages, window search and activation, sends and posts, and two programs
// that find each other's mutex and window and both hear one broadcast.

#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "tests/conformance/WindowHelper.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

// No window has this handle: window handles are multiples of 2 on every Windows.
constexpr WindowHandle kNoWindow = 0x7FFF0001;

// The members are initialised in the order they are declared, so machine has to stay first:
// windows refers into it and name comes from it. Names built on name keep a test from meeting the
// mutexes and windows of another.
class WindowSystemConformance : public ::testing::Test {
 protected:
  std::unique_ptr<TestMachine> machine = MakeTestMachine();
  WindowSystem& windows = machine->Platform().Windows;
  const std::u16string name = machine->UniqueName();
};

// A mutex exists as long as any handle to it is open, whichever call made the handle. Opening
// never creates one, so programs can use it to ask whether another is running.
TEST_F(WindowSystemConformance, MutexesOpenOnlyWhileSomeHandleHoldsThem) {
  EXPECT_EQ(windows.OpenMutex(name), nullptr);
  auto created = windows.CreateMutex(name);
  ASSERT_NE(created, nullptr);
  auto again = windows.CreateMutex(name);  // opens the one that exists
  ASSERT_NE(again, nullptr);
  // Closes the handle that created the mutex; the one in again still keeps it alive for the checks
  // below.
  created.reset();
  auto opened = windows.OpenMutex(name);
  EXPECT_NE(opened, nullptr);
  EXPECT_NE(windows.OpenMutex(u"Local\\" + name), nullptr);  // the session's namespace is the default one
  EXPECT_EQ(windows.OpenMutex(ToUpper(name)), nullptr);     // names keep their case
  // A backslash is allowed only after a namespace such as Local, so this name is refused.
  EXPECT_EQ(windows.CreateMutex(name + u"\\Part"), nullptr);
  again.reset();
  opened.reset();
  EXPECT_EQ(windows.OpenMutex(name), nullptr);  // gone with its last handle
}

// Registered messages lie in the range C000 to FFFF, which keeps them apart from the fixed numbers
// programs choose themselves. Failure is 0, as for an empty name or one of 256 characters, one
// more than an atom's name may have.
TEST_F(WindowSystemConformance, RegisteredMessagesAreOneNumberPerNameWithoutCase) {
  const uint32_t first = windows.RegisterWindowMessage(name + u"-Exit");
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  EXPECT_EQ(windows.RegisterWindowMessage(ToUpper(name) + u"-EXIT"), first);
  EXPECT_NE(windows.RegisterWindowMessage(name + u"-Other"), first);
  EXPECT_EQ(windows.RegisterWindowMessage(u""), 0u);
  EXPECT_EQ(windows.RegisterWindowMessage(std::u16string(256, u'x')), 0u);  // longer than an atom's name
}

TEST_F(WindowSystemConformance, FindWindowMatchesClassAndWholeCaptionWithoutCase) {
  auto window = machine->CreateTestWindow(kHelperWindowClass, name + u" Main");
  // Has the same class but no caption, so a search by class alone could return the wrong window.
  auto untitled = machine->CreateTestWindow(kHelperWindowClass, u"");
  const WindowHandle handle = window->Handle();
  ASSERT_NE(handle, 0u);
  struct Case {
    std::u16string ClassName;
    std::u16string Caption;
    WindowHandle Expected;
  } const cases[] = {
      {std::u16string(kHelperWindowClass), name + u" Main", handle},
      {ToUpper(kHelperWindowClass), ToUpper(name) + u" MAIN", handle},  // a hidden window is found too
      {std::u16string(kHelperWindowClass), name + u" Mai", 0},
      {std::u16string(kHelperWindowClass), name + u" Main ", 0},
      {u"TonvexNoSuchClass", name + u" Main", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows.FindWindow(c.ClassName, c.Caption), c.Expected) << ToUtf8(c.ClassName + u"/" + c.Caption);
  }
}

// ShowWindow returns whether the window was visible before the call, not whether the call worked,
// so each expected value depends on the call before it. A minimized window counts as visible,
// which is why Restore gives true.
TEST_F(WindowSystemConformance, ShowRestoreAndActivateAWindow) {
  auto window = machine->CreateTestWindow(kHelperWindowClass, name);
  const WindowHandle handle = window->Handle();
  EXPECT_FALSE(windows.IsMinimized(handle));
  EXPECT_FALSE(windows.ShowWindow(handle, ShowCommand::Minimize));  // it was hidden
  EXPECT_TRUE(windows.IsMinimized(handle));
  EXPECT_TRUE(windows.ShowWindow(handle, ShowCommand::Restore));
  EXPECT_FALSE(windows.IsMinimized(handle));
  EXPECT_TRUE(windows.BringToTop(handle));
  EXPECT_TRUE(windows.SetForegroundWindow(handle));
  EXPECT_TRUE(windows.ShowWindow(handle, ShowCommand::Hide));
  EXPECT_FALSE(windows.ShowWindow(handle, ShowCommand::Hide));

  // A handle without a window gives false everywhere and must not fail in any other way.
  EXPECT_FALSE(windows.IsMinimized(kNoWindow));
  EXPECT_FALSE(windows.ShowWindow(kNoWindow, ShowCommand::Show));
  EXPECT_FALSE(windows.BringToTop(kNoWindow));
  EXPECT_FALSE(windows.SetForegroundWindow(kNoWindow));
}

TEST_F(WindowSystemConformance, ASendIsHandledAtOnceAPostWhenTheLoopTakesIt) {
  auto window = machine->CreateTestWindow(kHelperWindowClass, name);
  const WindowHandle handle = window->Handle();
  windows.SendMessage(handle, 0x8005, 1, 2);
  ASSERT_EQ(window->Received().size(), 1u);
  EXPECT_EQ(window->Received()[0].WParam, 1u);
  EXPECT_EQ(window->Received()[0].LParam, 2);
  ASSERT_TRUE(windows.PostMessage(handle, 0x8006, 3, 4));
  // The post is only queued at this point. The check has to come before PumpUntil, which lets the
  // loop deliver it.
  EXPECT_FALSE(window->Got(0x8006));
  EXPECT_TRUE(machine->PumpUntil([&] { return window->Got(0x8006); }));
  EXPECT_EQ(windows.SendMessage(kNoWindow, 0x8005, 0, 0), 0);
  EXPECT_FALSE(windows.PostMessage(kNoWindow, 0x8006, 0, 0));
}

// The mutex and the window must exist before the helper starts, because it looks for each of them
// once and ends if one is missing.
TEST_F(WindowSystemConformance, TwoProgramsFindEachOthersMutexAndWindowAndBothHearABroadcast) {
  auto mutex = windows.CreateMutex(name + u"-A");
  ASSERT_NE(mutex, nullptr);
  auto window = machine->CreateTestWindow(kHelperWindowClass, name + u" A");
  auto helper = machine->StartHelper(kWindowHelper, name);
  ASSERT_NE(helper, nullptr);

  // Stops the test here if Ready doesn't come, since the later steps need its data. The message
  // shows the helper's exit code, or all bits set if it has none yet.
  ASSERT_TRUE(machine->PumpUntil([&] { return window->Got(HelperMessage::Ready); }, helper.get()))
      << "helper ended with " << helper->ExitCode().value_or(~0u);
  ReceivedMessage ready{};
  for (const auto& m : window->Received()) {
    if (m.Msg == HelperMessage::Ready) ready = m;
  }
  const uint32_t broadcast = windows.RegisterWindowMessage(name + u"-broadcast");
  EXPECT_EQ(ready.WParam, broadcast);  // the same number in both programs
  const WindowHandle helperWindow = windows.FindWindow(kHelperWindowClass, name + u" B");
  EXPECT_NE(helperWindow, 0u);
  // The handle the helper reported for its window is valid in this program too, and matches what a
  // search by caption finds.
  EXPECT_EQ(static_cast<WindowHandle>(ready.LParam), helperWindow);
  EXPECT_NE(windows.OpenMutex(name + u"-B"), nullptr);

  EXPECT_TRUE(windows.BroadcastMessage(broadcast, 7, 9, SendTimeoutFlags::Normal, 100));
  EXPECT_TRUE(window->Got(broadcast));  // this thread's own window: handled within the call
  EXPECT_TRUE(machine->PumpUntil([&] { return window->Got(HelperMessage::Heard); }, helper.get()))
      << "helper ended with " << helper->ExitCode().value_or(~0u);

  // Posted only after Heard was awaited, as the helper starts to wait for Quit after it has
  // reported that.
  ASSERT_TRUE(windows.PostMessage(helperWindow, HelperMessage::Quit, 0, 0));
  machine->PumpUntil([&] { return helper->Ended(); }, helper.get());
  // Also catches a helper that never ended: without an exit code the comparison fails, so the
  // result of PumpUntil above needn't be checked.
  EXPECT_EQ(helper->ExitCode(), 0u);
  // The helper's mutex and window went with its process; this one's stay.
  EXPECT_EQ(windows.OpenMutex(name + u"-B"), nullptr);
  EXPECT_EQ(windows.FindWindow(kHelperWindowClass, name + u" B"), 0u);
  EXPECT_NE(windows.OpenMutex(name + u"-A"), nullptr);
}

}  // namespace
}  // namespace tonvex::test
