/*
 * Fills an InstallConfig in stages that depend on each other. The program path is split into
 * folder and file name, the configuration file in that folder is read through a table of keys, and
 * the absolute folders are then built from the values read and from what Windows reports. A key
 * that is missing, empty or refused as a path component leaves its field as the caller passed it,
 * so a config that is not fresh keeps its older values there.
 */
#include "config/InstallConfig.h"

namespace tonvex::config {

namespace {

// Member is a pointer to member, which lets one loop store into a different field for each row. A
// row that leaves out the last initializer gets PathComponent false, and its value is stored as
// read.
struct InstallKey {
  std::u16string_view section;
  std::u16string_view Key;
  std::u16string InstallConfig::*Member;
  bool UninstallerOnly;
  bool PathComponent = false;  // a file or folder name: read only when IsPathComponent
};

// The keys in the order they are read.
const InstallKey kInstallKeys[] = {
    {u"Language", u"LanguageFolderName", &InstallConfig::LanguageFolderName, false, true},
    {u"Skin", u"SkinFolderName", &InstallConfig::SkinFolderName, false, true},
    {u"Install", u"InstallAppTitle", &InstallConfig::InstallAppTitle, false},
    {u"Install", u"InstallIconFileName", &InstallConfig::InstallIconFileName, false, true},
    {u"Install", u"InstallFolderName", &InstallConfig::InstallFolderName, false, true},
    {u"Install", u"ShortcutFolderName", &InstallConfig::ShortcutFolderName, false, true},
    {u"Install", u"AppShortcutName", &InstallConfig::AppShortcutName, false, true},
    {u"Uninstall", u"UninstallAppTitle", &InstallConfig::UninstallAppTitle, false},
    {u"Uninstall", u"UninstallIconFileName", &InstallConfig::UninstallIconFileName, false, true},
    {u"Uninstall", u"UninstallShortcutName", &InstallConfig::UninstallShortcutName, false, true},
    {u"Uninstall", u"Publisher", &InstallConfig::Publisher, false},
    {u"Uninstall", u"UninstallDisplayName", &InstallConfig::UninstallDisplayName, false},
    {u"Install", u"APPFileName", &InstallConfig::APPFileName, false, true},
    {u"Uninstall", u"UninstallFileName", &InstallConfig::UninstallFileName, false, true},
    {u"Install", u"UserManualShortcutName", &InstallConfig::UserManualShortcutName, true, true},
    {u"Application", u"DeviceActiveIconFileName", &InstallConfig::DeviceActiveIconFileName, true, true},
    {u"Application", u"DeviceUnactiveIconFileName", &InstallConfig::DeviceUnactiveIconFileName, true, true},
    {u"Application", u"TrayIconRestorOn", &InstallConfig::TrayIconRestorOn, true},
    {u"DebugLevel", u"Application", &InstallConfig::ApplicationDebugLevel, true},
    {u"DebugLevel", u"Service", &InstallConfig::ServiceDebugLevel, true},
};

// The empty test comes first because back() on an empty string is undefined. An empty path becomes
// a lone backslash, and one that already ends in a backslash is left alone.
std::u16string WithBackslash(std::u16string path) {
  if (path.empty() || path.back() != u'\\') path.push_back(u'\\');
  return path;
}

void DebugValue(Environment& environment, std::u16string_view name, std::u16string_view value) {
  std::u16string line = u"##### ";
  line += name;
  line += u" = ";
  line += value;
  line += u"\n";
  environment.OutputDebugString(line);
}

}  // namespace

bool IsPathComponent(std::u16string_view name) {
  if (name.empty()) return false;
  for (char16_t c : name) {
    // Control characters, NUL among them, cannot appear in a Windows file name.
    if (c < 0x20) return false;
    switch (c) {
      case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
        return false;
      default:
        break;
    }
  }
  // "." and "..", and names such as "..." or ".. " that Windows trims to them.
  return name.back() != u'.' && name.back() != u' ';
}

int ReadProfileString(Profile& profile, std::u16string_view path, std::u16string_view section,
                      std::u16string_view key, std::u16string& out) {
  // The default is empty too, so a missing key and an empty value look alike here and both leave
  // `out` untouched.
  std::u16string value = profile.GetString(path, section, key, u"", kProfileValueChars);
  if (value.empty()) return ReadProfileStringResult::Empty;
  out = std::move(value);
  return ReadProfileStringResult::Success;
}

bool IsWow64(Environment& environment) { return environment.IsWow64(); }

int DisableFsRedirection(Environment& environment, FsRedirectionState& old) {
  return environment.DisableFsRedirection(old) ? 1 : 0;
}

int RevertFsRedirection(Environment& environment, FsRedirectionState old) {
  return environment.RevertFsRedirection(old) ? 1 : 0;
}

void ReadInstallConfig(Platform& platform, std::u16string_view programPath, std::u16string_view configFileName,
                       InstallConfig& config, InstallConfigReader reader) {
  Environment& environment = platform.Environment;
  const bool uninstaller = reader == InstallConfigReader::Uninstaller;

  const auto slash = programPath.rfind(u'\\');
  // For C:\Setup\a.exe the last backslash is at 8 and split is 9, giving "C:\Setup\" and "a.exe".
  // Without a backslash the folder is empty and the configuration file is looked up by its bare
  // name.
  const size_t split = slash == std::u16string_view::npos ? 0 : slash + 1;
  config.SourceFolderFullPath = programPath.substr(0, split);
  config.SourceAppFileName = programPath.substr(split);
  if (uninstaller) {
    DebugValue(environment, u"SourceAppFileName", config.SourceAppFileName);
    DebugValue(environment, u"SourceFolderFullPath", config.SourceFolderFullPath);
  }

  std::u16string path = config.SourceFolderFullPath;
  path += configFileName;
  for (const auto& key : kInstallKeys) {
    if (key.UninstallerOnly && !uninstaller) continue;
    std::u16string value;
    if (ReadProfileString(platform.Profile, path, key.section, key.Key, value) != ReadProfileStringResult::Success) {
      continue;
    }
    if (key.PathComponent && !IsPathComponent(value)) continue;
    config.*key.Member = std::move(value);
  }
  if (uninstaller) {
    // Runs after the loop so that a level given in the file wins over this default.
    if (config.ApplicationDebugLevel.empty()) config.ApplicationDebugLevel = u"0";
    if (config.ServiceDebugLevel.empty()) config.ServiceDebugLevel = u"0";
  }

  config.ProgramFilesFolder = WithBackslash(environment.GetShellFolder(ShellFolder::ProgramFiles, false).value_or(u""));
  config.InstallFolderFullPath = config.ProgramFilesFolder + config.InstallFolderName + u"\\";

  const bool wow64 = IsWow64(environment);
  // Under WOW64 the 32-bit process asks for the 32-bit system folder by its own identifier;
  // otherwise the ordinary one is right.
  config.SystemFolder =
      environment.GetShellFolder(wow64 ? ShellFolder::SystemX86 : ShellFolder::System, true).value_or(u"") + u"\\";

  FsRedirectionState old;
  // The && keeps redirection untouched outside WOW64. The result is remembered because `old` is
  // worth handing back only after a successful disable, and the revert follows at once so that
  // later file access is redirected as before.
  const bool redirectionOff = wow64 && DisableFsRedirection(environment, old) != 0;
  config.NativeSystemFolder = environment.GetSystemDirectory(kSystemDirectoryChars) + u"\\";
  if (redirectionOff) RevertFsRedirection(environment, old);
}

}  // namespace tonvex::config
