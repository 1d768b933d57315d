#include "ui/LayoutPage.h"

#include "gui/Image.h"
#include "gui/Label.h"
#include "ui/MainFormTable.h"

namespace tonvex::ui {

bool ShowsOnPage(std::u16string_view pictureOrText, int32_t recordPage, int32_t page) {
  return !pictureOrText.empty() && pictureOrText != kNullText && (recordPage == 0 || recordPage == page);
}

void LayoutPage(gui::TForm& form, int32_t page, const CSkinRecords& skin, const CLanguageRecords& language,
                const SettingReader& settings) {
  for (const PictureLayout& entry : MainFormPageLayout()) {
    auto* image = dynamic_cast<gui::TImage*>(form.FindComponent(entry.control));
    if (image == nullptr) continue;
    std::u16string_view key = entry.upInLayout ? entry.keys[0] : CurrentPictureKey(entry, settings, false);
    const SkinImage& record = skin.Get(key);
    image->SetVisible(ShowsOnPage(record.fileName, record.page, page));
  }
  const bool deviceActive = settings(Setting::DeviceActive) != 0;
  for (const LabelLayout& entry : MainFormLabelLayout()) {
    auto* label = dynamic_cast<gui::TLabel*>(form.FindComponent(entry.label));
    if (label == nullptr) continue;
    std::u16string_view key = !entry.inactiveKey.empty() && !deviceActive ? entry.inactiveKey : entry.key;
    const LabelStyle& record = language.Get(key);
    label->SetVisible(ShowsOnPage(record.text, record.page, page));
  }
}

}  // namespace tonvex::ui
