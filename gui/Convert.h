#pragma once
// The strict integer conversion of the platform: decimal with an optional
// sign, or hexadecimal written "$1F", "x1F", "X1F", "0x1F" or "0X1F" (also
// after a sign); leading blanks are skipped. Anything else, trailing characters included,
// raises EConvertError "'%s' is not a valid integer value"; so does a value
// outside the 32-bit range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tonvex::gui {

int32_t StrToInt(std::u16string_view text);
// The same without raising: nullopt where StrToInt raises.
std::optional<int32_t> TryStrToInt(std::u16string_view text);
// The conversion error's text for a value.
std::u16string InvalidIntegerMessage(std::u16string_view text);
// The other way, an integer's decimal text, is DecimalText (platform/Text.h).

}  // namespace tonvex::gui
