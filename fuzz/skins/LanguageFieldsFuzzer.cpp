// A language file's values come from language folders: the ten label fields
// and GlobalFont's on any text. Each read either fills its record within its
// limits or raises the conversion error, never anything else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gui/Exceptions.h"
#include "platform/Text.h"
#include "skins/FieldReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tonvex;
  if (size < 1) return 0;
  const int32_t page = data[0] % 7;
  const int32_t oldVersion = (data[0] >> 3) & 1;
  const std::u16string value = FromUtf16Le(std::span<const uint8_t>(data + 1, size - 1));

  ui::LabelStyle record;
  try {
    skins::ReadLabelEntry(value, page, oldVersion, record);
    if (record.text.size() > skins::kFieldChars || record.fontName.size() > skins::kFontNameChars) __builtin_trap();
    if (record.text != skins::SplitFields(value, 1)[0]) __builtin_trap();
  } catch (const gui::EConvertError&) {
  }
  try {
    (void)skins::ReadGlobalFontNumber(value);
  } catch (const gui::EConvertError&) {
  }
  if (skins::ReadGlobalFontName(value).size() > skins::kFontNameChars) __builtin_trap();
  return 0;
}
