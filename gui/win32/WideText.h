#pragma once
// UTF-16 text of the library as the wide strings of the Windows API. On
// Windows wchar_t is 16 bits, so the two share their code units.

#include <string>
#include <string_view>

namespace tonvex::gui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline std::u16string FromWide(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

inline std::u16string FromWide(const wchar_t* text) {
  return text ? FromWide(std::wstring_view(text)) : std::u16string();
}

}  // namespace tonvex::gui::win32
