/*
 * Turns a folder and a name into a path shown to lie below that folder. ChildPath brings both the
 * folder and the joined path into canonical form, and IsStrictlyInside then compares them as text,
 * which is valid only because both have that form.
 */
#include "uninstaller/RemovalPaths.h"

#include <vector>

#include "config/InstallConfig.h"
#include "platform/Text.h"

namespace tonvex::uninstaller {

namespace {

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::optional<std::u16string> CanonicalPath(std::u16string_view path) {
  // The separator in third place is required, so the drive-relative "C:a" is refused.
  if (path.size() < 3 || !IsDriveLetter(path[0]) || path[1] != u':' || !IsSeparator(path[2])) return std::nullopt;
  std::vector<std::u16string_view> parts;
  size_t start = 3;
  // With "<=" a trailing separator yields one last empty part, which is skipped.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::u16string_view part = path.substr(start, end - start);
    if (part == u"..") {
      // "C:\a\..\b" becomes "C:\b", while "C:\.." has nothing to drop and is refused.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != u".") {
      // Windows trims trailing dots and spaces; a part made of nothing else
      // would name the folder itself or its parent.
      const size_t kept = part.find_last_not_of(u". ");
      if (kept == std::u16string_view::npos) return std::nullopt;
      // "a. " is stored as "a", the name Windows would use.
      parts.push_back(part.substr(0, kept + 1));
    }
    start = end + 1;
  }
  std::u16string canonical;
  canonical.push_back(path[0] >= u'a' ? static_cast<char16_t>(path[0] - u'a' + u'A') : path[0]);
  canonical += u":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) canonical.push_back(u'\\');
    canonical += parts[i];
  }
  return canonical;
}

bool IsStrictlyInside(std::u16string_view path, std::u16string_view folder) {
  // The prefix alone is not enough: "C:\ab" begins with "C:\a", but the next character is "b" and
  // not a separator.
  if (path.size() <= folder.size() || !EqualsNoCase(path.substr(0, folder.size()), folder)) return false;
  // The root "X:\" ends in its separator already.
  return folder.back() == u'\\' || path[folder.size()] == u'\\';
}

std::optional<std::u16string> ChildPath(std::u16string_view folder, std::u16string_view name) {
  if (!config::IsPathComponent(name)) return std::nullopt;
  auto base = CanonicalPath(folder);
  if (!base) return std::nullopt;
  std::u16string joined = *base;
  if (joined.back() != u'\\') joined.push_back(u'\\');
  joined += name;
  auto child = CanonicalPath(joined);
  if (!child || !IsStrictlyInside(*child, *base)) return std::nullopt;
  return child;
}

}  // namespace tonvex::uninstaller
