/*
 * Carries the program's file calls to the simulated drives in two steps: Resolve parses the path
 * and swaps the system folder names, then the method of the same name on files_ works on the
 * parsed result. A path that does not parse stops at the first step and gives nullopt or false,
 * just as a failed call does. The redirection state is read anew at each call, so a switch takes
 * effect from the next one.
 */
#include "platform/sim/SimFiles.h"

#include "platform/Text.h"

namespace tonvex::sim {

std::optional<WindowsPath> SimFiles::Resolve(std::u16string_view path) const {
  auto parsed = files_.Parse(path);
  if (!parsed) return std::nullopt;
  // The size test keeps Parts[1] in range: C:\Windows alone has one part and passes through
  // unchanged.
  if (environment_.FsRedirectionActive() && parsed->Drive == u'C' && parsed->Parts.size() >= 2 &&
      EqualsNoCase(parsed->Parts[0], u"Windows")) {
    // Sysnative is the way a 32-bit program reaches the real System32 without
    // switching redirection off.
    if (EqualsNoCase(parsed->Parts[1], u"System32")) {
      parsed->Parts[1] = u"SysWOW64";
    } else if (EqualsNoCase(parsed->Parts[1], u"Sysnative")) {
      // C:\Windows\Sysnative\a.dll becomes C:\Windows\System32\a.dll and stays so: at most one
      // branch runs, so the new System32 is not turned into SysWOW64.
      parsed->Parts[1] = u"System32";
    }
  }
  return parsed;
}

std::optional<uint32_t> SimFiles::GetAttributes(std::u16string_view path) {
  auto resolved = Resolve(path);
  return resolved ? files_.GetAttributes(*resolved) : std::nullopt;
}
bool SimFiles::SetAttributes(std::u16string_view path, uint32_t attributes) {
  auto resolved = Resolve(path);
  return resolved && files_.SetAttributes(*resolved, attributes);
}
std::optional<std::vector<uint8_t>> SimFiles::ReadWholeFile(std::u16string_view path) {
  auto resolved = Resolve(path);
  return resolved ? files_.ReadWholeFile(*resolved) : std::nullopt;
}
bool SimFiles::WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  auto resolved = Resolve(path);
  return resolved && files_.WriteWholeFile(*resolved, bytes);
}
bool SimFiles::RewriteFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  auto resolved = Resolve(path);
  return resolved && files_.RewriteFile(*resolved, bytes);
}
bool SimFiles::DeleteFile(std::u16string_view path) {
  auto resolved = Resolve(path);
  return resolved && files_.DeleteFile(*resolved);
}
bool SimFiles::CreateFolder(std::u16string_view path) {
  auto resolved = Resolve(path);
  return resolved && files_.CreateFolder(*resolved);
}
bool SimFiles::RemoveFolder(std::u16string_view path) {
  auto resolved = Resolve(path);
  return resolved && files_.RemoveFolder(*resolved);
}
std::optional<std::vector<FolderEntry>> SimFiles::ListFolder(std::u16string_view folder) {
  auto resolved = Resolve(folder);
  return resolved ? files_.ListFolder(*resolved) : std::nullopt;
}

}  // namespace tonvex::sim
