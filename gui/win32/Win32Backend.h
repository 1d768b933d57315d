#pragma once
// The window library on Windows: forms are real windows, windowless controls
// are drawn by their form into a back buffer, the uninstaller's bar and
// buttons are native controls, and the shell's tray, menus and dialogs are
// the system's own.

#include "gui/win32/Win32Layer.h"

#include <map>
#include <memory>

#include "gui/Backend.h"
#include "gui/Font.h"
#include "gui/win32/FormPainter.h"
#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32 {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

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
  TRect WorkArea() override;
  void SetWindowRegion(WindowId window, const CRegion* region) override;
  void EnableWindow(WindowId window, bool enabled) override;
  void SetForegroundWindow(WindowId window) override;
  void Invalidate(WindowId window) override;
  void UpdateWindow(WindowId window) override;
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
  uint32_t TickCount() override;

  int32_t ScreenPixelsPerInch() override;
  TPoint MeasureText(const TFont& font, std::u16string_view text, int32_t wrapWidth) override;

  void SetTrayIcon(WindowId callbackWindow, uint32_t id, const CTrayIconState* state) override;
  TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) override;
  std::optional<std::u16string> RunFileDialog(const CFileDialogRequest& request, WindowId owner) override;
  int32_t MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption, uint32_t flags) override;
  void SetApplicationIcon(WindowId window, const TIcon* icon) override;
  void EnableCloseCommand(WindowId window, bool enabled) override;

 private:
  // What the backend keeps per window it made.
  struct WindowRecord {
    Win32Backend* Owner = nullptr;
    CMessageTarget* Target = nullptr;  // nullptr for native controls
    TForm* Form = nullptr;             // forms only: what WM_PAINT draws
    std::unique_ptr<FormPainter> Painter;
    UniqueFont Font;                   // native controls: the font they were given
    TFont FontState;                   // ... and what it was made from
    UniqueIcon BigIcon, SmallIcon;     // set with SetApplicationIcon
  };
  // A tray icon and the icon handle it shows (kept alive while it shows).
  struct TrayRecord {
    std::u16string Hint;
    UniqueIcon Icon;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Route(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND MakeWindow(const wchar_t* windowClass, std::u16string_view caption, DWORD style, DWORD exStyle, TRect bounds,
                  HWND parent, HMENU id);
  WindowRecord& Record(HWND window, CMessageTarget* target);
  void SetNativeFont(HWND window, WindowRecord& record, const TFont& font);
  WindowRecord* Find(HWND window);
  void Paint(HWND window, WindowRecord& record);
  HWND MenuOwner(WindowId owner);
  void ShowTrayIcon(HWND window, uint32_t id, TrayRecord& tray, bool add);
  void RestoreTrayIcons();

  HINSTANCE instance_;
  std::map<HWND, std::unique_ptr<WindowRecord>> windows_;
  std::map<std::pair<HWND, uint32_t>, TrayRecord> trays_;
  UniqueWindow menuOwner_;
  FontCache measureFonts_;
  HWND applicationWindow_ = nullptr;  // also carries the timers
  UINT_PTR nextTimerId_ = 1;
  UINT taskbarCreated_ = 0;
  UINT nextControlId_ = 100;
};

}  // namespace tonvex::gui::win32
