/*
 * Stores icons in insertion order; an index from AddIcon keeps naming the same icon until Clear.
 */
#include "gui/ImageList.h"

namespace tonvex::gui {

int32_t TImageList::AddIcon(const TIcon& icon) {
  icons_.push_back(icon);
  return static_cast<int32_t>(icons_.size()) - 1;
}

const TIcon* TImageList::Icon(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &icons_[static_cast<size_t>(index)];
}

}  // namespace tonvex::gui
