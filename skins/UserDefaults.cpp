/*
 * Locates the per-user settings file and moves the language and skin names between it and the
 * caller's strings. Callers build the path first and hand it to both the read and the write, which
 * share one existence check and the same section and key names, so a name saved here is found
 * again by the next read.
 */
#include "skins/UserDefaults.h"

#include "platform/Files.h"
#include "skins/FieldReader.h"

namespace tonvex::skins {

namespace {

constexpr std::u16string_view kUserSettingsFile = u"AudioConfig.cfg";

// A folder of that name does not count as the file.
bool FileExists(Files& files, std::u16string_view path) {
  const std::optional<uint32_t> attributes = files.GetAttributes(path);
  return attributes && (*attributes & FileAttribute::Directory) == 0;
}

}  // namespace

std::u16string UserSettingsPath(Environment& environment, std::u16string_view userDataFolder) {
  std::u16string path = environment.GetVariable(u"APPDATA").value_or(u"");
  path += u'\\';
  path += userDataFolder;
  path += u'\\';
  path += kUserSettingsFile;
  return path;
}

void ReadUserDefaults(Platform& platform, std::u16string_view path, std::u16string& languageName,
                      std::u16string& skinName) {
  if (!FileExists(platform.Files, path)) return;
  // The cut counts UTF-16 units: a value of 130 keeps its first 127.
  languageName = platform.Profile.GetString(path, u"Language", u"DefaultLanguage", u"", kValueBufferChars)
                     .substr(0, kNameChars);
  skinName = platform.Profile.GetString(path, u"Skin", u"DefaultSkin", u"", kValueBufferChars).substr(0, kNameChars);
}

void SaveUserDefaults(Platform& platform, std::u16string_view path, std::u16string_view languageName,
                      std::u16string_view skinName) {
  if (!FileExists(platform.Files, path)) return;
  platform.Profile.WriteString(path, u"Language", u"DefaultLanguage", languageName);
  platform.Profile.WriteString(path, u"Skin", u"DefaultSkin", skinName);
}

}  // namespace tonvex::skins
