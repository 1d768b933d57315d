/*
 * Answers questions about the process and the system by calling Windows and turning the results
 * into the port's types. Calls that fill a buffer are repeated with a larger one until the text
 * fits, except where the caller or MAX_PATH fixes the size. Functions looked up at run time are
 * fetched anew on each call, and these methods keep nothing between calls. DisableFsRedirection
 * and RevertFsRedirection form a pair: the state the first fills in is what the second needs.
 */
#include "platform/win32/Win32Environment.h"

#include <algorithm>
#include <vector>

#include "platform/win32/RuntimeLink.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
using Wow64DisableFunction = BOOL(WINAPI*)(PVOID*);
using Wow64RevertFunction = BOOL(WINAPI*)(PVOID);
// ntdll's RtlGetVersion: the version without the compatibility shims of GetVersionExW.
using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

int FolderId(ShellFolder folder) {
  switch (folder) {
    case ShellFolder::ProgramFiles: return CSIDL_PROGRAM_FILES;
    case ShellFolder::System: return CSIDL_SYSTEM;
    case ShellFolder::SystemX86: return CSIDL_SYSTEMX86;
    case ShellFolder::CommonPrograms: return CSIDL_COMMON_PROGRAMS;
    case ShellFolder::CommonAppData: return CSIDL_COMMON_APPDATA;
    case ShellFolder::AppData: return CSIDL_APPDATA;
  }
  return CSIDL_PROGRAM_FILES;
}

}  // namespace

std::optional<std::u16string> Win32Environment::GetVariable(std::u16string_view name) {
  const std::wstring wideName = ToWide(name);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    // An empty variable also returns 0, with the error left as it was.
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      // Only this error means the variable is missing; any other return of 0 is reported as an
      // empty value.
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::u16string();
    }
    // Too small: the length returned counts the terminating NUL.
    if (length >= buffer.size()) {
      buffer.resize(length + 1);
      // The variable may have grown since that length was reported, so the next result is checked
      // in the same way.
      continue;
    }
    return FromWide(std::wstring_view(buffer.data(), length));
  }
}

std::u16string Win32Environment::ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::u16string();
    // A full buffer means the path was cut; long paths need more than MAX_PATH.
    if (length < buffer.size()) return FromWide(std::wstring_view(buffer.data(), length));
    // The call does not say how much room it needs, so the buffer doubles: 260, 520, 1040
    // characters and so on.
    buffer.resize(buffer.size() * 2);
  }
}

std::u16string Win32Environment::CommandLine() {
  const wchar_t* line = GetCommandLineW();
  return line == nullptr ? std::u16string() : FromWide(line);
}

OsVersion Win32Environment::GetOsVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  auto rtlGetVersion = FindSystemFunction<RtlGetVersionFunction>(L"ntdll.dll", "RtlGetVersion");
  // RtlGetVersion returns a status where 0 is success, GetVersionExW a BOOL where 0 is failure,
  // hence the opposite tests.
  const bool known = rtlGetVersion != nullptr ? rtlGetVersion(&info) == 0 : GetVersionExW(&info) != FALSE;
  if (!known) return OsVersion{};
  return OsVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

// QueryVersion passes the enum value on as the structure size, so both values must equal the real
// sizes.
static_assert(sizeof(OSVERSIONINFOEXW) == static_cast<size_t>(VersionStructure::Extended));
static_assert(sizeof(OSVERSIONINFOW) == static_cast<size_t>(VersionStructure::Basic));

std::optional<VersionInfo> Win32Environment::QueryVersion(VersionStructure structure) {
  // Both forms begin with the basic structure; the size tells Windows which one it got.
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = static_cast<DWORD>(structure);
  // GetOsVersion prefers RtlGetVersion; this asks GetVersionExW alone, so the numbers may be those
  // of a compatibility setting.
  if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)) == FALSE) return std::nullopt;
  return VersionInfo{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

bool Win32Environment::IsWow64() {
  auto isWow64Process = FindSystemFunction<IsWow64ProcessFunction>(L"kernel32.dll", "IsWow64Process");
  if (isWow64Process == nullptr) return false;
  BOOL wow64 = FALSE;
  // A query that fails counts as not running under WOW64, the same answer as on a system without
  // the function.
  return isWow64Process(GetCurrentProcess(), &wow64) != FALSE && wow64 != FALSE;
}

// The setting belongs to the calling thread, so the matching RevertFsRedirection has to run on the
// same one. The state is written only on success; after false there is nothing to revert.
bool Win32Environment::DisableFsRedirection(FsRedirectionState& old) {
  auto disable = FindSystemFunction<Wow64DisableFunction>(L"kernel32.dll", "Wow64DisableWow64FsRedirection");
  if (disable == nullptr) return false;
  PVOID value = nullptr;
  if (disable(&value) == FALSE) return false;
  old.Value = reinterpret_cast<uintptr_t>(value);
  return true;
}

bool Win32Environment::RevertFsRedirection(FsRedirectionState old) {
  auto revert = FindSystemFunction<Wow64RevertFunction>(L"kernel32.dll", "Wow64RevertWow64FsRedirection");
  if (revert == nullptr) return false;
  return revert(reinterpret_cast<PVOID>(static_cast<uintptr_t>(old.Value))) != FALSE;
}

// Only the call made for create is asked to make a missing folder. The two report success
// differently, one as a BOOL and the other as an HRESULT.
std::optional<std::u16string> Win32Environment::GetShellFolder(ShellFolder folder, bool create) {
  wchar_t path[MAX_PATH + 1] = {};
  const bool found =
      create ? SHGetSpecialFolderPathW(nullptr, path, FolderId(folder), TRUE) != FALSE
             : SUCCEEDED(SHGetFolderPathW(nullptr, FolderId(folder), nullptr, SHGFP_TYPE_CURRENT, path));
  if (!found) return std::nullopt;
  return FromWideBuffer(path, MAX_PATH + 1);
}

// The size counts the NUL. For C:\Windows\system32, 19 characters long, a bufferChars of 20 gives
// the path, while 19 makes the call return 20 and the result is empty. With 0 the buffer still has
// one element, but Windows is told 0 and the result is empty as well.
std::u16string Win32Environment::GetSystemDirectory(uint32_t bufferChars) {
  std::vector<wchar_t> buffer(std::max<uint32_t>(bufferChars, 1));
  const UINT length = GetSystemDirectoryW(buffer.data(), bufferChars);
  // 0 is failure; a length of at least the buffer size is the size it would need.
  if (length == 0 || length >= bufferChars) return std::u16string();
  return FromWide(std::wstring_view(buffer.data(), length));
}

std::u16string Win32Environment::GetTempFolder() {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return std::u16string();
    if (length < buffer.size()) return FromWide(std::wstring_view(buffer.data(), length));
    // Here the length is the size needed, NUL included; on success it leaves the NUL out.
    buffer.resize(length + 1);
  }
}

// The leading :: picks the Windows function; without it the method would call itself.
void Win32Environment::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

// Milliseconds since the system started, back to 0 after about 49.7 days, so intervals should be
// taken as unsigned 32-bit differences.
uint32_t Win32Environment::TickCount() { return GetTickCount(); }

void Win32Environment::Beep(uint32_t frequency, uint32_t milliseconds) { ::Beep(frequency, milliseconds); }

void Win32Environment::OutputDebugString(std::u16string_view text) {
  OutputDebugStringW(ToWide(text).c_str());
}

}  // namespace tonvex::win32
