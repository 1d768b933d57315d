/*
 * Resets the language records, then fills them by walking the key tables and passing each value to
 * the field readers.
 */
#include "skins/LoadLanguage.h"

#include "skins/FieldReader.h"
#include "skins/LanguageKeys.h"
#include "skins/SkinKeys.h"

namespace tonvex::skins {

void LoadLanguage(Profile& profile, std::u16string_view path, int32_t oldVersion, ui::CLanguageRecords& records) {
  records.Labels.clear();
  records.Font = {};
  auto read = [&](const LanguageKey& key) {
    return profile.GetString(path, key.Section, key.Key, u"", kValueBufferChars);
  };
  const std::span<const LanguageKey> font = GlobalFontKeys();
  records.Font.ColorUp = ReadGlobalFontNumber(read(font[0]));
  records.Font.ColorDown = ReadGlobalFontNumber(read(font[1]));
  records.Font.Font = ReadGlobalFontName(read(font[2]));
  records.Font.FontSize = ReadGlobalFontNumber(read(font[3]));
  for (const LanguageKey& key : LabelKeys()) {
    // The record is created before its value is parsed, so a failing label is still in the map,
    // with the fields read up to the error.
    ui::LabelStyle& record = records.Labels[std::u16string(key.Key)];
    ReadLabelEntry(read(key), SectionPage(key.Section), oldVersion, record);
  }
}

}  // namespace tonvex::skins
