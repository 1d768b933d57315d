#pragma once
// The Registry port over the machine's registry model, with the views of a 32-bit
// program: on 64-bit Windows HKLM\SOFTWARE opened without a view flag, or with
// KEY_WOW64_32KEY, is HKLM\SOFTWARE\WOW6432Node; KEY_WOW64_64KEY reaches the real
// key. HKCU\Software is shared by both views.

#include "platform/Registry.h"
#include "platform/sim/SimRegistryModel.h"

namespace tonvex::sim {

class SimRegistry : public Registry {
 public:
  SimRegistry(SimRegistryModel& model, bool windows64) : model_(model), windows64_(windows64) {}

  // The real path a program's open reaches in this hive and view.
  std::vector<std::u16string> RealPath(Hive hive, std::u16string_view path, RegView view) const;

  RegOpenResult CreateKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) override;
  RegOpenResult OpenKey(Hive hive, std::u16string_view path, RegView view, RegAccess access) override;
  int32_t DeleteKey(Hive hive, std::u16string_view path, RegView view) override;

 private:
  SimRegistryModel& model_;
  bool windows64_;
};

}  // namespace tonvex::sim
