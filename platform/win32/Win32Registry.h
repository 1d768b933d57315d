#pragma once
// Registry port over the advapi32 registry functions.

#include "platform/Registry.h"

namespace tonvex::win32 {

class Win32Registry final : public Registry {
 public:
  RegOpenResult CreateKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) override;
  RegOpenResult OpenKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) override;
  int32_t DeleteKey(Hive hive, std::u16string_view path, RegView view) override;
};

}  // namespace tonvex::win32
