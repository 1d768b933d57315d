/*
 * Builds the profile paths from environment variables and folder names as text only; creating the
 * folders is left to the callers.
 */
#include "profiles/ProfileFolders.h"

namespace tonvex::profiles {

namespace {

constexpr size_t kEnvironmentChars = 256;

std::u16string UnderVariable(Environment& environment, std::u16string_view variable, std::u16string_view folder) {
  return EnvironmentValue(environment, variable) + u"\\" + std::u16string(folder);
}

}  // namespace

std::u16string EnvironmentValue(Environment& environment, std::u16string_view name) {
  std::optional<std::u16string> value = environment.GetVariable(name);
  // The size leaves out the terminator, which needs the last place: 255 characters still fit, 256
  // read as empty.
  if (!value || value->size() >= kEnvironmentChars) return {};
  return *value;
}

std::u16string PerUserFolder(Environment& environment, std::u16string_view userDataFolder) {
  return UnderVariable(environment, u"APPDATA", userDataFolder);
}

std::u16string LastProfilePath(Environment& environment, std::u16string_view userDataFolder) {
  return PerUserFolder(environment, userDataFolder) + u"\\" + std::u16string(kLastProfileName);
}

std::u16string DialogFolder(Environment& environment, std::u16string_view userDataFolder) {
  return UnderVariable(environment, u"USERPROFILE", userDataFolder);
}

std::u16string FolderOfSavedProfile(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  // "C:\P\a.ini" gives "C:\P", without the trailing backslash; "a.ini" and "\a.ini" come back
  // whole.
  if (slash == std::u16string_view::npos || slash == 0) return std::u16string(path);
  return std::u16string(path.substr(0, slash));
}

}  // namespace tonvex::profiles
