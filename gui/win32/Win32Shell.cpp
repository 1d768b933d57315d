// The shell's parts of the backend: tray icons, pop-up menus, file dialogs,
// message boxes and window icons.

#include <algorithm>
#include <vector>

#include "gui/Dialogs.h"
#include "gui/Icon.h"
#include "gui/Menu.h"
#include "gui/win32/IconHandle.h"
#include "gui/win32/Win32Layer.h"
#include "gui/win32/Win32Backend.h"

namespace tonvex::gui::win32 {

namespace {

// Turns the library's menus, file requests, tray states and icons into the structures the system
// takes, and its answers back into library values. Text goes through ToWide into local strings
// that outlive the call reading them. Lasting state is small: trays_ keeps hint and icon per
// window and id so that RestoreTrayIcons can add them again, each window's record owns its icons,
// and menuOwner_ is made once and reused. Native menus and dialog buffers last for a single call.
HWND ToHwnd(WindowId window) { return reinterpret_cast<HWND>(window); }

// Room for a chosen path in the file dialogs (long paths included).
constexpr size_t kFileNameCapacity = 32768;

// Builds the native menu of an item's children; submenus are owned by their parent menu.
HMENU BuildMenu(const TMenuItem& parent) {
  // The caller owns the returned menu; destroying it destroys its submenus too. The function calls
  // itself for each visible item that has children.
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  // Counts added items, not list places: with the second of three items hidden, the others land at
  // 0 and 1.
  UINT position = 0;
  for (size_t i = 0; i < parent.Count(); ++i) {
    const TMenuItem& item = parent.Items(i);
    if (!item.Visible) continue;
    std::wstring caption = ToWide(item.Caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    if (item.IsSeparator()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID;
      info.fType = item.RadioItem ? MFT_RADIOCHECK : 0;
      info.dwTypeData = caption.data();
      info.fState = (item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_GRAYED);
      // The id is the link back to the item: the menu call returns it and FindCommand looks it up.
      // An id of 0 would read as no choice.
      info.wID = item.Command();
      if (item.Count() > 0) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = BuildMenu(item);
      }
    }
    InsertMenuItemW(menu, position++, TRUE, &info);
  }
  return menu;
}

// "Text files|*.txt|All|*.*" as the dialog wants it: NUL-separated, two NULs at the end.
std::wstring DialogFilter(std::u16string_view filter) {
  std::wstring result = ToWide(filter);
  std::replace(result.begin(), result.end(), L'|', L'\0');
  result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

}  // namespace

// --- Tray icons ----------------------------------------------------------------

void Win32Backend::ShowTrayIcon(HWND window, uint32_t id, TrayRecord& tray, bool add) {
  // Sends the whole kept state each time, so the same data serves for a modify and for the add
  // that follows if it fails.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = Msg::WM_TRAYNOTIFY;
  if (tray.Icon) {
    data.uFlags |= NIF_ICON;
    data.hIcon = tray.Icon.Get();
  }
  // One place is held back for the end: copy writes no NUL, so the zeroed structure supplies it.
  // With room for 128 characters, at most 127 are copied.
  const std::wstring hint = ToWide(tray.Hint).substr(0, std::size(data.szTip) - 1);
  hint.copy(data.szTip, std::size(data.szTip) - 1);
  // A modify fails when the shell lost the icon (it restarted): add it again.
  if (add || !Shell_NotifyIconW(NIM_MODIFY, &data)) Shell_NotifyIconW(NIM_ADD, &data);
}

void Win32Backend::SetTrayIcon(WindowId callbackWindow, uint32_t id, const CTrayIconState* state) {
  HWND window = ToHwnd(callbackWindow);
  const auto key = std::make_pair(window, id);
  auto it = trays_.find(key);
  if (state == nullptr) {
    // Removing an icon that was never set does nothing.
    if (it == trays_.end()) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    Shell_NotifyIconW(NIM_DELETE, &data);
    trays_.erase(it);
    return;
  }
  // Must be read before the next line, where operator[] inserts a missing key and would make a new
  // icon look known.
  const bool add = it == trays_.end();
  TrayRecord& tray = trays_[key];
  // The shown icon stays alive until the shell has the new one.
  UniqueIcon previous = std::move(tray.Icon);
  tray.Hint = state->Hint;
  if (state->Icon != nullptr) tray.Icon = MakeIcon(*state->Icon, GetSystemMetrics(SM_CXSMICON));
  ShowTrayIcon(window, id, tray, add);
}

void Win32Backend::RestoreTrayIcons() {
  for (auto& [key, tray] : trays_) ShowTrayIcon(key.first, key.second, tray, true);
}

// --- Pop-up menus --------------------------------------------------------------

HWND Win32Backend::MenuOwner(WindowId owner) {
  // Without an owner the menu gets an invisible window of the backend's own, made on first use,
  // since a menu needs a window to track for.
  if (owner != 0) return ToHwnd(owner);
  if (!menuOwner_) {
    menuOwner_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, L"TUtilityWindow", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     instance_, nullptr));
  }
  return menuOwner_.Get();
}

