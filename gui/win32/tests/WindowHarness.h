#pragma once
// What the Windows window tests share: the real backend and ports, an
// application, waiting on the message loop for something to happen, the
// test pictures beside the program, and real mouse input.

#include "gui/win32/WindowsApi.h"

#include <functional>
#include <string>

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

// A visible top-level window of one of the given classes, of any process.
HWND FindVisibleWindow(const wchar_t* windowClass);

struct WindowTest {
  Win32Backend backend;
  tonvex::win32::Win32Files files;
  TApplication app{backend, files};
};

}  // namespace tonvex::gui::win32::test
