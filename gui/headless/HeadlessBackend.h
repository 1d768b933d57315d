#pragma once
// The headless backend: windows, the tray and the dialogs as plain state, for
// tests and tools. It runs on the simulated desktop as one of its processes:
// its windows are the desktop's (found, shown and sent to by other processes),
// its message queue and timers are the process's, and its clock is the
// desktop's one virtual clock. Built without a process, it makes a small
// desktop of its own.
//
// Tests post mouse and keyboard messages at client points (from any thread),
// answer message boxes, dialogs and menus from a script, advance the clock that
// fires the timers, set the screen's pixels per inch, and read back everything
// the core asked for (while the desktop is idle, when the process runs on a
// thread of its own).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Backend.h"
#include "gui/Dialogs.h"
#include "platform/sim/desktop/SimProcess.h"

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
  bool CloseCommandEnabled = true;  // the system menu's Close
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
  // On a desktop of its own, as its one process (whose main thread is the calling one).
  HeadlessBackend();
  // As the backend of a process of a shared desktop.
  explicit HeadlessBackend(sim::SimProcess& process);
  ~HeadlessBackend() override;

  sim::SimProcess& Process() { return process_; }
  sim::SimDesktop& Desktop() { return process_.Desktop(); }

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
  // Moves the desktop's clock on (SimDesktop::Advance): WM_TIMER for every
  // timer that falls due, one pending message per timer, as Windows coalesces them.
  void AdvanceClock(uint64_t milliseconds) { Desktop().Advance(milliseconds); }
  void SetPixelsPerInch(int32_t value) { pixelsPerInch_ = value; }
  void SetCursor(TPoint screen) { Desktop().SetCursor(screen.X, screen.Y); }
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

  // --- What tests read -------------------------------------------------------
  const CHeadlessWindow* Window(WindowId id) const;
  const std::vector<CMessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<CFileDialogCall>& FileDialogs() const { return fileDialogs_; }
  const std::vector<CPopupCall>& Popups() const { return popups_; }
  // The tray icon of a callback window, nullopt when none is shown.
  std::optional<CTrayIconShown> TrayIcon(WindowId callbackWindow) const;
  WindowId Foreground() const { return process_.Desktop().Foreground(); }
  WindowId Capture() const { return capture_; }
  int32_t DragMoves() const { return dragMoves_; }
  size_t QueuedMessages() const { return process_.Desktop().QueuedMessages(process_); }
  bool QuitPosted() const { return process_.Desktop().QuitPosted(process_); }
  size_t ActiveTimers() const { return TimerIds().size(); }
  std::vector<uint32_t> TimerIds() const { return process_.Desktop().TimerIds(process_); }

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
  TPoint CursorPos() override;
  intptr_t DefaultWindowProc(TMessage& message) override;
  bool GetMessage(TMessage& message) override;
  bool PeekMessage(TMessage& message) override;
  void DispatchMessage(TMessage& message) override;
  bool PostMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  intptr_t SendMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  void PostQuitMessage(int32_t exitCode) override;
  uint32_t StartTimer(uint32_t intervalMs) override;
  void StopTimer(uint32_t id) override;
  uint32_t TickCount() override { return Desktop().TickCount(); }
  int32_t ScreenPixelsPerInch() override { return pixelsPerInch_; }
  TPoint MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) override;
  void SetTrayIcon(WindowId callbackWindow, uint32_t id, const CTrayIconState* state) override;
  TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) override;
  std::optional<std::u16string> RunFileDialog(const CFileDialogRequest& request, WindowId owner) override;
  int32_t MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption, uint32_t flags) override;
  void SetApplicationIcon(WindowId window, const TIcon* icon) override;
  void EnableCloseCommand(WindowId window, bool enabled) override;

  // The frame a dialog-style form gets here (left, caption + top, right, bottom).
  static constexpr TRect kDialogFrame{3, 22, 3, 3};

  // The window classes the desktop knows them by, as the Windows backend registers them.
  static constexpr std::u16string_view kApplicationClass = u"TApplication";
  static constexpr std::u16string_view kFormClass = u"TForm";
  static constexpr std::u16string_view kUtilityClass = u"TUtilityWindow";

 private:
  struct OwnDesktop;
  explicit HeadlessBackend(std::unique_ptr<OwnDesktop> own);
  WindowId Add(CHeadlessWindow window, std::u16string_view className);
  CHeadlessWindow* Find(WindowId id);
  void Activate(WindowId window);
  // A message sent to one of the windows, on its thread.
  intptr_t DeliverSent(const sim::SimMessage& sent);
  void Recorded(WindowId window, const CHeadlessWindow& w);

  std::unique_ptr<OwnDesktop> own_;
  sim::SimProcess& process_;
  std::map<WindowId, CHeadlessWindow> windows_;
  int32_t pixelsPerInch_ = 96;
  TRect workArea_{0, 0, 1280, 1024};
  WindowId active_ = 0;
  WindowId capture_ = 0;
  int32_t dragMoves_ = 0;
  std::vector<CMessageBoxCall> messageBoxes_;
  std::vector<CFileDialogCall> fileDialogs_;
  std::vector<CPopupCall> popups_;
  std::map<WindowId, CTrayIconShown> trays_;
};

}  // namespace tonvex::gui
