#pragma once
// The one crossing between the system's UTF-16 text and the wide strings of the
// Windows API. On Windows wchar_t is 16-bit, so both sides hold the same code units.

#include <cwchar>
#include <string>
#include <string_view>

namespace tonvex::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

// A NUL-terminated copy for passing as LPCWSTR.
inline std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string FromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// The text up to the first NUL of a filled buffer of `capacity` characters.
inline std::u16string FromWideBuffer(const wchar_t* buffer, size_t capacity) {
  return FromWide(std::wstring_view(buffer, wcsnlen(buffer, capacity)));
}

}  // namespace tonvex::win32
