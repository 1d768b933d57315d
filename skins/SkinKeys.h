#pragma once
// The keys of a skin description, section by section in the order the
// loader reads them, and what each one is: a picture of a control, a picture
// that is read but not used, or a special key of integers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tonvex::skins {

enum class SkinKeyKind {
  Picture,  // a SkinImage record of a control
  Unused,   // read as a picture entry, shown on nothing
  Special,  // integers with the strict conversion (SpecialFields of them)
};

struct SkinKey {
  std::u16string_view Section;
  std::u16string_view Key;
  SkinKeyKind Kind = SkinKeyKind::Picture;
  // The control it shows on, where the key's ending does not say it.
  std::u16string_view Control = {};
  size_t SpecialFields = 0;
};

// Every key in reading order.
std::span<const SkinKey> SkinKeys();

// The record a key fills: the key's own name, except the about window's
// logo (section About), which lives beside the main window's LogoImage.
inline constexpr std::u16string_view kAboutLogoRecord = u"About.LogoImage";
std::u16string_view RecordKeyOf(const SkinKey& key);

// The control a picture key names: a key ending in ImageUp, ImageDown,
// UpImage or DownImage names the control with that ending replaced by
// Image; other keys name the control itself unless the table says otherwise.
std::u16string ControlOf(const SkinKey& key);

// The page of a section's controls: Main 0, EQ 1, Effect 2, Mic 3,
// Virtual7ch1 4, 3D 5, About 0 (also for a section the loaders do not know).
int32_t SectionPage(std::u16string_view section);

}  // namespace tonvex::skins
