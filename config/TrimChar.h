#pragma once
// Trimming of one named character, as the INI engine and the catalogue use it:
// only that character goes, tabs and other blanks stay unless named.

#include <string>
#include <string_view>

namespace tonvex::config {

// Removes every leading and trailing `c` from `text` in place and returns it.
std::u16string& TrimChar(std::u16string& text, char16_t c);

// The same trim as a view into `text`, for callers that copy only what remains.
std::u16string_view TrimCharView(std::u16string_view text, char16_t c);

}  // namespace tonvex::config
