#pragma once
// The page layout: which page-bound controls of the main window show on a page.

#include <cstdint>
#include <string_view>

#include "settings/SoundSettings.h"
#include "ui/MainFormControls.h"
#include "ui/VisualRecords.h"

namespace tonvex::ui {

// For every picture of MainFormPageLayout() and every label of
// MainFormLabelLayout(): the control shows exactly when its current record
// has a picture (a text) that is neither empty nor "(null)" and the record's
// page is 0 or `page`. Push buttons and page tabs take their Up record,
// switches the record of their state, the device-state label its active or
// inactive record. Nothing else changes.
void LayoutPage(const MainFormControls& controls, int32_t page, const CSkinRecords& skin,
                const CLanguageRecords& language, const settings::SoundSettings& settings);

// The visibility rule on its own.
bool ShowsOnPage(std::u16string_view pictureOrText, int32_t recordPage, int32_t page);

}  // namespace tonvex::ui
