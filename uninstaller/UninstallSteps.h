#pragma once
// The seven uninstall steps, always all of them and in this order: close the
// panel, stop the audio device service and delete its program, delete the
// Start-menu shortcuts, the skin, language and manual folders and the per-user
// folder, the panel's program, the remaining known files, and last the registry
// entries and the driver extension's filter. Every failure is passed over; a
// log line goes to the debugger for each step, and the progress moves from 1 to
// 100. Names from the configuration only ever reach paths inside the package's
// folders (RemovalPaths); anything else is skipped and logged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/DeviceIdMgr.h"
#include "config/InstallConfig.h"
#include "platform/Platform.h"

namespace tonvex::uninstaller {

inline constexpr std::u16string_view kServiceName = u"AudioDeviceService";
inline constexpr uint32_t kServiceUserControl = 128;
inline constexpr std::u16string_view kManualFolderName = u"Manual";
inline constexpr uint32_t kExitBroadcastTimeoutMs = 100;
inline constexpr uint32_t kSettleMs = 500;
inline constexpr uint32_t kBeepHz = 400;
inline constexpr uint32_t kBeepMs = 100;

// What the steps read; all of it is written before the worker starts.
struct UninstallInput {
  const config::InstallConfig& Config;
  // APPDATA, backslash, InstallFolderName, backslash, as the window keeps it.
  std::u16string_view UserFolder;
  bool IsWow64 = false;
  const config::CDeviceIdMgr& UsbIds;
};

// The folders the steps may delete in, canonical; nullopt where a name or the
// folder above it is not valid.
struct PackageFolders {
  std::optional<std::u16string> InstallFolder;  // Program Files \ InstallFolderName
  std::optional<std::u16string> UserFolder;     // APPDATA \ InstallFolderName
  std::optional<std::u16string> ShortcutFolder; // common Start-menu programs \ ShortcutFolderName
};
PackageFolders FindPackageFolders(Environment& environment, const config::InstallConfig& config);

// One line to the debugger, through one OutputDebugStringW call.
void LogLine(Environment& environment, std::u16string_view line);
// "==> name\n".
void LogMethod(Environment& environment, std::u16string_view name);

class UninstallSteps {
 public:
  UninstallSteps(Platform& platform, const UninstallInput& input, std::function<void(int32_t)> setProgress);

  // TMainForm::Uninstall.
  void Uninstall();

  void Step1ClosePanel();
  void Step2Service();
  void Step3Shortcuts();
  void Step4Folders();
  void Step5PanelProgram();
  void Step6RemainingFiles();
  void Step7RegistryAndDriver();

  // Deletes shortcutName + ".lnk" from the package's Start-menu folder, then
  // the folder itself, which goes once it is empty.
  void DeleteStartMenuShortcut(std::u16string_view shortcutName);

 private:
  void Progress(int32_t position) { setProgress_(position); }
  void LogValue(std::u16string_view name, std::u16string_view value);
  void LogSkipped(std::u16string_view what);

  Platform& platform_;
  const UninstallInput& input_;
  std::function<void(int32_t)> setProgress_;
  PackageFolders folders_;
};

}  // namespace tonvex::uninstaller
