/*
 * Turns path text into a drive letter and a list of names, and back again. ParseWindowsPath starts
 * from a copy of the current folder, drops what the text overrides and folds the remaining names
 * onto the list one by one. AbsoluteWindowsPath puts a strict check of the form in front and turns
 * a refusal into an exception.
 */
#include "platform/sim/WindowsPath.h"

#include <stdexcept>

#include "platform/Text.h"

namespace tonvex::sim {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Characters Windows does not allow in a file or folder name.
bool IsValidName(std::u16string_view name) {
  for (char16_t c : name) {
    if (c < 0x20) return false;
    switch (c) {
      case u'<': case u'>': case u':': case u'"': case u'|': case u'?': case u'*':
        return false;
      default:
        break;
    }
  }
  return true;
}

// Win32 drops trailing dots and blanks of every name ("file." is "file").
std::u16string_view TrimName(std::u16string_view name) {
  while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.remove_suffix(1);
  return name;
}

}  // namespace

std::u16string WindowsPath::Text() const {
  std::u16string text{Drive, u':'};
  // A bare C: would mean the current folder of that drive, so the root keeps its backslash.
  if (Parts.empty()) return text + u"\\";
  for (const auto& part : Parts) {
    text += u'\\';
    text += part;
  }
  return text;
}

WindowsPath WindowsPath::Parent() const {
  WindowsPath parent = *this;
  parent.FolderOnly = false;
  // The root is its own parent, so a loop going upwards has to stop at IsRoot.
  if (!parent.Parts.empty()) parent.Parts.pop_back();
  return parent;
}

std::optional<WindowsPath> ParseWindowsPath(std::u16string_view path, const WindowsPath& currentFolder) {
  constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
  // Removed first, because its two leading backslashes would otherwise be taken for a UNC path.
  if (path.substr(0, kLongPrefix.size()) == kLongPrefix) path.remove_prefix(kLongPrefix.size());
  if (path.empty()) return std::nullopt;

  WindowsPath result = currentFolder;
  if (path.size() >= 2 && IsLetter(path[0]) && path[1] == u':') {
    const char16_t drive = UpperChar(path[0]);
    path.remove_prefix(2);
    // With C:\A as the current folder, C:x gives C:\A\x, C:\x gives C:\x, and D:x starts at the
    // root of D.
    if (drive != currentFolder.Drive) {
      result = WindowsPath{drive, {}};
    }
    if (!path.empty() && IsSeparator(path[0])) result.Parts.clear();
  } else if (IsSeparator(path[0])) {
    if (path.size() >= 2 && IsSeparator(path[1])) return std::nullopt;  // UNC: no network here
    result.Parts.clear();
  }

  // Set in every case, since the copy of currentFolder may carry a flag of its own.
  result.FolderOnly = !path.empty() && IsSeparator(path.back());
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::u16string_view raw = path.substr(start, end - start);
    // Compared before trimming, which would reduce it to an empty name. At the root it has no
    // effect.
    if (raw == u"..") {
      if (!result.Parts.empty()) result.Parts.pop_back();
    } else if (!raw.empty() && raw != u".") {
      if (!IsValidName(raw)) return std::nullopt;
      const auto name = TrimName(raw);
      // A name made only of dots and blanks, such as "...", trims to nothing and adds no part.
      if (!name.empty()) result.Parts.emplace_back(name);
    }
    if (end >= path.size()) break;
    start = end + 1;
  }
  return result;
}

WindowsPath AbsoluteWindowsPath(std::u16string_view path) {
  if (path.size() < 3 || !IsLetter(path[0]) || path[1] != u':' || !IsSeparator(path[2])) {
    throw std::invalid_argument("not an absolute Windows path: " + ToUtf8(path));
  }
  auto parsed = ParseWindowsPath(path, WindowsPath{UpperChar(path[0]), {}});
  if (!parsed) throw std::invalid_argument("invalid Windows path: " + ToUtf8(path));
  return *parsed;
}

}  // namespace tonvex::sim
