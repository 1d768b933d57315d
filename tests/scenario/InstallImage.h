#pragma once
// The install image a scenario test lays out on the simulated machine, as the
// package's installer leaves it: the program file in its folder, the program
// folder's AudioConfig.cfg with the install keys, the panel's keys and a
// device-ID catalogue made with the configuration store's own codec, the
// program's icon, a plain skin and a language of the test's own, and the
// per-user AudioConfig.cfg naming them. A test changes the keys before the
// image is written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/SimMachine.h"

namespace tonvex::scenario {

struct ConfigKey {
  std::u16string Section;
  std::u16string Key;
  std::u16string Value;
};

class InstallImage {
 public:
  InstallImage();

  // The install image the build made (a folder of the build machine): Write
  // copies its files as they are, AudioConfig.cfg included. Config holds that
  // file's keys, so a key a test sets or removes is changed in the copy;
  // Catalogue stays empty, the file's catalogue is the one shipped.
  static InstallImage FromHostFolder(const std::filesystem::path& folder);
  // The build's image folder, for tests of the shipped files.
  static std::filesystem::path BuiltImageFolder();

  // Where the program lives (its folder ends in a backslash).
  std::u16string ProgramFolder = u"C:\\Program Files (x86)\\Tonvex\\";
  std::u16string ProgramPath() const { return ProgramFolder + u"TonvexPanel.exe"; }
  std::u16string ConfigPath() const { return ProgramFolder + u"AudioConfig.cfg"; }

  // The program folder's AudioConfig.cfg, in order; Value() of a missing key is nullopt.
  std::vector<ConfigKey> Config;
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  void Remove(std::u16string_view section, std::u16string_view key);
  std::optional<std::u16string> Value(std::u16string_view section, std::u16string_view key) const;
  std::u16string Title() const { return Value(u"Install", u"InstallAppTitle").value_or(u""); }

  // Hardware-ID patterns of the catalogue section, each made into an entry
  // the panel accepts ("name,code").
  std::vector<std::u16string> Catalogue;

  // The choice the per-user AudioConfig.cfg holds (folder names).
  std::u16string UserSkin = u"Plain";
  std::u16string UserLanguage = u"English";

  // The per-user folder: %APPDATA% + "\" + InstallFolderName + "\".
  std::u16string UserFolder(sim::SimMachine& machine) const;

  // Writes everything onto the machine (once the keys are as the test wants them).
  void Write(sim::SimMachine& machine) const;

  // A skin's folder (with its trailing backslash) in the image's skin folder.
  std::u16string SkinPath(std::u16string_view skin) const;
  // The plain skin the image ships as "Plain": its description (every special
  // key, the window buttons, page tabs, the EQ page, the 3D link pictures and
  // the about window's logo) and its pictures, written into a folder.
  static std::string_view PlainSkinSetting();
  static void WritePlainSkin(sim::SimMachine& machine, std::u16string_view folder);
  // An 8-bit BMP of one colour (0x00RRGGBB) with a one-pixel frame.
  static std::string Bitmap(int32_t width, int32_t height, uint32_t fill);

  // The icon file the image ships (16 x 16, 32 bits), told apart from the
  // window's design-time icon by its colour.
  static std::vector<uint8_t> ProgramIcon();

 private:
  void WriteOwnFiles(sim::SimMachine& machine) const;
  void CopyHostFolder(sim::SimMachine& machine) const;

  std::filesystem::path hostFolder_;
  std::vector<ConfigKey> shippedConfig_;  // the keys of the host folder's AudioConfig.cfg
};

}  // namespace tonvex::scenario
