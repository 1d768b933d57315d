#include "features/Visuals.h"

#include "ui/ApplySkinImage.h"

namespace tonvex::features {

void ShowPicture(const PanelContext& context, gui::TImage& image, std::u16string_view key) {
  ui::ApplySkinImage(context.skin.Get(key), image, context.skinLocation);
}

void ShowPictureIfAny(const PanelContext& context, gui::TImage& image, std::u16string_view key) {
  const ui::SkinImage& record = context.skin.Get(key);
  if (!record.fileName.empty()) ui::ApplySkinImage(record, image, context.skinLocation);
}

void GiveLabelColor(const PanelContext& context, gui::TLabel& label, std::u16string_view key, bool selected) {
  const ui::LabelStyle& record = context.language.Get(key);
  const ui::GlobalFont& defaults = context.language.Font;
  if (selected) {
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
