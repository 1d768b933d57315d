#pragma once
// Trimming and finding of one named character, as the INI engine and the
// catalogue use them: only that character goes, tabs and other blanks stay
// unless named.

#include <cstddef>
#include <string>
#include <string_view>

namespace tonvex::config {

// Removes every leading and trailing `c` from `text` in place and returns it.
std::u16string& TrimChar(std::u16string& text, char16_t c);

// The same trim as a view into `text`, for callers that copy only what remains.
inline std::u16string_view TrimCharView(std::u16string_view text, char16_t c) {
  const auto first = text.find_first_not_of(c);
  if (first == std::u16string_view::npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(c) - first + 1);
}

// The position of the first `c` in `text` from `from` on, or npos; as
// std::u16string_view::find, in steps of four characters.
size_t FindChar(std::u16string_view text, char16_t c, size_t from = 0);

}  // namespace tonvex::config
