#pragma once
// TCTrayIcon: the notification-area icon. Its icon comes from an image list;
// a double-click restores the application, a right-button release shows the
// pop-up menu, and with MinimizeToTray a minimized application hides its
// window so only the icon remains.

#include <string>

#include "gui/Component.h"
#include "gui/Messages.h"
#include "gui/Types.h"

namespace tonvex::gui {

class TImageList;
class TPopupMenu;

class TCTrayIcon : public TComponent, public CMessageTarget {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const std::u16string& Hint() const { return hint_; }
  void SetHint(std::u16string value);
  TImageList* Icons() const { return icons_; }
  void SetIcons(TImageList* list);
  int32_t IconIndex() const { return iconIndex_; }
  void SetIconIndex(int32_t value);

  bool MinimizeToTray = false;
  TPopupMenu* PopupMenu = nullptr;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseUp;

  // Hides the application (its window and forms) leaving the icon; Restore
  // shows it again and brings the main form to the front.
  void Minimize();
  void Restore();

  // The utility window that receives the icon's callback messages
  // (WM_TRAYNOTIFY, LParam = the mouse message); 0 while not shown.
  WindowId CallbackWindow() const { return window_; }
  // The number naming the icon towards the backend.
  static constexpr uint32_t IconId = 1;

  void Deliver(TMessage& message) noexcept override;
  ~TCTrayIcon() override;

 protected:
  void Loaded() override;

 private:
  void Refresh();
  bool visible_ = false;
  std::u16string hint_;
  TImageList* icons_ = nullptr;
  int32_t iconIndex_ = 0;
  WindowId window_ = 0;
};

}  // namespace tonvex::gui
