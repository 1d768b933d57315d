/*
 * Carries out the removal on the calling thread, from closing the panel to the final beep. The
 * constructor works out the package's folders once, and the steps build the paths they delete from
 * these checked folders, except for the service program, which lies in the system folder.
 * Uninstall calls the steps in order; results of service calls and deletions are not examined, so
 * one failure does not hold up the rest. Each step reports its position through the callback and
 * writes its log lines through LogLine.
 */
#include "uninstaller/UninstallSteps.h"

#include "config/InstallConfig.h"
#include "platform/Text.h"
#include "uninstaller/RemoveDevice.h"
#include "shell/ExitMessage.h"
#include "uninstaller/DeletePath.h"
#include "uninstaller/DriverFilter.h"
#include "uninstaller/RegistryCleanup.h"
#include "uninstaller/RemovalPaths.h"
#include "uninstaller/ServiceControl.h"

namespace tonvex::uninstaller {

namespace {

// Indexed by step number minus one: Step1ClosePanel logs entry 0 and Step7RegistryAndDriver entry
// 6.
constexpr std::u16string_view kStepLines[] = {
    u"===== Uninstall STEP1 =====\n", u"===== Uninstall STEP2 =====\n", u"===== Uninstall STEP3 =====\n",
    u"===== Uninstall STEP4 =====\n", u"===== Uninstall STEP5 =====\n", u"===== Uninstall STEP6 =====\n",
    u"===== Uninstall STEP7 =====\n",
};

std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (auto part : parts) text += part;
  return text;
}

// A name followed by a fixed extension, as one component only when the name alone is one.
std::optional<std::u16string> NamedFile(const std::optional<std::u16string>& folder, std::u16string_view name,
                                        std::u16string_view extension) {
  if (!config::IsPathComponent(name)) return std::nullopt;
  return ChildPathOf(folder, Joined({name, extension}));
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end) {
  // The length test has to come first, since the unsigned subtraction would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

// Each folder is settled on its own: without APPDATA, for example, only UserFolder is empty, and
// the steps still work in the other two.
PackageFolders FindPackageFolders(Environment& environment, const config::InstallConfig& config) {
  PackageFolders folders;
  folders.InstallFolder = ChildPath(config.ProgramFilesFolder, config.InstallFolderName);
  folders.UserFolder = ChildPathOf(environment.GetVariable(u"APPDATA"), config.InstallFolderName);
  folders.ShortcutFolder =
      ChildPathOf(environment.GetShellFolder(ShellFolder::CommonPrograms, false), config.ShortcutFolderName);
  return folders;
}

void LogLine(Environment& environment, std::u16string_view line) { environment.OutputDebugString(line); }

void LogMethod(Environment& environment, std::u16string_view name) {
  LogLine(environment, Joined({u"==> ", name, u"\n"}));
}

// The input is kept by reference, and so are the configuration and catalogue inside it, so all of
// them must outlive this object. The callback runs on whichever thread calls the steps.
UninstallSteps::UninstallSteps(Platform& platform, const UninstallInput& input,
                               std::function<void(int32_t)> setProgress)
    : platform_(platform),
      input_(input),
      setProgress_(std::move(setProgress)),
      folders_(FindPackageFolders(platform.Environment, input.Config)) {}

void UninstallSteps::LogValue(std::u16string_view name, std::u16string_view value) {
  LogLine(platform_.Environment, Joined({name, u" = ", value, u"\n"}));
}

void UninstallSteps::LogSkipped(std::u16string_view what) {
  LogLine(platform_.Environment, Joined({u"Skipped (not inside the package's folders) = ", what, u"\n"}));
}

void UninstallSteps::Uninstall() {
  LogMethod(platform_.Environment, u"TMainForm::Uninstall");
  Progress(1);
  // Closing the panel and stopping the service come before their files are deleted, because
  // Windows does not delete the program file of a running process.
  Step1ClosePanel();
  Step2Service();
  Step3Shortcuts();
  Step4Folders();
  Step5PanelProgram();
  Step6RemainingFiles();
  Step7RegistryAndDriver();
}

void UninstallSteps::Step1ClosePanel() {
  LogLine(platform_.Environment, kStepLines[0]);
  // Windows gives every program that registers the same text the same message number, which is how
  // the panel can recognise the broadcast.
  const uint32_t message = platform_.Windows.RegisterWindowMessage(shell::kExitMessageName);
  // The timeout keeps a window that does not answer from blocking the removal. Nothing here checks
  // that the panel really closed.
  platform_.Windows.BroadcastMessage(message, 0, 0, SendTimeoutFlags::Normal, kExitBroadcastTimeoutMs);
  Progress(10);
}

void UninstallSteps::Step2Service() {
  Environment& environment = platform_.Environment;
  LogLine(environment, kStepLines[1]);
  // A service receives control codes only while it runs, so it is started first, even though it is
  // stopped two calls later. Code 128 is neither Start nor Stop, so ServiceControl passes it on
  // unchanged; 128 is also the lowest code Windows leaves for a service's own use.
  ServiceControl(platform_.Services, environment, kServiceName, ServiceRequest::Start);
  ServiceControl(platform_.Services, environment, kServiceName, kServiceUserControl);
  ServiceControl(platform_.Services, environment, kServiceName, ServiceRequest::Stop);
  Progress(20);
  FsRedirectionState old;
  // For a 32-bit program on 64-bit Windows, paths in System32 are redirected to SysWOW64.
  // Redirection is switched off so that the deletion reaches the native folder.
  const bool redirectionOff = input_.IsWow64 && config::DisableFsRedirection(environment, old) != 0;
  // This joined text serves only the log. The file to delete is built again by NamedFile, which
  // checks the name; the later steps keep the same split between logged and deleted paths.
  const std::u16string path = Joined({input_.Config.NativeSystemFolder, kServiceName, u".exe"});
  LogValue(u"ServiceName", path);
  if (auto file = NamedFile(input_.Config.NativeSystemFolder, kServiceName, u".exe")) {
    platform_.Files.DeleteFile(*file);
  } else {
    LogSkipped(path);
  }
  // Reverts only if switching off succeeded, because only then does `old` hold a state to restore.
  // The setting belongs to the current thread, so both calls must be made on the same one.
  if (redirectionOff) config::RevertFsRedirection(environment, old);
  Progress(30);
}

void UninstallSteps::Step3Shortcuts() {
  LogLine(platform_.Environment, kStepLines[2]);
  LogValue(u"ShortcutFolderName", input_.Config.ShortcutFolderName);
  // Logged once here, as DeleteStartMenuShortcut returns silently for each of the three names when
  // the folder is not valid.
  if (!folders_.ShortcutFolder) LogSkipped(input_.Config.ShortcutFolderName);
  DeleteStartMenuShortcut(input_.Config.AppShortcutName);
  DeleteStartMenuShortcut(input_.Config.UninstallShortcutName);
  DeleteStartMenuShortcut(input_.Config.UserManualShortcutName);
  Progress(40);
}

void UninstallSteps::DeleteStartMenuShortcut(std::u16string_view shortcutName) {
  if (!folders_.ShortcutFolder) return;
  // An unusable shortcut name skips just the file, and the folder is still tried. With three
  // shortcuts present, the first two calls find the folder occupied and leave it; the third can
  // remove it if nothing else is inside.
  if (auto file = NamedFile(folders_.ShortcutFolder, shortcutName, u".lnk")) platform_.Files.DeleteFile(*file);
  // Goes only once the folder is empty.
  platform_.Files.RemoveFolder(*folders_.ShortcutFolder);
}

void UninstallSteps::Step4Folders() {
  const config::InstallConfig& config = input_.Config;
  LogLine(platform_.Environment, kStepLines[3]);
  struct Folder {
    std::u16string_view Name;
    std::u16string_view LogName;
  };
  const Folder installFolders[] = {
      {config.SkinFolderName, u"SkinFolderName"},
      {config.LanguageFolderName, u"LanguageFolderName"},
      {kManualFolderName, u"ManualFolderFullPath"},
  };
  for (const auto& folder : installFolders) {
    // InstallFolderFullPath must already end with a backslash, as none is added before the folder
    // name.
    const std::u16string path = Joined({config.InstallFolderFullPath, folder.Name, u"\\"});
    if (auto target = ChildPathOf(folders_.InstallFolder, folder.Name)) {
      DeletePath(platform_.Files, *target);
      // Written after the attempt whatever its outcome, so the line shows which folder was tried,
      // not that it is gone.
      LogValue(folder.LogName, path);
    } else {
      LogSkipped(path);
    }
  }
  // An unset APPDATA becomes an empty text for the log line alone; UserFolder is then empty too,
  // and the path is logged as skipped.
  const std::u16string appData = platform_.Environment.GetVariable(u"APPDATA").value_or(u"");
  const std::u16string userPath = Joined({appData, u"\\", config.InstallFolderName, u"\\"});
  if (folders_.UserFolder) {
    DeletePath(platform_.Files, *folders_.UserFolder);
    LogValue(u"ManualFolderFullPath", userPath);
  } else {
    LogSkipped(userPath);
  }
  Progress(50);
}

void UninstallSteps::Step5PanelProgram() {
  const config::InstallConfig& config = input_.Config;
  LogLine(platform_.Environment, kStepLines[4]);
  // APPFileName names the program without its extension; a configuration that
  // gives it with ".exe" names the same file.
  const std::u16string_view extension = EndsWithNoCase(config.APPFileName, u".exe") ? u"" : u".exe";
  const std::u16string path = Joined({config.InstallFolderFullPath, config.APPFileName, extension});
  if (auto file = NamedFile(folders_.InstallFolder, config.APPFileName, extension)) {
    platform_.Files.DeleteFile(*file);
    LogValue(u"Delete FileName", path);
  } else {
    LogSkipped(path);
  }
  Progress(60);
}

void UninstallSteps::Step6RemainingFiles() {
  const config::InstallConfig& config = input_.Config;
  Files& files = platform_.Files;
  LogLine(platform_.Environment, kStepLines[5]);
  const std::u16string iconPath = Joined({config.InstallFolderFullPath, config.InstallIconFileName});
  if (auto icon = ChildPathOf(folders_.InstallFolder, config.InstallIconFileName)) {
    files.DeleteFile(*icon);
    LogValue(u"Delete FileName", iconPath);
  } else {
    LogSkipped(iconPath);
  }
  // No skip line is logged for this file or for the uninstaller's icon below; an invalid path is
  // simply passed over.
  if (auto programConfig = ChildPathOf(folders_.InstallFolder, config::kConfigFileName)) files.DeleteFile(*programConfig);
  // The window holds its icon in memory; left on disk, the icon alone would keep
  // the install folder from going once Tailsweep has deleted the program.
  if (auto ownIcon = ChildPathOf(folders_.InstallFolder, config.UninstallIconFileName)) files.DeleteFile(*ownIcon);
  const std::u16string userConfigPath = Joined({input_.UserFolder, config::kConfigFileName});
  // Step4Folders has already tried to delete this whole folder. The second pass takes what was
  // left then or has been written since, and finds nothing to do if the folder is gone.
  if (auto userConfig = ChildPathOf(folders_.UserFolder, config::kConfigFileName)) {
    files.DeleteFile(*userConfig);
    DeletePath(files, *folders_.UserFolder);
    LogValue(u"Delete FileName", userConfigPath);
  } else {
    LogSkipped(userConfigPath);
  }
  Progress(70);
}

void UninstallSteps::Step7RegistryAndDriver() {
  LogLine(platform_.Environment, kStepLines[6]);
  DeleteRegistryEntries(platform_.Registry);
  Progress(80);
  DeleteRunValue(platform_.Registry, input_.Config.APPFileName);
  // UsbIds is read here on the worker's side, so the window must have finished loading the
  // catalogue before the steps begin.
  RemoveDriverFilter(platform_.Devices, kReferenceHardwareId, input_.UsbIds, kDriverFilterName);
  Progress(90);
  // Holds the bar at 90 for half a second before it fills. The tone follows position 100, so it
  // marks the end of all the steps.
  platform_.Environment.Sleep(kSettleMs);
  Progress(100);
  platform_.Environment.Beep(kBeepHz, kBeepMs);
}

}  // namespace tonvex::uninstaller
