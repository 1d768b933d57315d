#pragma once
// What the Windows window tests share: the real backend and ports, an
// application, waiting on the message loop for something to happen, the
// test pictures beside the program, and real mouse input.

#include "gui/win32/Win32Layer.h"

#include <functional>
#include <string>

#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/win32/Win32Backend.h"
#include "platform/win32/Win32Files.h"

namespace tonvex::gui::win32::test {

// The folder of the test pictures (copied beside the program), with a trailing backslash.
std::u16string AssetFolder();

// Runs the application's loop until `done` holds; false when it never did.
// The ceiling only stops a broken test from hanging: nothing is timed.
bool PumpUntil(TApplication& app, const std::function<bool()>& done);

// Moves the cursor to a screen point and presses and releases a mouse button there.
void ClickAt(int x, int y, bool right = false);

// A visible top-level window of a class, of any process or only of this one.
HWND FindVisibleWindow(const wchar_t* windowClass, bool ownProcessOnly = false);

// The text of a window (a caption, a control's text).
std::wstring WindowText(HWND window);

// Calls `probe` from a callback timer of this thread until it returns true.
// Every loop runs such timers, the modal ones of menus, message boxes, dialogs
// and window moves included, so a probe can look at and answer what they show.
class TimerProbe {
 public:
  explicit TimerProbe(std::function<bool()> probe);
  ~TimerProbe();
  TimerProbe(const TimerProbe&) = delete;
  TimerProbe& operator=(const TimerProbe&) = delete;
  bool Done() const { return done_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  std::function<bool()> probe_;
  UINT_PTR id_ = 0;
  bool done_ = false;
};

struct WindowTest {
  Win32Backend backend;
  tonvex::win32::Win32Files files;
  TApplication app{backend, files};
};

}  // namespace tonvex::gui::win32::test
