/*
 * Redraws every pictured tab from the shared table on each call, so the earlier selection needs no
 * record.
 */
#include "features/ShowPageTab.h"

#include "features/TagTable.h"
#include "features/Visuals.h"

namespace tonvex::features {

void ShowPageTab(const PanelContext& context, int32_t tab) {
  for (const PageTab& entry : PageTabs()) {
    // A tab without a picture member must be skipped before the member pointer is applied.
    if (entry.Image == nullptr) continue;
    const bool selected = entry.Tab == tab;
    if (gui::TImage* image = context.Controls.*entry.Image) {
      ShowPicture(context, *image, selected ? entry.DownKey : entry.UpKey);
    }
    if (gui::TLabel* label = context.Controls.*entry.Label) GiveLabelColor(context, *label, kPageLabelColors, selected);
  }
}

}  // namespace tonvex::features
