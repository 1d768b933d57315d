#pragma once
// The headless backend: windows, the message queue, timers, the tray and the
// dialogs as plain state, for tests and tools. Tests post mouse and keyboard
// messages at client points, answer message boxes, dialogs and menus from a
// script, move a virtual clock that fires the timers, set the screen's pixels
// per inch, and read back everything the core asked for.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/Backend.h"
#include "gui/Dialogs.h"

namespace tonvex::gui {

class TCTrayIcon;
class TNativeControl;

enum class HeadlessWindowKind { Application, Form, Utility, Native };

struct CHeadlessWindow {
  HeadlessWindowKind Kind = HeadlessWindowKind::Form;
  CMessageTarget* Target = nullptr;
  TForm* Form = nullptr;              // for Form windows
  TNativeControl* Control = nullptr;  // for Native windows
  WindowId Owner = 0;                 // owner or parent window
  std::u16string Text;
  TRect Bounds;
  bool Visible = false;
  bool Enabled = true;
  bool Minimized = false;
  std::optional<CRegion> Region;
  const TIcon* Icon = nullptr;
  int32_t Invalidations = 0;
  int32_t Updates = 0;  // UpdateNativeControl calls
};

struct CMessageBoxCall {
  WindowId Owner = 0;
  std::u16string Text;
  std::u16string Caption;
  uint32_t Flags = 0;
};

struct CFileDialogCall {
  CFileDialogRequest Request;
  WindowId Owner = 0;
};

struct CPopupCall {
  TPopupMenu* Menu = nullptr;
  TPoint Screen;
  WindowId Owner = 0;
};

struct CTrayIconShown {
  const TIcon* Icon = nullptr;
  std::u16string Hint;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  // --- What tests do ---------------------------------------------------------
  // Posts a mouse message at a client point of a form (the cursor moves there).
  void PostMouse(TForm& form, uint32_t msg, int32_t x, int32_t y, uint32_t keys = 0);
  // A left click: press and release at the point.
  void PostClick(TForm& form, int32_t x, int32_t y);
  // A key press to a window (a form's window or a native control's).
  void PostKey(WindowId window, uint16_t virtualKey);
  // The native control reports a click to its form (BN_CLICKED).
  void PostNativeClick(TNativeControl& control);
  // A mouse message on the tray icon (WM_LBUTTONDBLCLK, WM_RBUTTONUP...).
  void PostTrayMouse(TCTrayIcon& icon, uint32_t mouseMsg);
  // Moves the virtual clock on, posting WM_TIMER for every timer that fell due
  // (one pending message per timer, as Windows coalesces them).
  void AdvanceClock(uint32_t milliseconds);
  // The same, up to a time of another clock (the simulated machine's), if later.
  void AdvanceTo(uint64_t now) {
    if (now > now_) AdvanceClock(static_cast<uint32_t>(now - now_));
  }
  uint32_t Now() const { return now_; }
  void SetPixelsPerInch(int32_t value) { pixelsPerInch_ = value; }
  void SetCursor(TPoint screen) { cursor_ = screen; }
  void SetWorkArea(TRect area) { workArea_ = area; }
  // Where a move-by-dragging (SC_DRAGMOVE) takes the window: an offset the
  // next drag moves it by.
  TPoint DragBy;

  // Scripted answers, taken in order; with none left a message box answers
  // IDOK (or the first button), a file dialog is cancelled, a menu closes
  // without a choice.
  std::deque<std::function<int32_t(const CMessageBoxCall&)>> MessageBoxAnswers;
  std::deque<std::function<std::optional<std::u16string>(const CFileDialogRequest&)>> FileDialogAnswers;
  std::deque<std::function<TMenuItem*(TPopupMenu&)>> MenuAnswers;
  // Called when a loop waits on an empty queue; return true after posting
  // something. Without it (or when it returns false) the wait ends as WM_QUIT.
  std::function<bool()> OnIdle;

