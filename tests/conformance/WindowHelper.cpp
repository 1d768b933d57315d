/*
 * Runs the helper's side of a handshake with the test, taking turns by posted messages and pumping
 * its own while it waits. The first failing step ends it. The mutex handle and the window are
 * locals that live until the return, so the test can find both during the waits and neither
 * afterwards.
 */
#include "tests/conformance/WindowHelper.h"

#include <string>

#include "platform/Text.h"

namespace tonvex::test {

int32_t RunWindowHelper(TestDesktop& desktop, std::u16string_view name) {
  WindowSystem& windows = desktop.Platform().Windows;
  const std::u16string base(name);
  auto own = windows.CreateMutex(base + u"-B");
  if (!own) return HelperExit::OwnMutex;
  if (!windows.OpenMutex(base + u"-A")) return HelperExit::TestMutex;
  // Captions are found without regard to case.
  const WindowHandle test = windows.FindWindow(kHelperWindowClass, ToUpper(base) + u" a");
  if (test == 0) return HelperExit::TestWindow;
  auto window = desktop.CreateTestWindow(kHelperWindowClass, base + u" B");
  // Message names ignore case, so this must give the number the test gets for "-broadcast".
  const uint32_t broadcast = windows.RegisterWindowMessage(ToUpper(base) + u"-BROADCAST");
  if (broadcast == 0) return HelperExit::Register;
  if (!windows.PostMessage(test, HelperMessage::Ready, broadcast, static_cast<intptr_t>(window->Handle()))) {
    return HelperExit::Report;
  }
  if (!desktop.PumpUntil([&] { return window->Got(broadcast); })) return HelperExit::NoBroadcast;
  windows.PostMessage(test, HelperMessage::Heard, 0, 0);
  if (!desktop.PumpUntil([&] { return window->Got(HelperMessage::Quit); })) return HelperExit::NoQuit;
  return HelperExit::Done;
}

}  // namespace tonvex::test
