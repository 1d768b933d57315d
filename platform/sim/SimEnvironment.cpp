/*
 * Answers a simulated program's questions about its process and its Windows from a fixed layout
 * plus state that calls change. The constructor fills the variables from the layout once; after
 * that the two are independent, so setting APPDATA does not move the shell folder. Shell folder
 * queries go on to the simulated file system, and sleeps, ticks and beeps to the desktop. The
 * changing state is guarded by a mutex handed in from outside, which must be recursive because one
 * method calls another while holding it.
 */
#include "platform/sim/SimEnvironment.h"

#include <algorithm>

#include "platform/Text.h"

namespace tonvex::sim {

// The file system, desktop and mutex are held by reference and must outlive this object.
// SetDefaultVariables reads layout_, so it runs only after the members are set.
SimEnvironment::SimEnvironment(WindowsLayout layout, SimFileSystem& files, SimDesktop& desktop,
                               std::recursive_mutex& lock)
    : layout_(std::move(layout)), files_(files), desktop_(desktop), lock_(lock) {
  SetDefaultVariables();
}

// The variables a user's process sees on a freshly installed Windows; a 32-bit
// process on 64-bit Windows gets the (x86) folders as its ProgramFiles.
void SimEnvironment::SetDefaultVariables() {
  const auto& l = layout_;
  SetVariable(u"ALLUSERSPROFILE", l.ProgramDataFolder());
  SetVariable(u"APPDATA", l.AppDataFolder());
  SetVariable(u"CommonProgramFiles", l.ProgramFilesFolder() + u"\\Common Files");
  // On 64-bit Windows the plain and the (x86) names give the same folder, and only the W6432 name
  // leads to the native one, C:\Program Files\Common Files.
  if (l.Windows64) {
    SetVariable(u"CommonProgramFiles(x86)", l.ProgramFilesFolder() + u"\\Common Files");
    SetVariable(u"CommonProgramW6432", l.NativeProgramFilesFolder() + u"\\Common Files");
  }
  SetVariable(u"COMPUTERNAME", u"TONVEX-SIM");
  SetVariable(u"ComSpec", l.SystemFolder() + u"\\cmd.exe");
  SetVariable(u"HOMEDRIVE", u"C:");
  SetVariable(u"HOMEPATH", u"\\Users\\" + l.UserName);
  SetVariable(u"LOCALAPPDATA", l.LocalAppDataFolder());
  SetVariable(u"NUMBER_OF_PROCESSORS", u"4");
  SetVariable(u"OS", u"Windows_NT");
  SetVariable(u"Path", l.SystemFolder() + u";" + l.WindowsFolder() + u";" + l.SystemFolder() + u"\\Wbem");
  SetVariable(u"PATHEXT", u".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC");
  // Stays x86 on 64-bit Windows as well, because it describes the 32-bit process; the variable
  // after it tells of the 64-bit system.
  SetVariable(u"PROCESSOR_ARCHITECTURE", u"x86");
  if (l.Windows64) SetVariable(u"PROCESSOR_ARCHITEW6432", u"AMD64");
  SetVariable(u"ProgramData", l.ProgramDataFolder());
  SetVariable(u"ProgramFiles", l.ProgramFilesFolder());
  if (l.Windows64) {
    SetVariable(u"ProgramFiles(x86)", l.ProgramFilesFolder());
    SetVariable(u"ProgramW6432", l.NativeProgramFilesFolder());
  }
  SetVariable(u"PUBLIC", u"C:\\Users\\Public");
  SetVariable(u"SystemDrive", u"C:");
  SetVariable(u"SystemRoot", l.WindowsFolder());
  SetVariable(u"TEMP", l.TempFolder());
  SetVariable(u"TMP", l.TempFolder());
  SetVariable(u"USERDOMAIN", u"TONVEX-SIM");
  SetVariable(u"USERNAME", l.UserName);
  SetVariable(u"USERPROFILE", l.UserProfileFolder());
  SetVariable(u"windir", l.WindowsFolder());
}

void SimEnvironment::SetVersionAnswer(VersionStructure structure, std::optional<VersionInfo> answer) {
  std::lock_guard guard(lock_);
  versionAnswers_[structure] = answer;
}

std::optional<VersionInfo> SimEnvironment::QueryVersion(VersionStructure structure) {
  std::lock_guard guard(lock_);
  // An entry that holds nullopt is returned as it is and makes the query fail; only a missing
  // entry falls through to the layout's version.
  if (auto set = versionAnswers_.find(structure); set != versionAnswers_.end()) return set->second;
  // Windows 8.1 and later tell an unmarked program that they are 6.2.
  const OsVersion& v = layout_.Version;
  // Versions 10.0 and 6.3 are both reported as 6.2, while 6.1 is reported unchanged.
  const bool later = v.Major > 6 || (v.Major == 6 && v.Minor > 2);
  return later ? VersionInfo{OsPlatform::WindowsNt, 6, 2} : VersionInfo{OsPlatform::WindowsNt, v.Major, v.Minor};
}

// Names match without case, and a known one keeps its first spelling and its place: setting PATH
// replaces the value stored under Path. An empty value is stored and does not remove the variable.
void SimEnvironment::SetVariable(std::u16string_view name, std::u16string_view value) {
  std::lock_guard guard(lock_);
  for (auto& [key, current] : variables_) {
    if (EqualsNoCase(key, name)) {
      current = value;
      return;
    }
  }
  variables_.emplace_back(name, value);
}

void SimEnvironment::RemoveVariable(std::u16string_view name) {
  std::lock_guard guard(lock_);
  std::erase_if(variables_, [name](const auto& entry) { return EqualsNoCase(entry.first, name); });
}

// Gives a copy, which stays valid after the lock is released. A variable set to nothing comes back
// as an empty string, not as nullopt.
std::optional<std::u16string> SimEnvironment::GetVariable(std::u16string_view name) {
  std::lock_guard guard(lock_);
  for (const auto& [key, value] : variables_) {
    if (EqualsNoCase(key, name)) return value;
  }
  return std::nullopt;
}

bool SimEnvironment::FsRedirectionActive() const {
  std::lock_guard guard(lock_);
  return layout_.Windows64 && !redirectionOff_.contains(std::this_thread::get_id());
}

// The state handed back is 1 when redirection was already off, 0 when it was on.
bool SimEnvironment::DisableFsRedirection(FsRedirectionState& old) {
  std::lock_guard guard(lock_);
  if (!layout_.Windows64) return false;  // the functions fail outside WOW64
  // insert tells whether the thread was new to the set, so a first call stores 0 and a nested
  // second one stores 1.
  old.Value = redirectionOff_.insert(std::this_thread::get_id()).second ? 0 : 1;
  return true;
}

bool SimEnvironment::RevertFsRedirection(FsRedirectionState old) {
  std::lock_guard guard(lock_);
  if (!layout_.Windows64) return false;
  // Puts back the saved state instead of simply switching redirection on. After two nested calls,
  // reverting with the inner 1 leaves it off, and reverting with the outer 0 turns it on again.
  if (old.Value != 0) {
    redirectionOff_.insert(std::this_thread::get_id());
  } else {
    redirectionOff_.erase(std::this_thread::get_id());
  }
  return true;
}

std::optional<std::u16string> SimEnvironment::GetShellFolder(ShellFolder folder, bool create) {
  std::lock_guard guard(lock_);
  std::u16string path;
  switch (folder) {
    case ShellFolder::ProgramFiles: path = layout_.ProgramFilesFolder(); break;
    case ShellFolder::System: path = layout_.SystemFolder(); break;
    case ShellFolder::SystemX86: path = layout_.SystemX86Folder(); break;
    case ShellFolder::CommonPrograms: path = layout_.CommonProgramsFolder(); break;
    case ShellFolder::CommonAppData: path = layout_.ProgramDataFolder(); break;
    case ShellFolder::AppData: path = layout_.AppDataFolder(); break;
  }
  // The path is still empty when the switch has no case for the folder asked for.
  if (path.empty()) return std::nullopt;
  if (create) {
    // Fails when the folders cannot be made, for example because a file has the name of one of
    // them.
    if (!files_.EnsureFolders(AbsoluteWindowsPath(path))) return std::nullopt;
  } else if (!files_.Exists(path)) {
    return std::nullopt;  // the query fails for a folder that is not there
  }
  return path;
}

std::u16string SimEnvironment::GetSystemDirectory(uint32_t bufferChars) {
  const std::u16string path = layout_.SystemFolder();
  // The size includes the terminating null: C:\Windows\system32 has 19 characters, so 20 is enough
  // and 19 gives an empty string.
  if (path.size() + 1 > bufferChars) return {};
  return path;
}

// GetTempPathW: TMP, then TEMP, then USERPROFILE, then the Windows folder.
std::u16string SimEnvironment::GetTempFolder() {
  std::lock_guard guard(lock_);
  std::u16string path;
  // A variable that is empty counts as unset and the search goes on. GetVariable takes the lock a
  // second time here.
  for (auto name : {u"TMP", u"TEMP", u"USERPROFILE"}) {
    if (auto value = GetVariable(name); value && !value->empty()) {
      path = *value;
      break;
    }
  }
  if (path.empty()) path = layout_.WindowsFolder();
  // The result ends in a backslash whether or not the variable did. The path cannot be empty at
  // this point, as the Windows folder has filled any gap.
  if (path.back() != u'\\') path += u'\\';
  return path;
}

// Never under the machine's lock: the other programs run on while this one sleeps.
void SimEnvironment::Sleep(uint32_t milliseconds) { desktop_.Sleep(milliseconds); }

// Wraps after 49.7 days, as GetTickCount does.
uint32_t SimEnvironment::TickCount() { return desktop_.TickCount(); }

// Beep returns when the sound has played.
void SimEnvironment::Beep(uint32_t frequency, uint32_t milliseconds) {
  {
    // The inner block ends the lock before the sleep, so other threads can use the machine while
    // the sound plays.
    std::lock_guard guard(lock_);
    beeps_.push_back({frequency, milliseconds});
  }
  desktop_.Sleep(milliseconds);
}

void SimEnvironment::OutputDebugString(std::u16string_view text) {
  std::lock_guard guard(lock_);
  debugOutput_.emplace_back(text);
}

std::vector<std::u16string> SimEnvironment::DebugLines() const {
  std::lock_guard guard(lock_);
  std::u16string all;
  // The texts are joined before they are split, because one line may come in several calls: "ab"
  // and then "c\nd" give "abc" and "d". Blank lines in between are kept, but a line feed at the
  // very end adds no empty line.
  for (const auto& text : debugOutput_) all += text;
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(u'\n', start);
    if (end == std::u16string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace tonvex::sim