  // --- What tests read -------------------------------------------------------
  const CHeadlessWindow* Window(WindowId id) const;
  const std::vector<CMessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<CFileDialogCall>& FileDialogs() const { return fileDialogs_; }
  const std::vector<CPopupCall>& Popups() const { return popups_; }
  // The tray icon of a callback window, nullopt when none is shown.
  std::optional<CTrayIconShown> TrayIcon(WindowId callbackWindow) const;
  WindowId Foreground() const { return foreground_; }
  WindowId Capture() const { return capture_; }
  int32_t DragMoves() const { return dragMoves_; }
  size_t QueuedMessages() const { return queue_.size(); }
  bool QuitPosted() const { return quit_; }
  size_t ActiveTimers() const { return timers_.size(); }
  std::vector<uint32_t> TimerIds() const {
    std::vector<uint32_t> ids;
    for (const auto& [id, timer] : timers_) ids.push_back(id);
    return ids;
  }

  // --- Backend ---------------------------------------------------------------
  WindowId CreateApplicationWindow(CMessageTarget& target, std::u16string_view title) override;
  WindowId CreateFormWindow(CMessageTarget& target, TForm& form, WindowId owner) override;
  WindowId CreateUtilityWindow(CMessageTarget& target) override;
  WindowId CreateNativeControl(TNativeControl& control, WindowId parent) override;
  void UpdateNativeControl(WindowId window, TNativeControl& control) override;
  void DestroyWindow(WindowId window) override;
  void ShowWindow(WindowId window, ShowCommand command) override;
  void SetWindowText(WindowId window, std::u16string_view text) override;
  void SetWindowBounds(WindowId window, TRect bounds) override;
  TRect FrameMargins(TForm& form) override;
  TRect WorkArea() override { return workArea_; }
  void SetWindowRegion(WindowId window, const CRegion* region) override;
  void EnableWindow(WindowId window, bool enabled) override;
  void SetForegroundWindow(WindowId window) override;
  void Invalidate(WindowId window) override;
  // The window that loses the capture is told (WM_CAPTURECHANGED).
  void SetCapture(WindowId window) override;
  void ReleaseCapture() override;
  TPoint CursorPos() override { return cursor_; }
  intptr_t DefaultWindowProc(TMessage& message) override;
  bool GetMessage(TMessage& message) override;
  bool PeekMessage(TMessage& message) override;
  void DispatchMessage(TMessage& message) override;
  bool PostMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  intptr_t SendMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  void PostQuitMessage(int32_t exitCode) override;
  uint32_t StartTimer(uint32_t intervalMs) override;
  void StopTimer(uint32_t id) override;
  uint32_t TickCount() override { return now_; }
  int32_t ScreenPixelsPerInch() override { return pixelsPerInch_; }
  TPoint MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) override;
  void SetTrayIcon(WindowId callbackWindow, uint32_t id, const CTrayIconState* state) override;
  TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) override;
  std::optional<std::u16string> RunFileDialog(const CFileDialogRequest& request, WindowId owner) override;
  int32_t MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption, uint32_t flags) override;
  void SetApplicationIcon(WindowId window, const TIcon* icon) override;

  // The frame a dialog-style form gets here (left, caption + top, right, bottom).
  static constexpr TRect kDialogFrame{3, 22, 3, 3};

 private:
  struct Timer {
    uint32_t Interval = 0;
    uint32_t Due = 0;
  };
  WindowId Add(CHeadlessWindow window);
  CHeadlessWindow* Find(WindowId id);
  void Activate(WindowId window);
  bool TimerPending(uint32_t id) const;

  std::map<WindowId, CHeadlessWindow> windows_;
  WindowId nextWindow_ = 0x100;
  std::deque<TMessage> queue_;
  bool quit_ = false;
  std::map<uint32_t, Timer> timers_;
  uint32_t nextTimer_ = 1;
  uint32_t now_ = 0;
  int32_t pixelsPerInch_ = 96;
  TPoint cursor_;
  TRect workArea_{0, 0, 1280, 1024};
  WindowId foreground_ = 0;
  WindowId active_ = 0;
  WindowId capture_ = 0;
  int32_t dragMoves_ = 0;
  std::vector<CMessageBoxCall> messageBoxes_;
  std::vector<CFileDialogCall> fileDialogs_;
  std::vector<CPopupCall> popups_;
  std::map<WindowId, CTrayIconShown> trays_;
};

}  // namespace tonvex::gui
