#pragma once
// The per-user choice of skin and language: DefaultLanguage in section
// Language and DefaultSkin in section Skin of %APPDATA%\<folder>\AudioConfig.cfg.
// Both are read and written only when that file exists (the installer makes it).

#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace tonvex::skins {

// Skin and language names hold at most this many characters.
inline constexpr size_t kNameChars = 127;

// %APPDATA% + "\" + userDataFolder + "\AudioConfig.cfg".
std::u16string UserSettingsPath(Environment& environment, std::u16string_view userDataFolder);

// LanguageName := DefaultLanguage and SkinName := DefaultSkin, each cut to
// kNameChars, when the file exists; otherwise both are left as they are.
void ReadUserDefaults(Platform& platform, std::u16string_view path, std::u16string& languageName,
                      std::u16string& skinName);
// Writes both names back, only when the file exists.
void SaveUserDefaults(Platform& platform, std::u16string_view path, std::u16string_view languageName,
                      std::u16string_view skinName);

}  // namespace tonvex::skins
