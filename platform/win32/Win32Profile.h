/*
 * Declares the Windows side of the Profile port, where a read always yields text, the default if
 * need be, and a write reports success.
 */
#pragma once
// Profile port over the private-profile functions of kernel32.

#include "platform/Profile.h"

namespace tonvex::win32 {

class Win32Profile final : public Profile {
 public:
  std::u16string GetString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                           std::u16string_view defaultValue, uint32_t bufferChars) override;
  // Passing nullopt as the value removes the key, unlike passing an empty text.
  bool WriteString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                   std::optional<std::u16string_view> value) override;
};

}  // namespace tonvex::win32
