/*
 * Connects the library's core to real windows, native controls, messages, timers and painting.
 * Windows calls WindowProc, which finds the WindowRecord in the window's user data; Route then
 * hands the message to the record's target and returns the answer left in Result.
 * DefaultWindowProc paints the forms and passes what it does not handle itself to Windows.
 * windows_ owns the records, so a window's user data must be cleared before its record is freed.
 * applicationWindow_ also carries the library's timers.
 */
#include "gui/win32/Win32Backend.h"

#include <algorithm>

#include "gui/BitBtn.h"
#include "gui/CheckBox.h"
#include "gui/Form.h"
#include "gui/NativeControl.h"
#include "gui/ProgressBar.h"
#include "gui/win32/GdiFont.h"
#include "gui/win32/Win32Layer.h"

namespace tonvex::gui::win32 {

namespace {

// Window classes of the library's own windows. "TApplication" is searched
// for by name (a second instance finds the first by it).
constexpr wchar_t kApplicationClass[] = L"TApplication";
constexpr wchar_t kFormClass[] = L"TForm";
constexpr wchar_t kUtilityClass[] = L"TUtilityWindow";

// CreateFormWindow and FrameMargins both take their styles from FrameStyleOf, so the margins are
// measured for the kind of frame that is created.
struct FrameStyle {
  DWORD Style;
  DWORD ExStyle;
};

// Window styles by border style; every form clips its native children.
FrameStyle FrameStyleOf(TFormBorderStyle border) {
  constexpr DWORD kClip = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (border) {
    case TFormBorderStyle::bsNone:
      return {WS_POPUP | kClip, 0};
    case TFormBorderStyle::bsSingle:
      return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | kClip, 0};
    case TFormBorderStyle::bsSizeable:
      return {WS_OVERLAPPEDWINDOW | kClip, 0};
    case TFormBorderStyle::bsDialog:
      return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | kClip, WS_EX_DLGMODALFRAME};
    case TFormBorderStyle::bsToolWindow:
      return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | kClip, WS_EX_TOOLWINDOW};
  }
  // Reached only by a value outside the enumeration, which is treated as a form without a border.
  return {WS_POPUP | kClip, 0};
}

// timerWindow: the window the library's timers tick on; they reach the core as thread timers.
void FillMessage(TMessage& message, const MSG& msg, HWND timerWindow) {
  // Such a timer is reported with Window 0, just as a thread timer would be. One with a callback
  // (lParam not 0) keeps its window, because DispatchMessage ignores messages for window 0 and the
  // callback would not run.
  const bool timer = msg.message == WM_TIMER && msg.hwnd != nullptr && msg.hwnd == timerWindow && msg.lParam == 0;
  message.Window = timer ? 0 : reinterpret_cast<WindowId>(msg.hwnd);
  message.Msg = msg.message;
  message.WParam = msg.wParam;
  message.LParam = msg.lParam;
  message.Result = 0;
  message.Time = msg.time;
  message.ScreenX = msg.pt.x;
  message.ScreenY = msg.pt.y;
}

HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }
WindowId ToId(HWND window) { return reinterpret_cast<WindowId>(window); }

// A thread timer with a callback is no timer of the library: dispatching it
// runs its callback, as Windows does; the core never sees it.
bool RunsItself(const MSG& msg) {
  // True means the message is used up, and the caller fetches the next one.
  if (msg.message != WM_TIMER || msg.hwnd != nullptr || msg.lParam == 0) return false;
  DispatchMessageW(&msg);
  return true;
}

}  // namespace

