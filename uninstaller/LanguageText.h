#pragma once
// The uninstaller's texts from the chosen language's Language.ini (section
// "Uninstall"): each value is a comma-separated list of fields, text first,
// then colour, second colour, font name, font size and bounds; empty fields
// leave their part unset.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/InstallConfig.h"
#include "platform/Profile.h"

namespace tonvex::uninstaller {

inline constexpr std::u16string_view kLanguageSection = u"Uninstall";
inline constexpr std::u16string_view kLanguageFileName = u"Language.ini";
// The capacities of the record's texts, terminator included: longer values are cut.
inline constexpr size_t kLanguageTextChars = 128;
inline constexpr size_t kLanguageFontNameChars = 64;

struct LanguageText {
  std::u16string text;
  int32_t color = 0;
  int32_t color2 = 0;
  std::u16string fontName;
  int32_t fontSize = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Set when the value held the field.
  bool hasColor = false;
  bool hasColor2 = false;
  bool hasFontName = false;
  bool hasFontSize = false;
  bool hasLeft = false;
  bool hasTop = false;
  bool hasWidth = false;
  bool hasHeight = false;
};

// The six records, in the order the window keeps them.
enum class TextSlot { UninstallButton, CancelButton, Label1, Label2, Title, RestartMessage };
inline constexpr size_t kTextSlots = 6;
// The key of each slot in the language file.
inline constexpr std::u16string_view kTextKeys[kTextSlots] = {u"LabelUninstallBtn", u"LabelCancelBtn", u"Label1",
                                                              u"Label2",            u"LabelTitle",     u"LabelWarning1"};

// Splits at every comma; "" gives one empty field, "a," gives "a" and "".
std::vector<std::u16string> SplitFields(std::u16string_view value);
// Numbers go through StrToInt, whose conversion error escapes.
void ParseLanguageText(LanguageText& record, const std::vector<std::u16string>& fields);

// SourceFolderFullPath + LanguageFolderName + "\" + language + "\Language.ini";
// with the empty language, Language.ini directly inside the language folder.
std::u16string LanguageFilePath(const config::InstallConfig& config, std::u16string_view language);
void ReadLanguageText(Profile& profile, LanguageText& record, std::u16string_view key, std::u16string_view file);

}  // namespace tonvex::uninstaller
