/*
 * Copies text between char16_t and wchar_t strings unit for unit, without checking surrogates;
 * only FromWideBuffer stops at a NUL, or at capacity.
 */
#include "platform/win32/WideText.h"

#include <cwchar>

namespace tonvex::win32 {

std::wstring ToWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

std::u16string FromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

std::u16string FromWideBuffer(const wchar_t* buffer, size_t capacity) {
  return FromWide(std::wstring_view(buffer, wcsnlen(buffer, capacity)));
}

}  // namespace tonvex::win32
