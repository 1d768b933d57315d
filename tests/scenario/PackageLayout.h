#pragma once
// The package as its installer lays it out on a simulated machine, from one
// install configuration: the program folder with both programs, their icons,
// AudioConfig.cfg, a skin (with a nested folder), two languages and the
// manual; the per-user AudioConfig.cfg; the audio device service and its
// program in the native system folder; the Start-menu folder with its three
// shortcuts; the two device-ID groups, the Uninstall entry and the Run value in
// the 32-bit view of HKLM\SOFTWARE. Beside it, things of other products that an
// uninstall must leave: their folders, shortcuts, registry entries, filters.
// Tests change the keys before Write, and check with Remains()/OthersIntact().

#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/SimMachine.h"
#include "tests/scenario/InstallImage.h"

namespace tonvex::scenario {

class PackageLayout {
 public:
  PackageLayout();

  // The program folder's AudioConfig.cfg (ConfigKey and its helpers are the
  // panel image's).
  std::vector<ConfigKey> Config;
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  std::u16string Value(std::u16string_view section, std::u16string_view key) const;
  // The file's text (ANSI, sections in the order their keys first appear).
  std::string ConfigText() const;

  // The patterns of the two device-ID groups, each written as an accepted entry.
  std::vector<std::u16string> UsbIds;
  std::vector<std::u16string> HidIds;
  bool WriteUsbGroup = true;
  bool WriteHidGroup = true;

  // The user's language (the folder below the language folder); empty: none chosen.
  std::u16string DefaultLanguage = u"English";
  // The Uninstall section of each language file the layout writes, by language
  // folder (an empty name: Language.ini directly inside the language folder).
  struct LanguageFile {
    std::u16string Folder;
    std::string Bytes;  // the whole file, in any encoding the profile functions read
  };
  std::vector<LanguageFile> Languages;
  static std::string Utf16File(std::u16string_view text);

  // Where things are, from the keys (the machine gives the system folders).
  std::u16string ProgramFolder(sim::SimMachine& machine) const;  // ends in a backslash
  std::u16string UninstallerPath(sim::SimMachine& machine) const;
  // APPFileName with ".exe" unless it ends in it already.
  std::u16string PanelFileName() const;
  std::u16string UserFolder(sim::SimMachine& machine) const;      // ends in a backslash
  std::u16string ShortcutFolder(sim::SimMachine& machine) const;  // no trailing backslash

  void Write(sim::SimMachine& machine) const;

  // Every file and folder of the package that still exists, as the machine's
  // paths, and every registry entry of it (key paths, "key\\value" for values);
  // the uninstaller's own program and its folder are left out, Tailsweep removes them.
  std::vector<std::u16string> Remains(sim::SimMachine& machine) const;
  // What of the other products' things is missing or changed; empty when all is there.
  std::vector<std::u16string> OthersMissing(sim::SimMachine& machine) const;

  // A key below HKLM\SOFTWARE as the machine keeps it for a 32-bit program
  // (below WOW6432Node on 64-bit Windows).
  static std::u16string SoftwareKey(sim::SimMachine& machine, std::u16string_view below);
};

}  // namespace tonvex::scenario
