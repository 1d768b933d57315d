/*
 * Finds the current record of each page-bound control and shows or hides the control by one rule
 * shared between pictures and labels.
 */
#include "ui/LayoutPage.h"

#include "ui/MainFormTable.h"

namespace tonvex::ui {

bool ShowsOnPage(std::u16string_view pictureOrText, int32_t recordPage, int32_t page) {
  // On page 2, a record of page 0 or 2 passes and one of page 3 does not.
  return !pictureOrText.empty() && pictureOrText != kNullText && (recordPage == 0 || recordPage == page);
}

void LayoutPage(const MainFormControls& controls, int32_t page, const CSkinRecords& skin,
                const CLanguageRecords& language, const settings::SoundSettings& settings) {
  for (const PictureLayout& entry : MainFormPageLayout()) {
    std::u16string_view key = entry.UpInLayout ? entry.Keys[0] : CurrentPictureKey(entry, settings, false);
    const SkinImage& record = skin.Get(key);
    (controls.*entry.Control)->SetVisible(ShowsOnPage(record.fileName, record.page, page));
  }
  const bool deviceActive = settings.DeviceActive != 0;
  for (const LabelLayout& entry : MainFormLabelLayout()) {
    // A label without an inactive key keeps its usual record while the device is inactive.
    std::u16string_view key = !entry.InactiveKey.empty() && !deviceActive ? entry.InactiveKey : entry.Key;
    const LabelStyle& record = language.Get(key);
    (controls.*entry.Label)->SetVisible(ShowsOnPage(record.text, record.page, page));
  }
}

}  // namespace tonvex::ui
