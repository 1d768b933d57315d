#pragma once
// How a settings profile's values are read: each through the private-profile
// reader into 256 characters, comma lists split into their fields, and every
// number through the strict integer conversion, whose error names the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"

namespace tonvex::profiles {

// The reader's room for one value, terminator included.
inline constexpr uint32_t kProfileValueChars = 256;
// The longest field a comma list gives.
inline constexpr size_t kProfileFieldChars = 127;

// The value of a key, the empty text when the file, the section or the key is missing.
std::u16string ReadProfileValue(Profile& profile, std::u16string_view path, std::u16string_view section,
                                std::u16string_view key);

// The first `count` fields of a comma list, each cut to kProfileFieldChars.
// Empty fields are kept; fields the text does not have read as empty, so
// that they fail the conversion as an empty value does.
std::vector<std::u16string> ProfileFields(std::u16string_view value, size_t count);

// A profile number: a signed 32-bit integer in the conversion's decimal or
// hexadecimal forms. Anything else raises EConvertError with the text.
int32_t ProfileInteger(std::u16string_view text);

}  // namespace tonvex::profiles
