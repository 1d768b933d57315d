#pragma once
// The one crossing between the system's UTF-16 text and the wide strings of the
// Windows API. On Windows wchar_t is 16-bit, so both sides hold the same code units.

#include <string>
#include <string_view>

namespace tonvex::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

// A NUL-terminated copy for passing as LPCWSTR.
std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);
// The text up to the first NUL of a filled buffer of `capacity` characters.
std::u16string FromWideBuffer(const wchar_t* buffer, size_t capacity);

}  // namespace tonvex::win32
