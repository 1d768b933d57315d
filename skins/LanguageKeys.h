#pragma once
// The keys of a language file in the order the loader reads them: the
// GlobalFont section's four, then every label key with its section.

#include <span>
#include <string_view>

namespace tonvex::skins {

struct LanguageKey {
  std::u16string_view Section;
  std::u16string_view Key;
};

inline constexpr std::u16string_view kGlobalFontSection = u"GlobalFont";
inline constexpr std::u16string_view kLanguageFile = u"Language.ini";

// ColorUp, ColorDown, Font, FontSize of section GlobalFont.
std::span<const LanguageKey> GlobalFontKeys();
// Every label key (LabelMenu1 ... LabelAbout, LabelWarning).
std::span<const LanguageKey> LabelKeys();

}  // namespace tonvex::skins
