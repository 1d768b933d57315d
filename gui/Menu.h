#pragma once
// TMenuItem and TPopupMenu: a tree of items with "&" accelerators, check marks
// and click handlers; the backend shows a pop-up menu and says which item was
// chosen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Component.h"
#include "gui/Types.h"

namespace tonvex::gui {

class TMenuItem : public TComponent {
 public:
  std::u16string Caption;  // "&" marks the accelerator; "-" alone is a separator
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  bool RadioItem = false;
  TNotifyEvent OnClick;

  // Children (a submenu when not empty), owned by this item.
  size_t Count() const { return items_.size(); }
  TMenuItem& Items(size_t index) const { return *items_.at(index); }
  // Appends a new child and returns it.
  TMenuItem& Add(std::u16string caption = {});
  void Clear() { items_.clear(); }
  TMenuItem* ParentItem() const { return parent_; }
  bool IsSeparator() const { return Caption == u"-"; }

  // Runs OnClick when enabled.
  void Click();
  // A number that names the item in native menus (unique per process).
  uint32_t Command() const { return command_; }
  // Finds the item with this command among this item and its children.
  TMenuItem* FindCommand(uint32_t command);

  TMenuItem();

 private:
  std::vector<std::unique_ptr<TMenuItem>> items_;
  TMenuItem* parent_ = nullptr;
  uint32_t command_ = 0;
};

// The caption without its "&" marks: each "&" is dropped and the character
// after it copied unchanged ("&&" gives "&").
std::u16string StripHotkeys(std::u16string_view caption);

class TPopupMenu : public TComponent {
 public:
  TMenuItem& Items() { return items_; }
  const TMenuItem& Items() const { return items_; }
  TNotifyEvent OnPopup;
  // Shows the menu at a screen point and clicks the chosen item (if any).
  void Popup(int32_t x, int32_t y);

 private:
  TMenuItem items_;
};

}  // namespace tonvex::gui
