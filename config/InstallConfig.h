#pragma once
// The install configuration: the keys of the program folder's AudioConfig.cfg and
// the absolute folders both programs derive from it and from Windows.

#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace tonvex::config {

inline constexpr std::u16string_view kConfigFileName = u"AudioConfig.cfg";

struct InstallConfig {
  std::u16string SourceAppFileName;
  std::u16string SourceFolderFullPath;
  std::u16string LanguageFolderName;
  std::u16string SkinFolderName;
  std::u16string ProgramFilesFolder;
  std::u16string InstallAppTitle;
  std::u16string InstallIconFileName;
  std::u16string InstallFolderName;
  std::u16string ShortcutFolderName;
  std::u16string AppShortcutName;
  std::u16string UninstallAppTitle;
  std::u16string UninstallIconFileName;
  std::u16string UninstallShortcutName;
  std::u16string Publisher;
  std::u16string UninstallDisplayName;
  std::u16string InstallFolderFullPath;
  std::u16string APPFileName;
  std::u16string UninstallFileName;
  std::u16string SystemFolder;
  std::u16string NativeSystemFolder;
  // Read by the uninstaller only; the panel leaves them empty.
  std::u16string UserManualShortcutName;
  std::u16string DeviceActiveIconFileName;
  std::u16string DeviceUnactiveIconFileName;
  std::u16string TrayIconRestorOn;
  std::u16string ApplicationDebugLevel;
  std::u16string ServiceDebugLevel;
};

// Which program reads: the uninstaller reads a few more keys and reports the
// program's own path to the debugger.
enum class InstallConfigReader { Panel, Uninstaller };

namespace ReadProfileStringResult {
inline constexpr int Success = 0;
inline constexpr int Empty = 1;  // missing or empty: the output is left as it was
}  // namespace ReadProfileStringResult

// Values are read with a buffer of this many characters, so longer ones are cut
// to one less.
inline constexpr uint32_t kProfileValueChars = 1024;
// GetSystemDirectoryW's buffer.
inline constexpr uint32_t kSystemDirectoryChars = 260;

// True when `name` can stand as one component of a path below a folder: not
// empty, no separator, drive or wildcard, not "." or "..", and nothing that
// Windows would drop from its end (dots, spaces), which could make it one of those.
// Names of the configuration that become parts of paths must pass, or they are
// read as missing: what an elevated delete removes follows from them.
bool IsPathComponent(std::u16string_view name);

int ReadProfileString(Profile& profile, std::u16string_view path, std::u16string_view section,
                      std::u16string_view key, std::u16string& out);

// IsWow64Process for this process, false when the function does not exist.
bool IsWow64(Environment& environment);
// Wow64Disable/RevertWow64FsRedirection: 0 when the function is missing or fails.
int DisableFsRedirection(Environment& environment, FsRedirectionState& old);
int RevertFsRedirection(Environment& environment, FsRedirectionState old);

// Fills `config` from the program's full path and the configuration file beside it.
void ReadInstallConfig(Platform& platform, std::u16string_view programPath, std::u16string_view configFileName,
                       InstallConfig& config, InstallConfigReader reader);

}  // namespace tonvex::config