TMenuItem* Win32Backend::TrackPopupMenu(TPopupMenu& menu, TPoint screen, WindowId owner) {
  // Frees the native menu on every return. The result is unaffected, as it points into the
  // library's menu.
  UniqueMenu native(BuildMenu(menu.Items()));
  if (!native) return nullptr;
  HWND window = MenuOwner(owner);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  ::SetForegroundWindow(window);
  // TPM_RETURNCMD makes the call block and return the chosen id, and TPM_NONOTIFY keeps the choice
  // from also reaching the owner as a message. Zero means dismissed or failed.
  const UINT command = static_cast<UINT>(::TrackPopupMenu(native.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                         screen.X, screen.Y, 0, window, nullptr));
  // Lets the owner's queue move on, so the next menu opens on the first click.
  PostMessageW(window, WM_NULL, 0, 0);
  if (command == 0) return nullptr;
  return menu.Items().FindCommand(command);
}

// --- Dialogs -------------------------------------------------------------------

std::optional<std::u16string> Win32Backend::RunFileDialog(const CFileDialogRequest& request, WindowId owner) {
  const std::wstring filter = DialogFilter(request.Filter);
  const std::wstring title = ToWide(request.Title);
  const std::wstring initialDir = ToWide(request.InitialDir);
  const std::wstring defaultExt = ToWide(request.DefaultExt);
  // One buffer serves both ways: it carries the proposed name in and the chosen path out. The
  // proposal is cut to 32767 characters so that a NUL always follows it.
  std::vector<wchar_t> fileName(kFileNameCapacity, L'\0');
  const std::wstring proposed = ToWide(request.FileName).substr(0, kFileNameCapacity - 1);
  std::copy(proposed.begin(), proposed.end(), fileName.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = ToHwnd(owner);
  dialog.lpstrFilter = request.Filter.empty() ? nullptr : filter.c_str();
  // The dialog counts filters from 1, and 0 would select a custom filter, so 0 and negative values
  // become 1.
  dialog.nFilterIndex = static_cast<DWORD>(std::max(request.FilterIndex, 1));
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = static_cast<DWORD>(fileName.size());
  dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  // The process's current folder stays as it is: every path of the system is absolute.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (request.FileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (request.OverwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;

  const BOOL chosen = request.Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // Cancelling and a dialog error both return zero, so the caller gets nullopt for either.
  if (!chosen) return std::nullopt;
  return FromWideBuffer(fileName.data(), fileName.size());
}

int32_t Win32Backend::MessageBox(WindowId owner, std::u16string_view text, std::u16string_view caption,
                                 uint32_t flags) {
  // A view need not end in a NUL, which the system call relies on; these copies do.
  const std::wstring wideText = ToWide(text);
  const std::wstring wideCaption = ToWide(caption);
  return MessageBoxW(ToHwnd(owner), wideText.c_str(), wideCaption.c_str(), flags);
}

void Win32Backend::SetApplicationIcon(WindowId window, const TIcon* icon) {
  HWND handle = ToHwnd(window);
  WindowRecord* record = Find(handle);
  if (record == nullptr) return;
  // A null icon leaves both handles empty, and sending those takes the window's icons away.
  UniqueIcon big, small;
  if (icon != nullptr) {
    big = MakeIcon(*icon, GetSystemMetrics(SM_CXICON));
    small = MakeIcon(*icon, GetSystemMetrics(SM_CXSMICON));
  }
  ::SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  ::SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  // WM_SETICON does not take ownership, so the record must hold the handles. Replacing the old
  // ones only now keeps them alive until the window has stopped using them.
  record->BigIcon = std::move(big);
  record->SmallIcon = std::move(small);
}

void Win32Backend::EnableCloseCommand(WindowId window, bool enabled) {
  // FALSE asks for the window's own copy of the system menu, so the change touches no other
  // window; TRUE would reset it. A window without a system menu gives null.
  HMENU menu = GetSystemMenu(ToHwnd(window), FALSE);
  if (menu != nullptr) EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace tonvex::gui::win32
