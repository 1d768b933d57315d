#pragma once
// TImageList: icons by index, for the tray icon.

#include <deque>

#include "gui/Component.h"
#include "gui/Icon.h"

namespace tonvex::gui {

class TImageList : public TComponent {
 public:
  int32_t Width = 16;
  int32_t Height = 16;
  // Appends a copy and returns its index.
  int32_t AddIcon(const TIcon& icon);
  int32_t Count() const { return static_cast<int32_t>(icons_.size()); }
  // nullptr for an index outside the list.
  const TIcon* Icon(int32_t index) const;
  void Clear() { icons_.clear(); }

 private:
  // A deque: the icons stay where they are when more are added, since the
  // tray icon hands the backend the address of the one it shows.
  std::deque<TIcon> icons_;
};

}  // namespace tonvex::gui
