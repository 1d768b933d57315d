/*
 * Reads and writes single values of INI files through the private-profile functions, which are
 * given the file's path on each call.
 */
#include "platform/win32/Win32Profile.h"

#include <algorithm>
#include <vector>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

std::u16string Win32Profile::GetString(std::u16string_view path, std::u16string_view section,
                                       std::u16string_view key, std::u16string_view defaultValue,
                                       uint32_t bufferChars) {
  // At least one character, so a zero-size request still passes a valid pointer.
  std::vector<wchar_t> buffer(std::max<uint32_t>(bufferChars, 1));
  const DWORD length =
      GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(defaultValue).c_str(),
                               buffer.data(), bufferChars, ToWide(path).c_str());
  if (bufferChars == 0) return std::u16string();
  // The length leaves out the NUL, so at most bufferChars - 1 characters come back: a value of
  // abcdef read with a bufferChars of 4 gives abc.
  return FromWide(std::wstring_view(buffer.data(), std::min<size_t>(length, bufferChars - 1)));
}

bool Win32Profile::WriteString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                               std::optional<std::u16string_view> value) {
  // Kept in a named string so that the pointer passed below stays valid. No value passes null,
  // which deletes the key; an empty value keeps the key with nothing after it.
  const std::wstring wideValue = value ? ToWide(*value) : std::wstring();
  return WritePrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(),
                                    value ? wideValue.c_str() : nullptr, ToWide(path).c_str()) != FALSE;
}

}  // namespace tonvex::win32