Win32Backend::Win32Backend() : instance_(GetModuleHandleW(nullptr)) {
  // The progress bar's window class comes from the common controls library, so this has to run
  // before CreateNativeControl makes one.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  // One structure serves all three registrations; only the style and the class name change in
  // between.
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Win32Backend::WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassExW(&windowClass);
  // Forms see double-clicks; they paint everything themselves, so no background brush.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = kFormClass;
  RegisterClassExW(&windowClass);
  windowClass.style = 0;
  windowClass.lpszClassName = kUtilityClass;
  RegisterClassExW(&windowClass);

  // Sent to every top-level window when the shell (re)starts: tray icons must be added again.
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

Win32Backend::~Win32Backend() {
  // The icons go first, while their windows still exist, because the shell identifies an icon by
  // its window and id.
  for (auto& [key, tray] : trays_) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = key.first;
    data.uID = key.second;
    Shell_NotifyIconW(NIM_DELETE, &data);
  }
  trays_.clear();
  menuOwner_.Reset();
  for (auto& [window, record] : windows_) {
    // With the user data cleared, the messages sent during destruction get the default processing,
    // so no target is called and windows_ does not change under this loop.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // Destroying a form takes its native children along, so a later entry of the map may already
    // be gone.
    if (IsWindow(window)) ::DestroyWindow(window);
  }
}

// --- Windows -------------------------------------------------------------------

LRESULT CALLBACK Win32Backend::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The user data is null while a window is being created and again once DestroyWindow has cleared
  // it.
  auto* record = reinterpret_cast<WindowRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (record == nullptr || record->Owner == nullptr) return DefWindowProcW(window, msg, wParam, lParam);
  return record->Owner->Route(window, msg, wParam, lParam);
}

LRESULT Win32Backend::Route(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The test for 0 matters when the registration failed: WM_NULL is message 0 and would otherwise
  // match.
  if (taskbarCreated_ != 0 && msg == taskbarCreated_) RestoreTrayIcons();
  WindowRecord* record = Find(window);
  if (record == nullptr || record->Target == nullptr) return DefWindowProcW(window, msg, wParam, lParam);
  TMessage message;
  message.Window = ToId(window);
  message.Msg = msg;
  message.WParam = wParam;
  message.LParam = lParam;
  message.Time = static_cast<uint32_t>(GetMessageTime());
  const DWORD position = GetMessagePos();
  // The signed cast keeps positions left of or above the main screen: 0xFFF6 becomes -10 and not
  // 65526.
  message.ScreenX = static_cast<int16_t>(LOWORD(position));
  message.ScreenY = static_cast<int16_t>(HIWORD(position));
  // Handling the message may destroy the window and free its record, so the record is not touched
  // after this call.
  record->Target->Deliver(message);
  return message.Result;
}

HWND Win32Backend::MakeWindow(const wchar_t* windowClass, std::u16string_view caption, DWORD style, DWORD exStyle,
                              TRect bounds, HWND parent, HMENU id) {
  const std::wstring text = ToWide(caption);
  // For a child window the menu argument carries the control's id instead of a menu.
  return CreateWindowExW(exStyle, windowClass, text.c_str(), style, bounds.Left, bounds.Top, bounds.Width(),
                         bounds.Height(), parent, id, instance_, nullptr);
}

Win32Backend::WindowRecord& Win32Backend::Record(HWND window, CMessageTarget* target) {
  auto record = std::make_unique<WindowRecord>();
  record->Owner = this;
  record->Target = target;
  // The record lives on the heap, so the address stored in the window stays valid when the map
  // grows or moves its pointer.
  WindowRecord& result = *record;
  windows_[window] = std::move(record);
  // Messages reach the target only from here on: those of the creation itself
  // arrive before the core knows the window and get the default processing.
  if (target != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&result));
  return result;
}

