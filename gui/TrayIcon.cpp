/*
 * Shows an icon in the tray and turns its mouse messages into events. Loaded creates the utility
 * window that ties the two together: Refresh sends the icon's state under that window, and Deliver
 * receives the window's messages. Setters called before Loaded just store their values, since
 * Refresh returns while the window is 0.
 */
#include "gui/TrayIcon.h"

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Form.h"
#include "gui/ImageList.h"
#include "gui/Menu.h"

namespace tonvex::gui {

void TCTrayIcon::Loaded() {
  TApplication& app = Application();
  app.AddTrayIcon(*this);
  // The window must exist before Refresh, which needs its handle to show the icon.
  window_ = app.GetBackend().CreateUtilityWindow(*this);
  Refresh();
}

void TCTrayIcon::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  Refresh();
}

void TCTrayIcon::SetHint(std::u16string value) {
  hint_ = std::move(value);
  Refresh();
}

void TCTrayIcon::SetIcons(TImageList* list) {
  icons_ = list;
  Refresh();
}

void TCTrayIcon::SetIconIndex(int32_t value) {
  iconIndex_ = value;
  Refresh();
}

void TCTrayIcon::Refresh() {
  if (Owner() == nullptr || window_ == 0) return;
  Backend& backend = Application().GetBackend();
  if (!visible_) {
    // A null state takes the icon out of the tray; the window stays for the next show.
    backend.SetTrayIcon(window_, IconId, nullptr);
    return;
  }
  CTrayIconState state;
  state.Icon = icons_ != nullptr ? icons_->Icon(iconIndex_) : nullptr;
  state.Hint = hint_;
  backend.SetTrayIcon(window_, IconId, &state);
}

void TCTrayIcon::Minimize() {
  TApplication& app = Application();
  app.Minimize();
  app.ShowApplicationWindow(false);
}

void TCTrayIcon::Restore() {
  TApplication& app = Application();
  // Undoes Minimize in reverse order: the application window is shown again before it is restored.
  app.ShowApplicationWindow(true);
  app.Restore();
  if (TForm* main = app.MainForm(); main != nullptr && main->HandleAllocated()) {
    app.GetBackend().SetForegroundWindow(main->Handle());
  }
}

void TCTrayIcon::Deliver(TMessage& message) noexcept {
  if (Owner() == nullptr) return;
  TApplication& app = Application();
  // Deliver is noexcept, so an exception leaving an event handler would end the program; it goes
  // to the application instead.
  try {
    if (message.Msg != Msg::WM_TRAYNOTIFY) {
      message.Result = app.GetBackend().DefaultWindowProc(message);
      return;
    }
    switch (static_cast<uint32_t>(message.LParam)) {
      case Msg::WM_LBUTTONDBLCLK:
        Restore();
        if (OnDblClick) OnDblClick(*this);
        break;
      case Msg::WM_LBUTTONUP:
        if (OnClick) OnClick(*this);
        break;
      case Msg::WM_RBUTTONUP: {
        // Read once, so the handler and the menu get the same position even if the mouse moves
        // meanwhile.
        TPoint cursor = app.GetBackend().CursorPos();
        if (OnMouseUp) OnMouseUp(*this, TMouseButton::mbRight, 0, cursor.X, cursor.Y);
        if (PopupMenu != nullptr) PopupMenu->Popup(cursor.X, cursor.Y);
        break;
      }
      default:
        break;
    }
  } catch (...) {
    app.HandleException(std::current_exception());
  }
}

TCTrayIcon::~TCTrayIcon() {
  if (Owner() == nullptr) return;
  TApplication& app = Application();
  if (window_ != 0) {
    // The icon is removed while the window it is registered under still exists. A hidden icon was
    // already taken out by Refresh.
    if (visible_) app.GetBackend().SetTrayIcon(window_, IconId, nullptr);
    app.GetBackend().DestroyWindow(window_);
  }
  app.RemoveTrayIcon(*this);
}

}  // namespace tonvex::gui
