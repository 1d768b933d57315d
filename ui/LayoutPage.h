#pragma once
// The page layout: which page-bound controls of the main window show on a page.

#include <cstdint>

#include "gui/Form.h"
#include "ui/VisualRecords.h"
#include "ui/VisualState.h"

namespace tonvex::ui {

// For every picture of MainFormPageLayout() and every label of
// MainFormLabelLayout(): the control shows exactly when its current record
// has a picture (a text) that is neither empty nor "(null)" and the record's
// page is 0 or `page`. Push buttons and page tabs take their Up record,
// switches the record of their state, the device-state label its active or
// inactive record. Nothing else changes; controls missing on the form are
// skipped.
void LayoutPage(gui::TForm& form, int32_t page, const CSkinRecords& skin, const CLanguageRecords& language,
                const SettingReader& settings);

// The visibility rule on its own.
bool ShowsOnPage(std::u16string_view pictureOrText, int32_t recordPage, int32_t page);

}  // namespace tonvex::ui