Win32Backend::WindowRecord* Win32Backend::Find(HWND window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

WindowId Win32Backend::CreateApplicationWindow(CMessageTarget& target, std::u16string_view title) {
  // The application's own window: no size, never takes input, owns the forms.
  HWND window = MakeWindow(kApplicationClass, title, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                           0, TRect{0, 0, 0, 0}, nullptr, nullptr);
  if (window == nullptr) return 0;
  Record(window, &target);
  // Only the first application window is remembered; StartTimer puts its timers on it.
  if (applicationWindow_ == nullptr) applicationWindow_ = window;
  return ToId(window);
}

WindowId Win32Backend::CreateFormWindow(CMessageTarget& target, TForm& form, WindowId owner) {
  FrameStyle frame = FrameStyleOf(form.BorderStyle());
  const TRect bounds{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
  // Has an effect only for the single and sizeable borders, the two styles that include the box.
  if (!form.MinimizeBox) frame.Style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
  // None of the form styles has WS_CHILD, so the parent argument means the owner: the form stays
  // above that window and is destroyed with it.
  HWND window = MakeWindow(kFormClass, form.Caption(), frame.Style, frame.ExStyle, bounds, ToHwnd(owner), nullptr);
  if (window == nullptr) return 0;
  WindowRecord& record = Record(window, &target);
  record.Form = &form;
  // Each form has its own painter, and with it its own back buffer and caches, which are freed
  // with the record.
  record.Painter = std::make_unique<FormPainter>();
  return ToId(window);
}

WindowId Win32Backend::CreateUtilityWindow(CMessageTarget& target) {
  // A hidden top-level window rather than a message-only one: only top-level
  // windows hear the shell's restart broadcast that tray icons depend on.
  HWND window = MakeWindow(kUtilityClass, u"", WS_POPUP, WS_EX_TOOLWINDOW, TRect{0, 0, 0, 0}, nullptr, nullptr);
  if (window == nullptr) return 0;
  Record(window, &target);
  return ToId(window);
}

void Win32Backend::SetNativeFont(HWND window, WindowRecord& record, const TFont& font) {
  // WM_SETFONT makes the control redraw, so an unchanged font is not sent again.
  if (record.Font && record.FontState == font) return;
  UniqueFont made = MakeFont(RequestOf(font), win32::ScreenPixelsPerInch());
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), TRUE);
  record.Font = std::move(made);  // the old font goes only after the control let go of it
  record.FontState = font;
}

WindowId Win32Backend::CreateNativeControl(TNativeControl& control, WindowId parent) {
  const TPoint origin = control.OriginInForm();
  const TRect bounds{origin.X, origin.Y, origin.X + control.Width(), origin.Y + control.Height()};
  // Created without WS_VISIBLE: UpdateNativeControl shows the control as its last step, once font,
  // text, position and state are set.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  const wchar_t* windowClass = WC_BUTTONW;
  switch (control.Kind()) {
    case TNativeKind::Button:
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case TNativeKind::CheckBox:
      // Not an automatic check box: the core toggles Checked and the box shows it.
      style |= WS_TABSTOP | BS_CHECKBOX;
      break;
    case TNativeKind::ProgressBar:
      windowClass = PROGRESS_CLASSW;
      break;
  }
  // Every control gets a new number, by which the parent can tell the sources of WM_COMMAND apart.
  const HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextControlId_++));
  HWND window = MakeWindow(windowClass, control.Caption(), style, 0, bounds, ToHwnd(parent), id);
  if (window == nullptr) return 0;
  // Without a target the user data stays unset, and the control keeps the window procedure of its
  // system class. Its notifications still reach the parent window.
  Record(window, nullptr);
  UpdateNativeControl(ToId(window), control);
  return ToId(window);
}

