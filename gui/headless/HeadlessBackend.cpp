/*
 * Keeps the state of every window in a map of records and mirrors part of it to a simulated
 * desktop, which owns the message queue, timers and clock. Add creates a window on the desktop and
 * stores its record under the id the desktop returns, and later calls look the record up by that
 * id and do nothing when it is gone. Messages reach a window's target either from the queue
 * through DispatchMessage or directly through SendMessage, the desktop and DeliverSent. Handlers
 * may call back into the backend or destroy windows, so state is generally changed before a
 * message is sent. Menus, file dialogs and message boxes are recorded first and then answered from
 * scripted queues.
 */
#include "gui/headless/HeadlessBackend.h"

#include <algorithm>

#include "gui/Font.h"
#include "gui/Form.h"
#include "gui/Menu.h"
#include "gui/NativeControl.h"
#include "gui/TrayIcon.h"

namespace tonvex::gui {

// A desktop with its one process, for a backend made without one.
struct HeadlessBackend::OwnDesktop {
  // Member order matters: the desktop is built on the clock and the process on the desktop, and
  // destruction runs the other way round.
  sim::SimClock Clock;
  sim::SimDesktop Desktop{Clock};
  sim::SimProcess& Process = Desktop.CreateProcess({});
};

HeadlessBackend::HeadlessBackend() : HeadlessBackend(std::make_unique<OwnDesktop>()) {}

// own_ is declared before process_, so it is already filled when process_ binds to the process
// inside it. The parameter itself has been moved from by then and must not be read here.
HeadlessBackend::HeadlessBackend(std::unique_ptr<OwnDesktop> own)
    : own_(std::move(own)), process_(own_->Process) {}

HeadlessBackend::HeadlessBackend(sim::SimProcess& process) : process_(process) {}

// The desktop's windows hold callbacks that capture this backend, so they have to go before it
// does. The loop calls the desktop directly because the member DestroyWindow would erase from
// windows_ while it is being iterated.
HeadlessBackend::~HeadlessBackend() {
  for (const auto& [id, window] : windows_) Desktop().DestroyWindow(id);
}

// The record enters windows_ only once the desktop has given an id. A callback that ran during
// creation would find no record and have no effect.
WindowId HeadlessBackend::Add(CHeadlessWindow window, std::u16string_view className) {
  sim::SimWindowSpec spec;
  spec.ClassName = std::u16string(className);
  spec.Caption = window.Text;
  spec.Visible = window.Visible;
  // For a native control the Owner field means the parent window; for the other kinds it means the
  // owner.
  if (window.Kind == HeadlessWindowKind::Native) {
    spec.Parent = window.Owner;
  } else {
    spec.Owner = window.Owner;
  }
  // Other processes reach these windows through the desktop, on this process's thread.
  spec.Proc = [this](const sim::SimMessage& sent) { return DeliverSent(sent); };
  spec.Show = [this](WindowId id, int32_t command) { ShowWindow(id, static_cast<ShowCommand>(command)); };
  spec.Foreground = [this](WindowId id) { SetForegroundWindow(id); };
  const WindowId id = Desktop().CreateWindow(process_, std::move(spec));
  windows_.emplace(id, std::move(window));
  return id;
}

// The desktop's view of a window follows what the core asked for.
void HeadlessBackend::Recorded(WindowId window, const CHeadlessWindow& w) {
  Desktop().SetWindowShown(window, w.Visible, w.Minimized);
}

// Returns the handler's Result to the sender, or 0 when the window is unknown or has no target.
// Native controls are created without a target, so a message sent to one yields 0, while a queued
// one is forwarded by DispatchMessage. The record is not touched after Deliver, since the handler
// may have destroyed the window.
intptr_t HeadlessBackend::DeliverSent(const sim::SimMessage& sent) {
  CHeadlessWindow* w = Find(sent.Window);
  if (w == nullptr || w->Target == nullptr) return 0;
  TMessage message{sent.Window, sent.Msg, sent.WParam, sent.LParam};
  message.Time = sent.Time;
  message.ScreenX = sent.ScreenX;
  message.ScreenY = sent.ScreenY;
  w->Target->Deliver(message);
  return message.Result;
}

TPoint HeadlessBackend::CursorPos() {
  const auto [x, y] = Desktop().Cursor();
  return {x, y};
}

// The pointer goes into a std::map, so adding or removing other windows leaves it valid; erasing
// this window makes it dangle. Look it up again after anything that can run a handler.
CHeadlessWindow* HeadlessBackend::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

const CHeadlessWindow* HeadlessBackend::Window(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

// --- What tests do -----------------------------------------------------------

void HeadlessBackend::PostMouse(TForm& form, uint32_t msg, int32_t x, int32_t y, uint32_t keys) {
  // Has to precede the reading of form.Handle(): with a handle of 0 PostMessage would post to the
  // process's thread instead of a window.
  form.HandleNeeded();
  SetCursor(form.ClientToScreen({x, y}));
  // Releases and moves go to the window that holds the capture, as on Windows.
  WindowId target = capture_ != 0 && msg != Msg::WM_LBUTTONDOWN && msg != Msg::WM_RBUTTONDOWN &&
                            msg != Msg::WM_MBUTTONDOWN
                        ? capture_
                        : form.Handle();
  PostMessage(target, msg, keys, MakePointParam(x, y));
}

// Both messages are posted before either is handled, and PostMouse picks the target when posting.
// A capture that the press handler takes therefore does not redirect this release; only a capture
// already held does.
void HeadlessBackend::PostClick(TForm& form, int32_t x, int32_t y) {
  PostMouse(form, Msg::WM_LBUTTONDOWN, x, y, MouseKey::MK_LBUTTON);
  PostMouse(form, Msg::WM_LBUTTONUP, x, y, 0);
}

void HeadlessBackend::PostKey(WindowId window, uint16_t virtualKey) {
  PostMessage(window, Msg::WM_KEYDOWN, virtualKey, 1);
  // The low word is a repeat count of 1; the two top bits say, as on Windows, that the key was
  // down before and is now being released.
  PostMessage(window, Msg::WM_KEYUP, virtualKey, static_cast<intptr_t>(0xC0000001u));
}

void HeadlessBackend::PostNativeClick(TNativeControl& control) {
  const CHeadlessWindow* w = Window(control.Handle());
  if (w == nullptr) return;
  // As on Windows, the notification code is in the high word of WParam and the control's handle in
  // LParam. The message goes to the parent, which a native window's record keeps in Owner.
  PostMessage(w->Owner, Msg::WM_COMMAND, static_cast<uintptr_t>(Notify::BN_CLICKED) << 16,
              static_cast<intptr_t>(control.Handle()));
}

void HeadlessBackend::PostTrayMouse(TCTrayIcon& icon, uint32_t mouseMsg) {
  // The mouse message travels in LParam. While the icon is not shown its callback window is 0, so
  // the message would go to the thread queue.
  PostMessage(icon.CallbackWindow(), Msg::WM_TRAYNOTIFY, TCTrayIcon::IconId, static_cast<intptr_t>(mouseMsg));
}

std::optional<CTrayIconShown> HeadlessBackend::TrayIcon(WindowId callbackWindow) const {
  auto it = trays_.find(callbackWindow);
  if (it == trays_.end()) return std::nullopt;
  return it->second;
}

// --- Windows -------------------------------------------------------------------

WindowId HeadlessBackend::CreateApplicationWindow(CMessageTarget& target, std::u16string_view title) {
  CHeadlessWindow w;
  w.Kind = HeadlessWindowKind::Application;
  w.Target = &target;
  w.Text = std::u16string(title);
  // The application's window counts as visible from the start; form and utility windows start
  // hidden until ShowWindow is called.
  w.Visible = true;
  return Add(std::move(w), kApplicationClass);
}

WindowId HeadlessBackend::CreateFormWindow(CMessageTarget& target, TForm& form, WindowId owner) {
  CHeadlessWindow w;
  w.Kind = HeadlessWindowKind::Form;
  w.Target = &target;
  w.Form = &form;
  w.Owner = owner;
  w.Text = form.Caption();
  w.Bounds = form.BoundsRect();
  return Add(std::move(w), kFormClass);
}

WindowId HeadlessBackend::CreateUtilityWindow(CMessageTarget& target) {
  CHeadlessWindow w;
  w.Kind = HeadlessWindowKind::Utility;
  w.Target = &target;
  return Add(std::move(w), kUtilityClass);
}

WindowId HeadlessBackend::CreateNativeControl(TNativeControl& control, WindowId parent) {
  CHeadlessWindow w;
  w.Kind = HeadlessWindowKind::Native;
  w.Control = &control;
  w.Owner = parent;
  w.Text = control.Caption();
  w.Bounds = control.BoundsRect();
  w.Visible = control.Visible();
  w.Enabled = control.Enabled();
  return Add(std::move(w), u"");
}

void HeadlessBackend::UpdateNativeControl(WindowId window, TNativeControl& control) {
  if (CHeadlessWindow* w = Find(window)) {
    w->Text = control.Caption();
    w->Bounds = control.BoundsRect();
    w->Visible = control.Visible();
    w->Enabled = control.Enabled();
    ++w->Updates;
  }
}

void HeadlessBackend::DestroyWindow(WindowId window) {
  // Erasing the record first makes a second call for the same id a no-op, and makes any callback
  // during the rest of the teardown find nothing.
  if (windows_.erase(window) == 0) return;
  trays_.erase(window);
  // The ids are cleared directly rather than through Activate or ReleaseCapture, which would send
  // messages about a window that is already gone.
  if (active_ == window) active_ = 0;
  if (capture_ == window) capture_ = 0;
  Desktop().DestroyWindow(window);  // its queued messages go with it
}

void HeadlessBackend::Activate(WindowId window) {
  if (active_ == window) return;
  WindowId previous = active_;
  // Set before any message is sent, so a handler that activates the same window again returns at
  // once instead of recursing. Going from A to B, A receives WA_INACTIVE first and then B receives
  // WA_ACTIVE.
  active_ = window;
  Desktop().SetForeground(window);
  if (previous != 0 && Find(previous) != nullptr) {
    SendMessage(previous, Msg::WM_ACTIVATE, ActivateState::WA_INACTIVE, 0);
  }
  if (window != 0) SendMessage(window, Msg::WM_ACTIVATE, ActivateState::WA_ACTIVE, 0);
}

void HeadlessBackend::ShowWindow(WindowId window, ShowCommand command) {
  CHeadlessWindow* w = Find(window);
  if (w == nullptr) return;
  const bool isForm = w->Kind == HeadlessWindowKind::Form;
  // Windows tells a form or the application's window of its new size state.
  const bool sized = isForm || w->Kind == HeadlessWindowKind::Application;
  // Each case writes the record before it sends anything and leaves it alone afterwards, because a
  // handler may destroy the window and leave w dangling.
  switch (command) {
    case ShowCommand::Hide:
      w->Visible = false;
      if (active_ == window) Activate(0);
      break;
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinimized:
      w->Visible = true;
      w->Minimized = true;
      if (sized) SendMessage(window, Msg::WM_SIZE, SizeType::SIZE_MINIMIZED, 0);
      if (active_ == window) Activate(0);
      break;
    case ShowCommand::Restore:
    case ShowCommand::ShowNormal:
    case ShowCommand::Show: {
      // Read before the flag is cleared, so that SIZE_RESTORED goes out only on a real change.
      // Show keeps the minimized flag: a minimized form shown that way becomes active but stays
      // minimized and gets no WM_SIZE.
      const bool wasMinimized = w->Minimized;
      w->Visible = true;
      if (command != ShowCommand::Show) w->Minimized = false;
      if (sized && wasMinimized && !w->Minimized) SendMessage(window, Msg::WM_SIZE, SizeType::SIZE_RESTORED, 0);
      if (isForm) Activate(window);
      break;
    }
    // Leaves both the active window and the minimized flag as they were.
    case ShowCommand::ShowNoActivate:
      w->Visible = true;
      break;
  }
  // The sends above may have destroyed it.
  if (const CHeadlessWindow* now = Find(window)) Recorded(window, *now);
}

void HeadlessBackend::SetWindowText(WindowId window, std::u16string_view text) {
  if (CHeadlessWindow* w = Find(window)) {
    w->Text = std::u16string(text);
    Desktop().SetWindowText(window, text);
  }
}

void HeadlessBackend::SetWindowBounds(WindowId window, TRect bounds) {
  if (CHeadlessWindow* w = Find(window)) w->Bounds = bounds;
}

TRect HeadlessBackend::FrameMargins(TForm& form) {
  return form.BorderStyle() == TFormBorderStyle::bsNone ? TRect{} : kDialogFrame;
}

void HeadlessBackend::SetWindowRegion(WindowId window, const CRegion* region) {
  if (CHeadlessWindow* w = Find(window)) {
    // The region is copied, so the caller keeps ownership of its own; nullptr removes the current
    // one.
    w->Region = region != nullptr ? std::optional<CRegion>(*region) : std::nullopt;
  }
}

void HeadlessBackend::EnableWindow(WindowId window, bool enabled) {
  if (CHeadlessWindow* w = Find(window)) w->Enabled = enabled;
}

void HeadlessBackend::SetForegroundWindow(WindowId window) {
  CHeadlessWindow* w = Find(window);
  if (w == nullptr) return;
  // Any known window can become the desktop's foreground, but only a visible form also becomes the
  // active one. A hidden utility window that owns a pop-up menu thus comes to the foreground
  // without changing active_.
  Desktop().SetForeground(window);
  if (w->Kind == HeadlessWindowKind::Form && w->Visible) Activate(window);
}

void HeadlessBackend::Invalidate(WindowId window) {
  if (CHeadlessWindow* w = Find(window)) ++w->Invalidations;
}

void HeadlessBackend::SetCapture(WindowId window) {
  const WindowId previous = capture_;
  // Updated before the send, so a handler that asks for the capture sees the new holder. Setting
  // the same window again sends nothing.
  capture_ = window;
  if (previous != 0 && previous != window) SendMessage(previous, Msg::WM_CAPTURECHANGED, 0, static_cast<intptr_t>(window));
}

void HeadlessBackend::ReleaseCapture() {
  const WindowId previous = capture_;
  // Cleared first, so a WM_CAPTURECHANGED handler that releases the capture again finds none and
  // the calls end there.
  capture_ = 0;
  if (previous != 0) SendMessage(previous, Msg::WM_CAPTURECHANGED, 0, 0);
}

intptr_t HeadlessBackend::DefaultWindowProc(TMessage& message) {
  CHeadlessWindow* w = Find(message.Window);
  if (w == nullptr || message.Msg != Msg::WM_SYSCOMMAND) return 0;
  const uint32_t command = static_cast<uint32_t>(message.WParam);
  // Windows uses the low four bits of a system command itself, so they are masked off before
  // comparing: 0xF063 still counts as SC_CLOSE, 0xF060. SC_DRAGMOVE is compared whole.
  if (command == SysCommand::SC_DRAGMOVE || (command & 0xFFF0) == SysCommand::SC_MOVE) {
    // The move loop: the window follows the mouse until the button goes up.
    ++dragMoves_;
    ReleaseCapture();
    if (DragBy.X != 0 || DragBy.Y != 0) {
      // Both edges shift by the same amount, so the size stays. Bounds {100, 50, 300, 200} with
      // DragBy {10, -5} become {110, 45, 310, 195}.
      w->Bounds = {w->Bounds.Left + DragBy.X, w->Bounds.Top + DragBy.Y, w->Bounds.Right + DragBy.X,
                   w->Bounds.Bottom + DragBy.Y};
      // Used up before WM_MOVE is sent, so the offset applies to one drag only, even if the
      // handler starts another.
      DragBy = {};
      TRect m = w->Form != nullptr ? FrameMargins(*w->Form) : TRect{};
      // WM_MOVE carries the origin of the client area, not of the frame. With the dialog frame, a
      // window at (110, 45) reports (113, 67).
      SendMessage(message.Window, Msg::WM_MOVE, 0, MakePointParam(w->Bounds.Left + m.Left, w->Bounds.Top + m.Top));
    }
  } else if ((command & 0xFFF0) == SysCommand::SC_CLOSE) {
    SendMessage(message.Window, Msg::WM_CLOSE, 0, 0);
  }
  return 0;
}

// --- Messages ------------------------------------------------------------------

namespace {
TMessage FromQueue(const sim::SimMessage& queued) {
  TMessage message{queued.Window, queued.Msg, queued.WParam, queued.LParam};
  message.Time = queued.Time;
  message.ScreenX = queued.ScreenX;
  message.ScreenY = queued.ScreenY;
  return message;
}
}  // namespace

bool HeadlessBackend::PeekMessage(TMessage& message) {
  sim::SimMessage queued;
  // With nothing queued the caller's message is left untouched, whereas GetMessage fills it even
  // when it returns false.
  if (!Desktop().PeekMessage(process_, queued)) return false;
  message = FromQueue(queued);
  return true;
}

bool HeadlessBackend::GetMessage(TMessage& message) {
  sim::SimMessage queued;
  const bool more = Desktop().GetMessage(process_, queued);
  message = FromQueue(queued);
  return more;
}

void HeadlessBackend::DispatchMessage(TMessage& message) {
  CHeadlessWindow* w = Find(message.Window);
  // A message whose window has been destroyed in the meantime is dropped here.
  if (w == nullptr) return;
  // A native control's own messages: keys go up to its form, as a dialog would route them.
  if (w->Kind == HeadlessWindowKind::Native) {
    // A copy is readdressed to the parent, so the caller's message still names the native control.
    TMessage forwarded = message;
    forwarded.Window = w->Owner;
    if (CHeadlessWindow* parent = Find(w->Owner); parent != nullptr && parent->Target != nullptr) {
      parent->Target->Deliver(forwarded);
    }
    return;
  }
  if (w->Target != nullptr) w->Target->Deliver(message);
}

// Safe from any thread: a worker posts while the loop runs.
bool HeadlessBackend::PostMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Window 0 means the process's own thread queue, for messages that belong to no window.
  if (window == 0) return Desktop().PostThread(process_, msg, wParam, lParam);
  return Desktop().Post(window, msg, wParam, lParam);
}

// Direct on the windows' own thread; from another thread it waits for this one to take it.
intptr_t HeadlessBackend::SendMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // A send that gets no answer yields 0, which callers cannot tell from a handler that returned 0.
  return Desktop().Send(window, msg, wParam, lParam).value_or(0);
}

