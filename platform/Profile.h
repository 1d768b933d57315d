#pragma once
// Profile port: the private-profile (INI) functions, with their Windows rules:
// section and key names without case, blanks trimmed, matching quotes removed,
// the result cut to the buffer size minus one, CR LF line ends when writing,
// ANSI files kept ANSI and UTF-16LE files (with a byte-order mark) kept UTF-16.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tonvex {

class Profile {
 public:
  virtual ~Profile() = default;

  // GetPrivateProfileStringW(section, key, default, buffer of `bufferChars`, path):
  // the text that lands in the buffer (the value, or the default when the file,
  // section or key is missing), cut to bufferChars - 1 characters.
  virtual std::u16string GetString(std::u16string_view path, std::u16string_view section,
                                   std::u16string_view key, std::u16string_view defaultValue,
                                   uint32_t bufferChars) = 0;
  // WritePrivateProfileStringW(section, key, value, path); a missing value
  // (nullopt) deletes the key. False when the file cannot be written.
  virtual bool WriteString(std::u16string_view path, std::u16string_view section,
                           std::u16string_view key, std::optional<std::u16string_view> value) = 0;
};

}  // namespace tonvex
