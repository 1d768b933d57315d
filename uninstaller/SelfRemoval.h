#pragma once
// The last deletion: a running program cannot delete its own file, so the
// uninstaller writes the small Tailsweep program it carries as a resource
// into a folder it has just created, that only administrators and the system
// can write, and starts exactly that file, hidden, with its own path and the
// install folder. Tailsweep waits, deletes the uninstaller and removes the
// install folder if it is empty by then.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/InstallConfig.h"
#include "platform/Platform.h"
#include "platform/Programs.h"

namespace tonvex::uninstaller {

inline constexpr uint16_t kTailsweepResourceId = 101;
inline constexpr std::u16string_view kTailsweepResourceType = u"APP";
inline constexpr std::u16string_view kTailsweepFileName = u"Tailsweep.exe";
// The folder made for it below the all-users application-data folder:
// this prefix, then a number no folder there has yet.
inline constexpr std::u16string_view kTailsweepFolderPrefix = u"TonvexTailsweep-";
inline constexpr uint32_t kTailsweepFolderAttempts = 64;

namespace WriteBufferResult {
inline constexpr int32_t Written = 0;
inline constexpr int32_t CannotOpen = 1;  // here also: something of that name exists already
inline constexpr int32_t ShortWrite = 2;
}  // namespace WriteBufferResult

std::optional<std::span<const uint8_t>> LoadEmbeddedResource(Programs& programs, uint16_t id,
                                                              std::u16string_view type);
// Creates the file anew (never over an existing file or link) and writes the bytes.
int32_t WriteBufferToFile(Programs& programs, std::u16string_view path, std::span<const uint8_t> bytes);

// The folder, created here for Tailsweep alone; nullopt when none could be made.
std::optional<std::u16string> CreateTailsweepFolder(Environment& environment, Programs& programs);

// Two quoted arguments: the uninstaller's path and the install folder without
// its trailing backslash.
std::u16string TailsweepParameters(std::u16string_view uninstallerPath, const config::InstallConfig& config);

// TMainForm::Execute_Tailsweep. Skipped (and logged) when the install folder's
// name is not valid, so that Tailsweep is never asked to remove another folder.
void ExecuteTailsweep(Platform& platform, Programs& programs, const config::InstallConfig& config);

}  // namespace tonvex::uninstaller