void HeadlessBackend::PostQuitMessage(int32_t exitCode) { Desktop().PostQuit(process_, exitCode); }

// --- Timers --------------------------------------------------------------------

uint32_t HeadlessBackend::StartTimer(uint32_t intervalMs) { return Desktop().StartTimer(process_, intervalMs); }

void HeadlessBackend::StopTimer(uint32_t id) { Desktop().StopTimer(process_, id); }

// --- Text ----------------------------------------------------------------------

// A fixed-pitch stand-in for font metrics: each character half the pixel height
// wide, lines 1.25 times the height, so layouts are predictable in tests.
TPoint HeadlessBackend::MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) {
  // Capped at the largest height a font takes, so sizes from language files
  // keep the sums below in range.
  const int32_t pixels = std::clamp(-FontHeightOf(font.Size, pixelsPerInch_), 1, 0x7FFF);
  // This and the line height round up. At 13 pixels a character is 7 wide and a line is 13 + 4 =
  // 17 high.
  const int32_t charWidth = std::max(1, (pixels + 1) / 2);
  const int32_t lineHeight = pixels + (pixels + 3) / 4;
  int32_t widest = 0;
  int32_t lines = 0;
  size_t start = 0;
  // The comparison includes the end, so empty text still measures one line of zero width, and a
  // trailing line break adds an empty last line.
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    int32_t width = static_cast<int32_t>(line.size()) * charWidth;
    // A wrapWidth of 0 or less turns wrapping off.
    if (wrapWidth > 0 && width > wrapWidth) {
      // Whole words per line.
      int32_t current = 0;
      int32_t lineCount = 1;
      size_t pos = 0;
      while (pos < line.size()) {
        size_t space = line.find(u' ', pos);
        size_t wordEnd = space == std::u16string_view::npos ? line.size() : space;
        int32_t word = static_cast<int32_t>(wordEnd - pos) * charWidth;
        // The space before a word counts only when the line already holds something. With 7-pixel
        // characters and a wrapWidth of 50, "abc defg hi" gives 21, then 21 + 7 + 28 = 56, which
        // is too wide and starts a second line at 28, then 28 + 7 + 14 = 49, which fits. The
        // result is 49 wide and two lines high.
        int32_t needed = current == 0 ? word : current + charWidth + word;
        // A word is never split: one wider than wrapWidth gets a line to itself, and the measured
        // width then exceeds wrapWidth. The test for 0 keeps such a word from leaving an empty
        // line before it.
        if (current != 0 && needed > wrapWidth) {
          ++lineCount;
          widest = std::max(widest, current);
          current = word;
        } else {
          current = needed;
        }
        // Steps over the space; after the last word this passes the end of the line and stops the
        // loop.
        pos = wordEnd + 1;
      }
      widest = std::max(widest, current);
      lines += lineCount;
    } else {
      widest = std::max(widest, width);
      ++lines;
    }
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return {widest, lines * lineHeight};
}

