/*
 * Removes the package's machine-wide registry entries. DeleteUninstallKey and DeleteRunValue each
 * open their own key and return quietly when that fails.
 */
#include "uninstaller/RegistryCleanup.h"

#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"

namespace tonvex::uninstaller {

void DeleteRegistryEntries(Registry& registry) {
  config::DeleteRegistryGroup(registry, config::kUsbDeviceIdGroup);
  config::DeleteRegistryGroup(registry, config::kHidDeviceIdGroup);
  DeleteUninstallKey(registry, kUninstallKeyPath);
}

void DeleteUninstallKey(Registry& registry, std::u16string_view path) {
  {
    // The inner block ends the life of the opened key before DeleteKey runs, as Windows keeps a
    // deleted key until its last handle is closed.
    auto opened = registry.OpenKey(Hive::LocalMachine, path, RegView::Default, RegAccess::AllAccess);
    if (opened.Result != RegResult::Success || !opened.Key) return;
    for (auto value : kUninstallValues) opened.Key->DeleteValue(value);
  }
  registry.DeleteKey(Hive::LocalMachine, path, RegView::Default);
}

void DeleteRunValue(Registry& registry, std::u16string_view name) {
  // The empty name would be the key's default value, which is not ours.
  if (name.empty()) return;
  auto opened = registry.OpenKey(Hive::LocalMachine, kRunKeyPath, RegView::Default, RegAccess::AllAccess);
  if (opened.Result != RegResult::Success || !opened.Key) return;
  // Only the value goes, because other programs keep theirs in the same key.
  opened.Key->DeleteValue(name);
}

}  // namespace tonvex::uninstaller