// Brings the native window in line with the control's present state. It serves both creation and
// later changes, so each step has to be harmless when repeated.
void Win32Backend::UpdateNativeControl(WindowId window, TNativeControl& control) {
  HWND handle = ToHwnd(window);
  WindowRecord* record = Find(handle);
  if (record == nullptr || !IsWindow(handle)) return;

  SetNativeFont(handle, *record, control.Font());
  const std::wstring caption = ToWide(control.Caption());
  // One extra character makes room for the null that GetWindowTextW writes. For "OK" the buffer
  // holds 3, the call returns 2, and resize drops the rest.
  std::wstring current(static_cast<size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  current.resize(static_cast<size_t>(GetWindowTextW(handle, current.data(), static_cast<int>(current.size()))));
  // Setting the same text again would only cause a needless repaint.
  if (current != caption) SetWindowTextW(handle, caption.c_str());

  const TPoint origin = control.OriginInForm();
  SetWindowPos(handle, nullptr, origin.X, origin.Y, control.Width(), control.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ::EnableWindow(handle, control.Enabled());

  if (const auto* button = dynamic_cast<const TBitBtn*>(&control)) {
    // The default button shows its heavier frame; Enter itself is the core's.
    ::SendMessageW(handle, BM_SETSTYLE, button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  } else if (const auto* box = dynamic_cast<const TCheckBox*>(&control)) {
    ::SendMessageW(handle, BM_SETCHECK, box->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (const auto* bar = dynamic_cast<const TProgressBar*>(&control)) {
    // The range is sent before the position further down, because the bar cuts a position to the
    // range it has at that moment.
    LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    const LONG_PTR wanted = bar->Smooth() ? (style | PBS_SMOOTH) : (style & ~static_cast<LONG_PTR>(PBS_SMOOTH));
    if (wanted != style) SetWindowLongPtrW(handle, GWL_STYLE, wanted);
    ::SendMessageW(handle, PBM_SETRANGE32, static_cast<WPARAM>(bar->Min()), static_cast<LPARAM>(bar->Max()));
    ::SendMessageW(handle, PBM_SETPOS, static_cast<WPARAM>(bar->Position()), 0);
  }
  ::ShowWindow(handle, control.Showing() ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::DestroyWindow(WindowId window) {
  HWND handle = ToHwnd(window);
  // Removes every icon of this window while the window still exists. erase returns the next entry,
  // so the loop steps forward itself only on entries it keeps.
  for (auto it = trays_.begin(); it != trays_.end();) {
    if (it->first.first != handle) {
      ++it;
      continue;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = handle;
    data.uID = it->first.second;
    Shell_NotifyIconW(NIM_DELETE, &data);
    it = trays_.erase(it);
  }
  // From here on StartTimer falls back to thread timers.
  if (handle == applicationWindow_) applicationWindow_ = nullptr;
  // The core is done with the window: its last messages get the default processing.
  SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  if (IsWindow(handle)) ::DestroyWindow(handle);
  // Frees the record, which is possible only now that the window no longer points to it.
  windows_.erase(handle);
  // Native children went with their form.
  std::erase_if(windows_, [](const auto& entry) { return !IsWindow(entry.first); });
}

// The value goes to Windows unchanged, so the ShowCommand values must equal the SW_ constants.
void Win32Backend::ShowWindow(WindowId window, ShowCommand command) {
  ::ShowWindow(ToHwnd(window), static_cast<int>(command));
}

void Win32Backend::SetWindowText(WindowId window, std::u16string_view text) {
  const std::wstring wide = ToWide(text);
  SetWindowTextW(ToHwnd(window), wide.c_str());
}

// For a form these are the outer bounds with frame and caption; FrameMargins gives the difference
// to the client area.
void Win32Backend::SetWindowBounds(WindowId window, TRect bounds) {
  SetWindowPos(ToHwnd(window), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect Win32Backend::FrameMargins(TForm& form) {
  const FrameStyle frame = FrameStyleOf(form.BorderStyle());
  RECT rect{0, 0, 0, 0};
  // An empty client area grows to just the frame, with left and top negative. A result of {-8,
  // -31, 8, 8} becomes the margins 8, 31, 8 and 8.
  AdjustWindowRectEx(&rect, frame.Style, FALSE, frame.ExStyle);
  return TRect{-rect.left, -rect.top, rect.right, rect.bottom};
}

TRect Win32Backend::WorkArea() {
  RECT area{};
  // The work area leaves out the taskbar; if it cannot be read, the full main screen is used
  // instead.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return TRect{area.left, area.top, area.right, area.bottom};
}

void Win32Backend::SetWindowRegion(WindowId window, const CRegion* region) {
  HWND handle = ToHwnd(window);
  // No region takes the shape away and makes the window a full rectangle again.
  if (region == nullptr) {
    SetWindowRgn(handle, nullptr, TRUE);
    return;
  }
  const std::vector<uint8_t> bytes = RegionDataBytes(*region);
  // RGNDATA wants its natural alignment; the vector's bytes may not have it.
  std::vector<DWORD> aligned((bytes.size() + sizeof(DWORD) - 1) / sizeof(DWORD));
  // The buffer is rounded up to whole DWORDs: 34 bytes need (34 + 3) / 4 = 9 of them. The call
  // below still gets the true byte count.
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(aligned.data()));
  UniqueRegion shape(
      ExtCreateRegion(nullptr, static_cast<DWORD>(bytes.size()), reinterpret_cast<const RGNDATA*>(aligned.data())));
  // Data that Windows rejects leaves the window's present shape as it was.
  if (!shape) return;
  // The window owns the region once it took it.
  if (SetWindowRgn(handle, shape.Get(), TRUE) != 0) shape.Detach();
}

void Win32Backend::EnableWindow(WindowId window, bool enabled) { ::EnableWindow(ToHwnd(window), enabled); }

void Win32Backend::SetForegroundWindow(WindowId window) { ::SetForegroundWindow(ToHwnd(window)); }

// No background erase is asked for, since painting a form covers its whole client area.
void Win32Backend::Invalidate(WindowId window) { InvalidateRect(ToHwnd(window), nullptr, FALSE); }

// Sends a waiting WM_PAINT past the queue, so the painting is done before this returns.
void Win32Backend::UpdateWindow(WindowId window) { ::UpdateWindow(ToHwnd(window)); }

void Win32Backend::SetCapture(WindowId window) { ::SetCapture(ToHwnd(window)); }

void Win32Backend::ReleaseCapture() { ::ReleaseCapture(); }

TPoint Win32Backend::CursorPos() {
  POINT point{};
  GetCursorPos(&point);
  return TPoint{point.x, point.y};
}

void Win32Backend::Paint(HWND window, WindowRecord& record) {
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint run even when there is nothing to draw with: they mark the area as
  // painted, and without that Windows would go on sending WM_PAINT.
  HDC dc = BeginPaint(window, &paint);
  if (dc != nullptr && record.Form != nullptr && record.Painter) {
    record.Painter->Paint(*record.Form, window, dc, paint.rcPaint);
  }
  EndPaint(window, &paint);
}

intptr_t Win32Backend::DefaultWindowProc(TMessage& message) {
  HWND window = ToHwnd(message.Window);
  WindowRecord* record = Find(window);
  const bool isForm = record != nullptr && record->Form != nullptr;
  switch (message.Msg) {
    case WM_PAINT:
      if (isForm) {
        Paint(window, *record);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // WM_PAINT covers the whole client area from the back buffer.
      if (isForm) return 1;
      break;
    case WM_CLOSE:
      // Closing is the core's decision; the default would destroy the window under it.
      return 0;
    default:
      break;
  }
  // Calls the system's procedure directly; sending the message to the window again would come back
  // through WindowProc without end.
  return DefWindowProcW(window, message.Msg, message.WParam, message.LParam);
}

// --- Messages ------------------------------------------------------------------

bool Win32Backend::GetMessage(TMessage& message) {
  MSG msg{};
  for (;;) {
    const BOOL result = GetMessageW(&msg, nullptr, 0, 0);
    // An error is reported as WM_QUIT with a false result, so a message loop ends instead of
    // spinning.
    if (result == -1) {
      message = TMessage{};
      message.Msg = WM_QUIT;
      return false;
    }
    if (RunsItself(msg)) continue;
    FillMessage(message, msg, applicationWindow_);
    // False only for WM_QUIT here; the message is filled all the same, with the exit code in
    // WParam.
    return result != 0;
  }
}

bool Win32Backend::PeekMessage(TMessage& message) {
  MSG msg{};
  do {
    // The message is taken off the queue, so the caller must dispatch it or it is lost. WM_QUIT
    // also comes back with true and has to be recognised by Msg.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  } while (RunsItself(msg));
  FillMessage(message, msg, applicationWindow_);
  return true;
}

void Win32Backend::DispatchMessage(TMessage& message) {
  // Window 0 includes the library's timers as FillMessage reports them, so they are not dispatched
  // to a window.
  if (message.Window == 0) return;
  MSG msg{};
  msg.hwnd = ToHwnd(message.Window);
  msg.message = message.Msg;
  msg.wParam = message.WParam;
  msg.lParam = message.LParam;
  msg.time = message.Time;
  msg.pt = POINT{message.ScreenX, message.ScreenY};
  // Posts the characters of a key press as separate WM_CHAR messages, which a later GetMessage or
  // PeekMessage returns; msg itself stays unchanged.
  TranslateMessage(&msg);
  message.Result = DispatchMessageW(&msg);
}

bool Win32Backend::PostMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return PostMessageW(ToHwnd(window), msg, wParam, lParam) != 0;
}

// Unlike PostMessage this waits for the answer. For a window of the same thread the procedure is
// called directly, so the core can be entered again before this returns.
intptr_t Win32Backend::SendMessage(WindowId window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return SendMessageW(ToHwnd(window), msg, wParam, lParam);
}

void Win32Backend::PostQuitMessage(int32_t exitCode) { ::PostQuitMessage(exitCode); }

// --- Timers and time -----------------------------------------------------------

// Timers tick on the application's window rather than on the thread: the
// loops of menus, message boxes and window moves dispatch window messages but
// drop thread timers, and the library's timers go on inside those loops.
// The core sees them as thread timers either way.
uint32_t Win32Backend::StartTimer(uint32_t intervalMs) {
  if (applicationWindow_ == nullptr) return static_cast<uint32_t>(SetTimer(nullptr, 0, intervalMs, nullptr));
  // A fresh id each time, because SetTimer with an id already running on the window would replace
  // that timer.
  const UINT_PTR id = nextTimerId_++;
  return SetTimer(applicationWindow_, id, intervalMs, nullptr) != 0 ? static_cast<uint32_t>(id) : 0;
}

void Win32Backend::StopTimer(uint32_t id) {
  // A timer started before there was an application window belongs to the thread, so that one is
  // tried when the window knows no such id.
  if (applicationWindow_ == nullptr || !KillTimer(applicationWindow_, id)) KillTimer(nullptr, id);
}

// The count wraps to 0 after about 49.7 days, so times should be compared by unsigned difference.
uint32_t Win32Backend::TickCount() { return GetTickCount(); }

// --- Screen and text -----------------------------------------------------------

int32_t Win32Backend::ScreenPixelsPerInch() { return win32::ScreenPixelsPerInch(); }

TPoint Win32Backend::MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) {
  WindowDc screen(nullptr);
  // Declared after screen, so the font is out of the DC before the DC is released.
  SelectedObject selected(screen.Get(), measureFonts_.Get(font, GetDeviceCaps(screen.Get(), LOGPIXELSY)));
  std::wstring wide = ToWide(text);
  RECT box{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
  // DT_CALCRECT draws nothing and only sizes the box. Without wrapping the box widens to the
  // longest line; with it the text breaks at wrapWidth and the box grows downwards.
  UINT flags = DT_CALCRECT | DT_EXPANDTABS;
  if (wrapWidth > 0) flags |= DT_WORDBREAK;
  DrawTextW(screen.Get(), wide.data(), static_cast<int>(wide.size()), &box, flags);
  return TPoint{box.right - box.left, box.bottom - box.top};
}

}  // namespace tonvex::gui::win32
