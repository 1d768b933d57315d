/*
 * Builds a menu tree whose items carry numeric commands, and runs the handler of the item chosen
 * from a pop-up. Popup lets OnPopup run, has the backend track the menu, then passes the result to
 * Click.
 */
#include "gui/Menu.h"

#include <atomic>

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Form.h"

namespace tonvex::gui {

namespace {
// Native menus name items by a 16-bit command; start above the dialog ids.
std::atomic<uint32_t> nextCommand{100};
}  // namespace

TMenuItem::TMenuItem() {
  command_ = nextCommand.fetch_add(1);
  // Brings large counter values back into 16 bits: 65536 becomes 100 + 256 = 356, and the highest
  // possible result is 65379.
  if (command_ > 0xFFFF) command_ = 100 + command_ % 0xFF00;
}

TMenuItem& TMenuItem::Add(std::u16string caption) {
  auto item = std::make_unique<TMenuItem>();
  item->Caption = std::move(caption);
  item->parent_ = this;
  items_.push_back(std::move(item));
  // The item lives on the heap, so this reference survives later additions, but not Clear.
  return *items_.back();
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(*this);
}

TMenuItem* TMenuItem::FindCommand(uint32_t command) {
  if (command_ == command) return this;
  for (auto& item : items_) {
    if (TMenuItem* found = item->FindCommand(command)) return found;
  }
  return nullptr;
}

std::u16string StripHotkeys(std::u16string_view caption) {
  std::u16string out;
  out.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // A trailing "&" has no character after it and is dropped.
      if (i + 1 >= caption.size()) break;
      ++i;
    }
    out.push_back(caption[i]);
  }
  return out;
}

void TPopupMenu::Popup(int32_t x, int32_t y) {
  // Runs before the menu is shown, so the handler can still update the items.
  if (OnPopup) OnPopup(*this);
  TApplication& app = Application();
  WindowId owner = app.MainForm() != nullptr && app.MainForm()->HandleAllocated() ? app.MainForm()->Handle()
                                                                                 : app.Handle();
  if (TMenuItem* chosen = app.GetBackend().TrackPopupMenu(*this, {x, y}, owner)) chosen->Click();
}

}  // namespace tonvex::gui