// --- Shell ---------------------------------------------------------------------

void HeadlessBackend::SetTrayIcon(WindowId callbackWindow, uint32_t, const CTrayIconState* state) {
  // A null state removes the icon. Icons are kept per callback window, so setting one again
  // replaces the icon and hint shown before.
  if (state == nullptr) {
    trays_.erase(callbackWindow);
    return;
  }
  trays_[callbackWindow] = CTrayIconShown{state->Icon, state->Hint};
}

TMenuItem* HeadlessBackend::TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) {
  // Recorded before the answer is looked for, so a menu that closes without a choice also shows up
  // in Popups().
  popups_.push_back({&menu, screen, owner});
  SetForegroundWindow(owner);
  if (MenuAnswers.empty()) return nullptr;
  // The answer is moved out and removed before it runs, so an answer that opens another menu takes
  // the next one in the queue.
  auto answer = std::move(MenuAnswers.front());
  MenuAnswers.pop_front();
  return answer(menu);
}

std::optional<std::u16string> HeadlessBackend::RunFileDialog(const CFileDialogRequest& request, WindowId owner) {
  fileDialogs_.push_back({request, owner});
  if (FileDialogAnswers.empty()) return std::nullopt;
  auto answer = std::move(FileDialogAnswers.front());
  FileDialogAnswers.pop_front();
  return answer(request);
}

