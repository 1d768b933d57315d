/*
 * Takes profile text to numbers in three steps that callers chain: read a key, split its value,
 * convert each field.
 */
#include "profiles/ProfileValues.h"

#include "gui/Convert.h"
#include "platform/Text.h"

namespace tonvex::profiles {

std::u16string ReadProfileValue(Profile& profile, std::u16string_view path, std::u16string_view section,
                                std::u16string_view key) {
  return profile.GetString(path, section, key, u"", kProfileValueChars);
}

std::vector<std::u16string> ProfileFields(std::u16string_view value, size_t count) {
  std::vector<std::u16string> fields = SplitAtCommas(value, count, kProfileFieldChars);
  // Pads a short list, so callers may index up to count - 1: "12" with count 2 gives "12" and "".
  fields.resize(count);
  return fields;
}

int32_t ProfileInteger(std::u16string_view text) { return gui::StrToInt(text); }

}  // namespace tonvex::profiles
