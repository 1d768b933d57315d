/*
 * Builds the language file's path, reads one key from it and turns the value into a record of
 * text, numbers and presence flags. A missing or empty field after the first leaves its member and
 * flag untouched, which lets the window tell a given 0 from no value.
 */
#include "uninstaller/LanguageText.h"

#include <algorithm>

#include "gui/Convert.h"
#include "platform/Text.h"

namespace tonvex::uninstaller {

namespace {

// One place is kept for the terminator: capacity 128 leaves at most 127 characters. The capacity
// must be at least 1, or the subtraction wraps.
std::u16string Cut(std::u16string_view text, size_t capacity) {
  return std::u16string(text.substr(0, std::min(text.size(), capacity - 1)));
}

}  // namespace

std::vector<std::u16string> SplitFields(std::u16string_view value) { return SplitAtCommas(value); }

void ParseLanguageText(LanguageText& record, const std::vector<std::u16string>& fields) {
  struct Number {
    int32_t LanguageText::*Value;
    bool LanguageText::*Present;
  };
  // Fields 1 to 8; the font name (3) is text.
  static constexpr Number kNumbers[] = {
      {&LanguageText::color, &LanguageText::hasColor},       {&LanguageText::color2, &LanguageText::hasColor2},
      {nullptr, nullptr},                                    {&LanguageText::fontSize, &LanguageText::hasFontSize},
      {&LanguageText::left, &LanguageText::hasLeft},         {&LanguageText::top, &LanguageText::hasTop},
      {&LanguageText::width, &LanguageText::hasWidth},       {&LanguageText::height, &LanguageText::hasHeight},
  };
  for (size_t index = 0; index < fields.size() && index < 9; ++index) {
    const std::u16string& field = fields[index];
    if (index == 0) {
      // The text is assigned even when empty, unlike the later fields. "Remove,255,,Arial" sets
      // text, color and fontName and leaves color2 unset.
      record.text = Cut(field, kLanguageTextChars);
      continue;
    }
    if (field.empty()) continue;
    if (index == 3) {
      record.fontName = Cut(field, kLanguageFontNameChars);
      record.hasFontName = true;
      continue;
    }
    // The table starts at field 1, so the font size, field 4, is kNumbers[3]. The null pair at [2]
    // is never used, because field 3 was handled above.
    const Number& number = kNumbers[index - 1];
    record.*number.Value = gui::StrToInt(field);
    record.*number.Present = true;
  }
}

std::u16string LanguageFilePath(const config::InstallConfig& config, std::u16string_view language) {
  std::u16string path = config.SourceFolderFullPath;
  path += config.LanguageFolderName;
  path += u"\\";
  path += language;
  if (!language.empty()) path += u"\\";
  path += kLanguageFileName;
  return path;
}

void ReadLanguageText(Profile& profile, LanguageText& record, std::u16string_view key, std::u16string_view file) {
  std::u16string value;
  config::ReadProfileString(profile, file, kLanguageSection, key, value);
  ParseLanguageText(record, SplitFields(value));
}

}  // namespace tonvex::uninstaller
