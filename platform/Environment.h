#pragma once
// Environment port: what the programs ask of the process and the running Windows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tonvex {

struct OsVersion {
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t Build = 0;
};

// The two forms of GetVersionExW's structure, by the size the caller gives it.
enum class VersionStructure : uint32_t {
  Extended = 284,  // OSVERSIONINFOEXW
  Basic = 276,     // OSVERSIONINFOW
};

// dwPlatformId (VER_PLATFORM_*).
namespace OsPlatform {
inline constexpr uint32_t Win32s = 0;
inline constexpr uint32_t Windows9x = 1;  // VER_PLATFORM_WIN32_WINDOWS
inline constexpr uint32_t WindowsNt = 2;  // VER_PLATFORM_WIN32_NT
}  // namespace OsPlatform

// What GetVersionExW fills in that the programs read.
struct VersionInfo {
  uint32_t PlatformId = 0;
  uint32_t Major = 0;
  uint32_t Minor = 0;
  friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
};

// Shell folders the programs use (the CSIDL_ values they stand for in the comments).
enum class ShellFolder {
  ProgramFiles,    // CSIDL_PROGRAM_FILES: "Program Files (x86)" for a 32-bit program on 64-bit Windows
  System,          // CSIDL_SYSTEM
  SystemX86,       // CSIDL_SYSTEMX86: SysWOW64 on 64-bit Windows
  CommonPrograms,  // CSIDL_COMMON_PROGRAMS: the all-users start-menu programs folder
  CommonAppData,   // CSIDL_COMMON_APPDATA
  AppData,         // CSIDL_APPDATA of the current user
};

// The value Wow64DisableWow64FsRedirection hands back, opaque to callers.
struct FsRedirectionState {
  uint64_t Value = 0;
};

class Environment {
 public:
  virtual ~Environment() = default;

  // GetEnvironmentVariableW; nullopt when the variable is not set.
  virtual std::optional<std::u16string> GetVariable(std::u16string_view name) = 0;
  // GetModuleFileNameW of the running program: its full path.
  virtual std::u16string ProgramPath() = 0;
  // GetCommandLineW: the whole command line as the process received it.
  virtual std::u16string CommandLine() = 0;
  // The real version of Windows (as RtlGetVersion tells it, not the compatibility one).
  virtual OsVersion GetOsVersion() = 0;
  // GetVersionExW with the structure of that form; nullopt when the call fails.
  // Without a compatibility manifest newer Windows answer as the newest version
  // the program was marked for (6.2 for an unmarked one): callers that only ask
  // "6 or later" are unaffected.
  virtual std::optional<VersionInfo> QueryVersion(VersionStructure structure) = 0;

  // IsWow64Process looked up by name in kernel32 and called for this process;
  // false when the function does not exist.
  virtual bool IsWow64() = 0;
  // Wow64DisableWow64FsRedirection / Wow64RevertWow64FsRedirection looked up by
  // name at run time; false (and nothing done) when missing or failing.
  virtual bool DisableFsRedirection(FsRedirectionState& old) = 0;
  virtual bool RevertFsRedirection(FsRedirectionState old) = 0;

  // SHGetFolderPathW (or SHGetSpecialFolderPathW with create set) for the folder;
  // the path has no trailing backslash; nullopt when the query fails, as it does
  // for a folder that does not exist unless `create` is set.
  virtual std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) = 0;
  // GetSystemDirectoryW with a buffer of `bufferChars` characters; empty on failure.
  virtual std::u16string GetSystemDirectory(uint32_t bufferChars) = 0;
  // GetTempPathW, with its trailing backslash.
  virtual std::u16string GetTempFolder() = 0;

  // Sleep; the simulated machine advances its clock instead of waiting.
  virtual void Sleep(uint32_t milliseconds) = 0;
  // GetTickCount: milliseconds since the machine started.
  virtual uint32_t TickCount() = 0;
  // Beep(frequency, duration).
  virtual void Beep(uint32_t frequency, uint32_t milliseconds) = 0;
  // OutputDebugStringW.
  virtual void OutputDebugString(std::u16string_view text) = 0;
};

}  // namespace tonvex
