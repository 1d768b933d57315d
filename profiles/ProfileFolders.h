#pragma once
// Where the profiles live: the last profile in the per-user data folder under
// %APPDATA%, the dialogs' own folder under %USERPROFILE%, and the folder of
// the profile last saved through the dialog.

#include <string>
#include <string_view>

#include "platform/Environment.h"

namespace tonvex::profiles {

inline constexpr std::u16string_view kLastProfileName = u"LastProfile.ini";
// [LastINI] Path of the program folder's configuration: the profile last saved through the dialog.
inline constexpr std::u16string_view kLastSavedSection = u"LastINI";
inline constexpr std::u16string_view kLastSavedKey = u"Path";

// An environment variable as a buffer of 256 characters takes it: a value
// that does not fit reads as empty, as one that is not set.
std::u16string EnvironmentValue(Environment& environment, std::u16string_view name);

// %APPDATA%\<user data folder>: the per-user files, the last profile among them.
std::u16string PerUserFolder(Environment& environment, std::u16string_view userDataFolder);
std::u16string LastProfilePath(Environment& environment, std::u16string_view userDataFolder);
// %USERPROFILE%\<user data folder>: where the dialogs start when nothing says otherwise.
std::u16string DialogFolder(Environment& environment, std::u16string_view userDataFolder);

// The folder of a saved profile's full name: the text before its last
// backslash, or the whole text when the only backslash is the first
// character or there is none.
std::u16string FolderOfSavedProfile(std::u16string_view path);

}  // namespace tonvex::profiles
