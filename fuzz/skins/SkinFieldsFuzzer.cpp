// A skin description's values come from skin folders: the picture entry and
// the special keys' integers on any text, with any section page and layout.
// The reader never fails on a picture entry, keeps its limits, and the
// special keys either convert or raise the conversion error.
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
  const size_t count = 1 + ((data[0] >> 4) % 3);
  const std::u16string value = FromUtf16Le(std::span<const uint8_t>(data + 1, size - 1));

  const ui::SkinImage record = skins::ReadPictureEntry(value, page, oldVersion);
  if (record.fileName.size() > skins::kFileNameChars) __builtin_trap();
  if (value.find(u',') == std::u16string::npos && (record.leftGiven || record.page != page)) __builtin_trap();
  for (const std::u16string& field : skins::SplitFields(value, skins::kPictureFields)) {
    if (field.size() > skins::kFieldChars) __builtin_trap();
  }
  try {
    if (skins::ReadSpecialFields(value, count).size() != count) __builtin_trap();
  } catch (const gui::EConvertError&) {
  }
  return 0;
}
