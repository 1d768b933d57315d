#pragma once
// The process and the Windows around it: variables, program path and command line,
// version, WOW64 and its file-system redirection, shell folders, the desktop's
// virtual clock, beeps and the debugger output, all readable by tests. The
// program path and command line here are the first process's; every process
// has its own (SimProcessPorts).

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Environment.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/desktop/SimDesktop.h"

namespace tonvex::sim {

struct BeepCall {
  uint32_t Frequency = 0;
  uint32_t Milliseconds = 0;
};

// Where the machine's Windows keeps things; derived from the options once.
struct WindowsLayout {
  bool Windows64 = true;  // a 64-bit Windows running this 32-bit program under WOW64
  OsVersion Version;
  std::u16string UserName;
  std::u16string ProgramPath;
  std::u16string CommandLine;

  std::u16string WindowsFolder() const { return u"C:\\Windows"; }
  std::u16string SystemFolder() const { return u"C:\\Windows\\system32"; }  // as the API spells it
  std::u16string SystemX86Folder() const { return Windows64 ? u"C:\\Windows\\SysWOW64" : SystemFolder(); }
  std::u16string ProgramFilesFolder() const {
    return Windows64 ? u"C:\\Program Files (x86)" : u"C:\\Program Files";
  }
  std::u16string NativeProgramFilesFolder() const { return u"C:\\Program Files"; }
  std::u16string ProgramDataFolder() const { return u"C:\\ProgramData"; }
  std::u16string CommonProgramsFolder() const {
    return u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
  }
  std::u16string UserProfileFolder() const { return u"C:\\Users\\" + UserName; }
  std::u16string AppDataFolder() const { return UserProfileFolder() + u"\\AppData\\Roaming"; }
  std::u16string LocalAppDataFolder() const { return UserProfileFolder() + u"\\AppData\\Local"; }
  std::u16string TempFolder() const { return LocalAppDataFolder() + u"\\Temp"; }
};

class SimEnvironment : public Environment {
 public:
  SimEnvironment(WindowsLayout layout, SimFileSystem& files, SimDesktop& desktop, std::recursive_mutex& lock);

  // Set-up and read-back for tests.
  const WindowsLayout& Layout() const { return layout_; }
  void SetVariable(std::u16string_view name, std::u16string_view value);
  void RemoveVariable(std::u16string_view name);
  // True while a 32-bit program on 64-bit Windows sees System32 as SysWOW64: for
  // the calling thread, as the switch is a thread's own.
  bool FsRedirectionActive() const;
  // Each OutputDebugString call as it came, and the same text split into lines.
  const std::vector<std::u16string>& DebugOutput() const { return debugOutput_; }
  std::vector<std::u16string> DebugLines() const;
  const std::vector<BeepCall>& Beeps() const { return beeps_; }
  // What GetVersionExW answers with each form of its structure: by default the
  // machine's version on the NT platform, as a program without a compatibility
  // manifest sees it (6.2 for anything later); nullopt makes that form fail.
  void SetVersionAnswer(VersionStructure structure, std::optional<VersionInfo> answer);

  std::optional<std::u16string> GetVariable(std::u16string_view name) override;
  std::u16string ProgramPath() override { return layout_.ProgramPath; }
  std::u16string CommandLine() override { return layout_.CommandLine; }
  OsVersion GetOsVersion() override { return layout_.Version; }
  std::optional<VersionInfo> QueryVersion(VersionStructure structure) override;
  bool IsWow64() override { return layout_.Windows64; }
  bool DisableFsRedirection(FsRedirectionState& old) override;
  bool RevertFsRedirection(FsRedirectionState old) override;
  std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) override;
  std::u16string GetSystemDirectory(uint32_t bufferChars) override;
  std::u16string GetTempFolder() override;
  void Sleep(uint32_t milliseconds) override;
  uint32_t TickCount() override;
  void Beep(uint32_t frequency, uint32_t milliseconds) override;
  void OutputDebugString(std::u16string_view text) override;

 private:
  void SetDefaultVariables();

  WindowsLayout layout_;
  SimFileSystem& files_;
  SimDesktop& desktop_;
  std::recursive_mutex& lock_;
  std::vector<std::pair<std::u16string, std::u16string>> variables_;  // in the order they were set
  std::set<std::thread::id> redirectionOff_;  // the threads that switched redirection off
  std::vector<std::u16string> debugOutput_;
  std::vector<BeepCall> beeps_;
  std::map<VersionStructure, std::optional<VersionInfo>> versionAnswers_;
};

}  // namespace tonvex::sim
