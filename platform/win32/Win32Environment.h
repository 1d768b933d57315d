/*
 * Declares the Windows side of the Environment port; the methods returning optional use nullopt
 * for failure or a missing value, while the plain text queries return an empty string when they
 * fail.
 */
#pragma once
// Environment port over kernel32, ntdll and shell32.

#include "platform/Environment.h"

namespace tonvex::win32 {

class Win32Environment final : public Environment {
 public:
  std::optional<std::u16string> GetVariable(std::u16string_view name) override;
  std::u16string ProgramPath() override;
  std::u16string CommandLine() override;
  OsVersion GetOsVersion() override;
  std::optional<VersionInfo> QueryVersion(VersionStructure structure) override;
  bool IsWow64() override;
  bool DisableFsRedirection(FsRedirectionState& old) override;
  // Expects the state filled in by a DisableFsRedirection that returned true, on the same thread.
  bool RevertFsRedirection(FsRedirectionState old) override;
  std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) override;
  std::u16string GetSystemDirectory(uint32_t bufferChars) override;
  std::u16string GetTempFolder() override;
  void Sleep(uint32_t milliseconds) override;
  uint32_t TickCount() override;
  void Beep(uint32_t frequency, uint32_t milliseconds) override;
  void OutputDebugString(std::u16string_view text) override;
};

}  // namespace tonvex::win32
