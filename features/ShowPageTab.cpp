#include "features/ShowPageTab.h"

#include "features/TagTable.h"
#include "features/Visuals.h"

namespace tonvex::features {

void ShowPageTab(const PanelContext& context, int32_t tab) {
  for (const PageTab& entry : PageTabs()) {
    if (entry.image == nullptr) continue;
    const bool selected = entry.tab == tab;
    if (gui::TImage* image = context.controls.*entry.image) {
      ShowPicture(context, *image, selected ? entry.downKey : entry.upKey);
    }
    if (gui::TLabel* label = context.controls.*entry.label) GiveLabelColor(context, *label, kPageLabelColors, selected);
  }
}

}  // namespace tonvex::features
