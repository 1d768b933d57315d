#pragma once
// LoadLanguage: the current language's Language.ini into GlobalFont and the
// label records.

#include <string_view>

#include "platform/Profile.h"
#include "ui/VisualRecords.h"

namespace tonvex::skins {

// Clears every record (GlobalFont to all "none"), reads GlobalFont, then
// every key of LabelKeys() in order: its record takes the section's page,
// then the ten fields (the OldVersion offsets for a page's labels when
// `oldVersion` is not 0). A field that is not an integer raises
// gui::EConvertError and ends the load: the records read before it keep
// their values, the later ones stay cleared.
void LoadLanguage(Profile& profile, std::u16string_view path, int32_t oldVersion, ui::CLanguageRecords& records);

}  // namespace tonvex::skins
