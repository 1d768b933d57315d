#pragma once
// The seam between the window library's core and a platform: what a backend
// does for the core. The core keeps every control's state (gui/*.h) and calls
// the backend to realise it; the backend calls back into the core only through
// CMessageTarget::Deliver (window messages) and by reading state.
//
// Two backends: gui/win32 (real windows, GDI) and gui/headless (plain state
// for tests).
//
// Painting: windowless controls (TImage, TLabel, TBevel, TPanel) have no
// window; the backend draws a form's client area itself when it paints: the
// form's Color, then TWinControl::Controls() of the form in order (first =
// bottom), descending into containers, skipping hidden controls and windowed
// ones (they are native windows). What to draw: TImage::Picture().Pixels()
// with Stretch/Center/Transparent, TLabel::Caption()/Font()/Transparent()/
// WordWrap()/Alignment(), TBevel::Shape()/Style(). The core calls Invalidate
// whenever such state changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gui/Messages.h"
#include "gui/Region.h"
#include "gui/Types.h"
#include "platform/ShowCommand.h"

namespace tonvex::gui {

class TForm;
class TNativeControl;
class TPopupMenu;
class TMenuItem;
class TIcon;
struct TFont;
struct CFileDialogRequest;

// What a tray icon shows; the backend sends WM_TRAYNOTIFY (LParam = the mouse
// message, e.g. WM_LBUTTONDBLCLK, WM_RBUTTONUP) to the callback window.
struct CTrayIconState {
  const TIcon* Icon = nullptr;  // nullptr = no picture
  std::u16string Hint;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- Windows -------------------------------------------------------------
  // The application's own window (class "TApplication", caption = title):
  // owner of the forms and the taskbar button; receives no user input.
  virtual WindowId CreateApplicationWindow(CMessageTarget& target, std::u16string_view title) = 0;
  // A form's top-level window, from the form's Caption, BorderStyle and
  // outer bounds (Left, Top, Width, Height on the screen); not yet shown.
  // Messages to it go to target.Deliver.
  virtual WindowId CreateFormWindow(CMessageTarget& target, TForm& form, WindowId owner) = 0;
  // A hidden window that only receives messages (tray icon callbacks).
  virtual WindowId CreateUtilityWindow(CMessageTarget& target) = 0;
  // A native child control of a form's window, from the control's state
  // (Kind, Caption, Font, bounds, Visible, Enabled, and the kind's own state).
  // Its notifications reach the form as WM_COMMAND with LParam = its WindowId
  // and the code in the high word of WParam.
  virtual WindowId CreateNativeControl(TNativeControl& control, WindowId parent) = 0;
  // The control's state changed: show it.
  virtual void UpdateNativeControl(WindowId window, TNativeControl& control) = 0;
  virtual void DestroyWindow(WindowId window) = 0;

  virtual void ShowWindow(WindowId window, ShowCommand command) = 0;
  virtual void SetWindowText(WindowId window, std::u16string_view text) = 0;
  // Outer bounds of a top-level window on the screen.
  virtual void SetWindowBounds(WindowId window, TRect bounds) = 0;
  // How much a frame style adds around the client area (Left, Top, Right,
  // Bottom margins; all 0 for a borderless window).
  virtual TRect FrameMargins(TForm& form) = 0;
  // The screen's work area (for centring).
  virtual TRect WorkArea() = 0;
  // A window region in window coordinates (SetWindowRgn with redraw);
  // nullptr removes the region.
  virtual void SetWindowRegion(WindowId window, const CRegion* region) = 0;
  virtual void EnableWindow(WindowId window, bool enabled) = 0;
  virtual void SetForegroundWindow(WindowId window) = 0;
  // Redraw a form's client area (soon / now).
  virtual void Invalidate(WindowId window) = 0;
  virtual void UpdateWindow(WindowId window) { (void)window; }
  virtual void SetCapture(WindowId window) = 0;
  virtual void ReleaseCapture() = 0;
  // The cursor in screen coordinates.
  virtual TPoint CursorPos() = 0;
  // The default processing of a message a form leaves (DefWindowProcW;
  // WM_PAINT draws the form as described above; WM_SYSCOMMAND SC_DRAGMOVE
  // moves the window with the mouse; WM_CLOSE is already handled by the core).
  virtual intptr_t DefaultWindowProc(TMessage& message) = 0;

  // --- Messages ------------------------------------------------------------
  // Waits for the next message of this thread, however long the queue stays
  // empty; false for WM_QUIT only.
  virtual bool GetMessage(TMessage& message) = 0;
  // Takes the next message if there is one.
  virtual bool PeekMessage(TMessage& message) = 0;
  // Hands a window message to its window's target (TranslateMessage and
  // DispatchMessageW on Windows). Thread messages (Window 0) are the core's.
  virtual void DispatchMessage(TMessage& message) = 0;
  virtual bool PostMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  // Delivers at once to the window's target and returns its Result.
  virtual intptr_t SendMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  virtual void PostQuitMessage(int32_t exitCode) = 0;

  // --- Timers and time -----------------------------------------------------
  // A thread timer: WM_TIMER with Window 0 and WParam = the returned id
  // (never 0) every interval milliseconds, coalesced as Windows does.
  virtual uint32_t StartTimer(uint32_t intervalMs) = 0;
  virtual void StopTimer(uint32_t id) = 0;
  // Milliseconds since start (the message time base).
  virtual uint32_t TickCount() = 0;

  // --- Screen and text -----------------------------------------------------
  // The screen's logical pixels per inch (LOGPIXELSY).
  virtual int32_t ScreenPixelsPerInch() = 0;
  // The extent of a text in a font; with wrapWidth > 0 the text wraps at that
  // width (words kept whole) and the result is the wrapped block's extent.
  virtual TPoint MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) = 0;

  // --- Shell ---------------------------------------------------------------
  // Adds or changes the tray icon `id` of a callback window; nullptr removes it.
  virtual void SetTrayIcon(WindowId callbackWindow, uint32_t id, const CTrayIconState* state) = 0;
  // Shows a pop-up menu at a screen point (owner comes to the foreground
  // first) and returns the chosen item, nullptr when none was chosen. The
  // core clicks it.
  virtual TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) = 0;
  // An open or save dialog (modal); the chosen path, or nullopt when cancelled.
  virtual std::optional<std::u16string> RunFileDialog(const CFileDialogRequest& request, WindowId owner) = 0;
  // MessageBoxW: the answer (IDOK, IDYES, ...).
  virtual int32_t MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption, uint32_t flags) = 0;
  // The application's and windows' icon (the taskbar button's).
  virtual void SetApplicationIcon(WindowId window, const TIcon* icon) { (void)window; (void)icon; }
  // Greys or enables the Close command of the window's system menu
  // (GetSystemMenu, EnableMenuItem with SC_CLOSE), which also takes the title
  // bar's close box and Alt+F4. A backend without system menus ignores it.
  virtual void EnableCloseCommand(WindowId window, bool enabled) { (void)window; (void)enabled; }
};

}  // namespace tonvex::gui