int32_t HeadlessBackend::MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption,
                                    uint32_t flags) {
  CMessageBoxCall call{owner, std::u16string(text), std::u16string(caption), flags};
  // The list gets a copy, and the answer below works on the local one: a nested message box may
  // grow the vector and invalidate references into it.
  messageBoxes_.push_back(call);
  if (MessageBoxAnswers.empty()) {
    // The low four bits select the set of buttons; icon and other flags lie above them. MB_YESNO
    // with a question icon is 0x24, which masks to 4 and answers IDYES.
    switch (flags & 0xF) {
      case MessageBoxFlag::MB_YESNO:
      case MessageBoxFlag::MB_YESNOCANCEL:
        return MessageBoxResult::IDYES;
      case MessageBoxFlag::MB_ABORTRETRYIGNORE:
        return MessageBoxResult::IDABORT;
      case MessageBoxFlag::MB_RETRYCANCEL:
        return MessageBoxResult::IDRETRY;
      default:
        return MessageBoxResult::IDOK;
    }
  }
  auto answer = std::move(MessageBoxAnswers.front());
  MessageBoxAnswers.pop_front();
  // The answer runs while the box is up: it may post and process messages,
  // as the box's own modal loop would.
  return answer(call);
}

void HeadlessBackend::SetApplicationIcon(WindowId window, const TIcon* icon) {
  // Only the pointer is kept, so the icon must stay alive for as long as the record may be read.
  if (CHeadlessWindow* w = Find(window)) w->Icon = icon;
}

void HeadlessBackend::EnableCloseCommand(WindowId window, bool enabled) {
  if (CHeadlessWindow* w = Find(window)) w->CloseCommandEnabled = enabled;
}

}  // namespace tonvex::gui
