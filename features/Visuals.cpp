/*
 * Looks up a skin or language record by its key and applies its picture or colour to one control,
 * with no state of its own.
 */
#include "features/Visuals.h"

#include "ui/ApplySkinImage.h"

namespace tonvex::features {

void ShowPicture(const PanelContext& context, gui::TImage& image, std::u16string_view key) {
  ui::ApplySkinImage(context.Skin.Get(key), image, context.SkinLocation);
}

void ShowPictureIfAny(const PanelContext& context, gui::TImage& image, std::u16string_view key) {
  const ui::SkinImage& record = context.Skin.Get(key);
  // The file name decides, so the picture already on the control survives an empty record.
  if (!record.fileName.empty()) ui::ApplySkinImage(record, image, context.SkinLocation);
}

void GiveLabelColor(const PanelContext& context, gui::TLabel& label, std::u16string_view key, bool selected) {
  const ui::LabelStyle& record = context.Language.Get(key);
  const ui::GlobalFont& defaults = context.Language.Font;
  if (selected) {
    // The record's own flag is asked first; a default of -1 means the language gives none, and the
    // label is not touched.
    if (record.colorDownGiven) {
      label.SetFontColor(record.colorDown);
    } else if (defaults.ColorDown != -1) {
      label.SetFontColor(defaults.ColorDown);
    }
  } else {
    if (record.colorUpGiven) {
      label.SetFontColor(record.colorUp);
    } else if (defaults.ColorUp != -1) {
      label.SetFontColor(defaults.ColorUp);
    }
  }
}

}  // namespace tonvex::features
