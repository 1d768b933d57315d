/*
 * Flips a switch by drawing its new look before storing its new state; redrawing runs the same
 * path on a throwaway copy.
 */
#include "features/ToggleSwitch.h"

#include "features/TagTable.h"
#include "features/Visuals.h"

namespace tonvex::features {

void ToggleSwitch(const PanelContext& context, ui::ControlTag tag, int32_t& field) {
  const TagEntry* entry = FindTagEntry(ui::TagValue(tag));
  if (entry == nullptr || entry->Field == nullptr) return;
  // Zero alone counts as off, so a field holding 2 goes to 0.
  const bool on = field == 0;
  gui::TImage* image = context.Controls.*entry->Image;
  if (image != nullptr) ShowPictureIfAny(context, *image, on ? entry->DownKey : entry->UpKey);
  if (entry->Label != nullptr) {
    if (gui::TLabel* label = context.Controls.*entry->Label) GiveLabelColor(context, *label, entry->ColorKey, on);
  }
  field = on ? 1 : 0;
}

void RedrawSwitch(const PanelContext& context, ui::ControlTag tag, int32_t value) {
  // To show 1 the copy starts at 0 and the toggle turns it on.
  int32_t inverse = value == 0 ? 1 : 0;
  ToggleSwitch(context, tag, inverse);
}

}  // namespace tonvex::features
