#pragma once
// TListBox: a list of texts. The panel keeps its list boxes hidden and uses
// them as string lists, so this one holds its items and is never drawn.

#include <string>
#include <vector>

#include "gui/Control.h"

namespace tonvex::gui {

class TListBox : public TControl {
 public:
  std::vector<std::u16string> Items;
};

}  // namespace tonvex::gui
