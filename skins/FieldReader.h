#pragma once
// The field readers of the skin description (SkinSetting.ini) and the
// language file (Language.ini): a value is a list of fields separated by
// commas, without quoting, each field cut to 127 characters. The panel's
// loaders and the skin checker read every value through these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/VisualRecords.h"

namespace tonvex::skins {

// Values are read into a buffer of this many characters (255 and the end mark).
inline constexpr uint32_t kValueBufferChars = 256;
// The longest field, font name and picture file name kept.
inline constexpr size_t kFieldChars = 127;
inline constexpr size_t kFileNameChars = 63;
inline constexpr size_t kFontNameChars = 63;
// Only this many fields are used; later ones are ignored.
inline constexpr size_t kPictureFields = 6;
inline constexpr size_t kLabelFields = 10;
// With OldVersion not 0, a control of a page (section page not 0) moves by this.
inline constexpr int32_t kOldVersionLeft = 392;
inline constexpr int32_t kOldVersionTop = 104;

// The first `maxFields` fields of a value, each cut to kFieldChars. An empty
// value has one empty field.
std::vector<std::u16string> SplitFields(std::u16string_view value, size_t maxFields);

// A leading decimal integer with an optional sign (blanks before it skipped);
// 0 when the text does not start with one. Values past the 32-bit range are
// held at its ends.
int32_t LeadingInt(std::u16string_view text);

// A picture entry: file name, left, top, width, height, page. Empty or
// missing fields are not given; numbers are leading integers; the page
// defaults to the section's page; the OldVersion offsets apply to a given
// left and top when the section's page is not 0. Never fails.
ui::SkinImage ReadPictureEntry(std::u16string_view value, int32_t sectionPage, int32_t oldVersion);

// The integers of a special key (EQSlider, VirtualCenter ...): exactly the
// first `count` fields, each with the strict conversion, so a missing or
// non-numeric field raises gui::EConvertError.
std::vector<int32_t> ReadSpecialFields(std::u16string_view value, size_t count);

// A label entry: text, colour Up, colour Down, font name, font size, left,
// top, width, height, page. The text is taken as it is; the integers go
// through the strict conversion (gui::EConvertError for a non-number, which
// ends the language load). `record` is filled field by field, so an error
// leaves the fields before it set.
void ReadLabelEntry(std::u16string_view value, int32_t sectionPage, int32_t oldVersion, ui::LabelStyle& record);

// GlobalFont's keys: ColorUp, ColorDown and FontSize take their first field
// (strict, -1 when empty); Font the whole value, cut to kFontNameChars.
int32_t ReadGlobalFontNumber(std::u16string_view value);
std::u16string ReadGlobalFontName(std::u16string_view value);

}  // namespace tonvex::skins
