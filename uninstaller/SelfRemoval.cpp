/*
 * Puts a helper program on disk and starts it, as the end of the removal. ExecuteTailsweep drives
 * the chain: it fetches the embedded bytes, checks the install folder's name, makes a new folder,
 * writes the file into it and launches it with two paths. Each stage needs the result of the one
 * before, and the first that fails ends the chain without an error to the caller.
 */
#include "uninstaller/SelfRemoval.h"

#include "uninstaller/RemovalPaths.h"
#include "uninstaller/UninstallSteps.h"

namespace tonvex::uninstaller {

namespace {

std::u16string Hex(uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text(8, u'0');
  // Fills from the last digit back, so the result always has eight digits: 0x1A becomes 0000001A.
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::optional<std::span<const uint8_t>> LoadEmbeddedResource(Programs& programs, uint16_t id,
                                                              std::u16string_view type) {
  return programs.LoadEmbeddedResource(id, type);
}

int32_t WriteBufferToFile(Programs& programs, std::u16string_view path, std::span<const uint8_t> bytes) {
  return programs.CreateNewFile(path, bytes) ? WriteBufferResult::Written : WriteBufferResult::CannotOpen;
}

std::optional<std::u16string> CreateTailsweepFolder(Environment& environment, Programs& programs) {
  auto base = environment.GetShellFolder(ShellFolder::CommonAppData, true);
  if (!base) return std::nullopt;
  const uint32_t seed = environment.TickCount();
  for (uint32_t attempt = 0; attempt < kTailsweepFolderAttempts; ++attempt) {
    std::u16string name(kTailsweepFolderPrefix);
    // The unsigned sum may wrap, and the odd factor still gives each of the attempts its own
    // number: a tick count of 1 yields 00000001, then 9E3779BA.
    name += Hex(seed + attempt * 0x9E3779B9u);
    auto folder = ChildPath(*base, name);
    if (!folder) return std::nullopt;
    if (programs.CreateAdminFolder(*folder)) return folder;
  }
  return std::nullopt;
}

std::u16string TailsweepParameters(std::u16string_view uninstallerPath, const config::InstallConfig& config) {
  std::u16string parameters = u"\"";
  parameters += uninstallerPath;
  parameters += u"\" \"";
  // ProgramFilesFolder is joined as it stands, so it has to end with its own separator. A
  // backslash before the closing quote would be read as escaping that quote by the usual Windows
  // argument rules.
  parameters += config.ProgramFilesFolder;
  parameters += config.InstallFolderName;
  parameters += u"\"";
  return parameters;
}

void ExecuteTailsweep(Platform& platform, Programs& programs, const config::InstallConfig& config) {
  Environment& environment = platform.Environment;
  LogMethod(environment, u"TMainForm::Execute_Tailsweep");
  auto bytes = LoadEmbeddedResource(programs, kTailsweepResourceId, kTailsweepResourceType);
  if (!bytes) return;
  // Only the check matters here, as the checked path is not kept. It comes before anything is
  // written to disk, because TailsweepParameters later joins the same two names unchecked.
  if (!ChildPath(config.ProgramFilesFolder, config.InstallFolderName)) {
    LogLine(environment, u"Skipped (not inside the package's folders) = Tailsweep\n");
    return;
  }
  auto folder = CreateTailsweepFolder(environment, programs);
  if (!folder) return;
  const std::u16string target = *folder + u"\\" + std::u16string(kTailsweepFileName);
  if (WriteBufferToFile(programs, target, *bytes) != WriteBufferResult::Written) return;
  ShellExecuteRequest request;
  request.Mask = ShellExecuteMask::NoCloseProcess | ShellExecuteMask::FlagNoUi;
  request.File = target;
  request.Parameters = TailsweepParameters(environment.ProgramPath(), config);
  // Its own folder as its current folder: inheriting the uninstaller's, often
  // the install folder itself, would keep that folder from being removed.
  request.Directory = *folder;
  request.Show = 0;
  programs.ShellExecute(request);
}

}  // namespace tonvex::uninstaller
