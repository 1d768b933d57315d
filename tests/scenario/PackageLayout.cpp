/*
 * Puts a complete installation on the simulated machine from a list of configuration keys,
 * together with neighbouring things of other products, and later tells what is left of each. The
 * constructor fills in the usual keys, a test changes them, and Write derives the folders, file
 * names and registry values from them through the small path methods. Remains and OthersMissing
 * work out the same paths again and look at the machine, as nothing is remembered about what was
 * written. The keys must therefore stay unchanged between Write and the checks, or the checks look
 * in other places.
 */
#include "tests/scenario/PackageLayout.h"

#include <algorithm>
#include <stdexcept>

#include "config/CataloguePassword.h"
#include "config/DeviceIdGroups.h"
#include "platform/Text.h"
#include "tools/catalogue/CatalogueEntries.h"

namespace tonvex::scenario {

namespace {

// For ASCII text the UTF-8 and ANSI bytes are the same, and the default keys are all ASCII.
std::string Ansi(std::u16string_view text) { return ToUtf8(text); }

// The quotation marks inside Label1 and Label2 are part of the text. The panel's [Main] section
// stands first, so a reader of the uninstall labels has to find its own section.
constexpr std::string_view kEnglishLanguage =
    "[Main]\r\n"
    "LabelPageEQ=EQ\r\n"
    "[Uninstall]\r\n"
    "LabelUninstallBtn=Uninstall\r\n"
    "LabelCancelBtn=Cancel\r\n"
    "Label1=Click \"Uninstall\" to remove 7.1 Tonvex\r\n"
    "Label2=from the computer or \"Cancel\" to quit\r\n"
    "LabelTitle=7.1 Tonvex Uninstall\r\n"
    "LabelWarning1=Please restart the computer to finish the uninstall.\r\n";

// What other products keep beside the package, as the machine's paths.
std::vector<std::u16string> OtherFiles(sim::SimMachine& machine) {
  // Built anew from the machine's layout on each call, so Write and OthersMissing work on the same
  // list without sharing state.
  const auto& layout = machine.Layout();
  // Some names repeat the package's own (a Skin folder, an AudioConfig.cfg) in another product's
  // folder, which shows a removal that goes by bare name. The desktop.ini files lie directly in
  // the parents of the package's folders, which shows a removal that goes one level too high.
  std::vector<std::u16string> files = {
      layout.ProgramFilesFolder() + u"\\Other Product\\Other.exe",
      layout.ProgramFilesFolder() + u"\\Other Product\\Skin\\Back.bmp",
      layout.AppDataFolder() + u"\\Other Product\\AudioConfig.cfg",
      layout.CommonProgramsFolder() + u"\\Other Product\\Other.lnk",
      layout.SystemFolder() + u"\\OtherService.exe",
      layout.WindowsFolder() + u"\\explorer.exe",
      layout.ProgramFilesFolder() + u"\\desktop.ini",
      layout.AppDataFolder() + u"\\desktop.ini",
      layout.CommonProgramsFolder() + u"\\desktop.ini",
  };
  // The service's 32-bit namesake on 64-bit Windows: only the native system
  // folder's file is ours.
  if (layout.Windows64) files.push_back(layout.SystemX86Folder() + u"\\AudioDeviceService.exe");
  return files;
}

// Holds views only, which works because the table below is made of string literals that live as
// long as the program.
struct OtherValue {
  std::u16string_view Key;  // below SOFTWARE
  std::u16string_view Name;
  std::u16string_view Data;
};
// The first two share the Run and Uninstall parent keys with the package, so deleting a whole
// parent instead of the package's own part is noticed. The third is a group key of its own
// directly below SOFTWARE.
constexpr OtherValue kOtherValues[] = {
    {u"Microsoft\\Windows\\CurrentVersion\\Run", u"OtherProduct", u"\"C:\\Other\\Other.exe\""},
    {u"Microsoft\\Windows\\CurrentVersion\\Uninstall\\OtherProduct", u"DisplayName", u"Other Product"},
    {u"ORV Other DeviceId Group", u"1", u"kept"},
};

// Writes one device-ID group, each pattern as a catalogue entry under a running number. The first
// pattern becomes the value "1", the second "2".
void WriteGroup(sim::SimMachine& machine, std::u16string_view group, const std::vector<std::u16string>& patterns) {
  const std::u16string key = PackageLayout::SoftwareKey(machine, group);
  bool created = false;
  // The key is created before the loop so that an empty pattern list still leaves a group key,
  // only without values. The created flag is required by the call and not used.
  machine.RegistryModel().Create(Hive::LocalMachine, sim::SplitKeyPath(key), created);
  for (size_t i = 0; i < patterns.size(); ++i) {
    tools::CatalogueEntry entry;
    std::u16string error;
    // A pattern the catalogue tool refuses stops the test here with its reason, instead of leaving
    // a group with an entry too few and a puzzling failure later.
    if (!tools::MakeCatalogueEntry(machine.Platform().Crypto, patterns[i], config::CataloguePasswordBytes(), entry,
                                   error)) {
      throw std::runtime_error("catalogue entry: " + ToUtf8(error));
    }
    machine.RegistryModel().SetValue(Hive::LocalMachine, key, FromUtf8(std::to_string(i + 1)),
                                     RegValue::FromString(entry.Text()));
  }
}

}  // namespace

PackageLayout::PackageLayout() {
  // The order counts: ConfigText writes the sections as they first appear here and the keys of a
  // section in this order.
  Config = {
      {u"Install", u"InstallAppTitle", u"7.1 Tonvex"},
      {u"Install", u"InstallIconFileName", u"TonvexPanel.ico"},
      {u"Install", u"InstallFolderName", u"Tonvex"},
      {u"Install", u"ShortcutFolderName", u"Tonvex"},
      {u"Install", u"AppShortcutName", u"7.1 Tonvex"},
      {u"Install", u"APPFileName", u"TonvexPanel"},
      {u"Install", u"UserManualShortcutName", u"7.1 Tonvex User Manual"},
      {u"Uninstall", u"UninstallAppTitle", u"7.1 Tonvex Uninstall"},
      {u"Uninstall", u"UninstallIconFileName", u"TonvexRemove.ico"},
      {u"Uninstall", u"UninstallShortcutName", u"Uninstall 7.1 Tonvex"},
      {u"Uninstall", u"Publisher", u"Tonvex"},
      {u"Uninstall", u"UninstallDisplayName", u"7.1 Tonvex"},
      {u"Uninstall", u"UninstallFileName", u"TonvexRemove.exe"},
      {u"Language", u"LanguageFolderName", u"Language"},
      {u"Skin", u"SkinFolderName", u"Skin"},
      {u"Skin", u"RegionCut", u"0"},
  };
  UsbIds = {u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"};
  HidIds = {u"HID\\VID_3A7C&PID_0152&REV_XXXX&MI_03"};
  // The folder name matches the initial DefaultLanguage, so the language the user's file names
  // does exist on the machine.
  Languages = {{u"English", std::string(kEnglishLanguage)}};
}

// Changes the first entry whose section and key match exactly, case included, and otherwise
// appends one. An appended key may stand far from its section in the list, but ConfigText gathers
// it under the right heading.
void PackageLayout::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  for (ConfigKey& entry : Config) {
    if (entry.Section == section && entry.Key == key) {
      entry.Value = value;
      return;
    }
  }
  Config.push_back({std::u16string(section), std::u16string(key), std::u16string(value)});
}

// A missing key and a key with an empty value both give an empty string. Write relies on this to
// leave out an icon whose name is removed or blank.
std::u16string PackageLayout::Value(std::u16string_view section, std::u16string_view key) const {
  for (const ConfigKey& entry : Config) {
    if (entry.Section == section && entry.Key == key) return entry.Value;
  }
  return {};
}

// Works in two passes: first the section names in order of appearance, then all keys of each
// section. Entries A/x, B/y, A/z give [A] with x and z, then [B] with y, so no heading appears
// twice.
std::string PackageLayout::ConfigText() const {
  std::vector<std::u16string> sections;
  for (const ConfigKey& entry : Config) {
    if (std::find(sections.begin(), sections.end(), entry.Section) == sections.end()) sections.push_back(entry.Section);
  }
  std::string config;
  for (const std::u16string& section : sections) {
    config += "[" + Ansi(section) + "]\r\n";
    for (const ConfigKey& entry : Config) {
      if (entry.Section == section) config += Ansi(entry.Key) + "=" + Ansi(entry.Value) + "\r\n";
    }
  }
  return config;
}

// Gives little-endian UTF-16 behind its byte order mark: "A" becomes FF FE 41 00. Surrogate pairs
// need no special care, as each 16-bit unit is written as it stands.
std::string PackageLayout::Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// The registry model is addressed by native paths, so the redirection a 32-bit program gets from
// Windows has to be spelled out here. Both the writing and the checking go through this method and
// so agree on the view.
std::u16string PackageLayout::SoftwareKey(sim::SimMachine& machine, std::u16string_view below) {
  std::u16string key = machine.Layout().Windows64 ? u"SOFTWARE\\WOW6432Node\\" : u"SOFTWARE\\";
  key += below;
  return key;
}

std::u16string PackageLayout::ProgramFolder(sim::SimMachine& machine) const {
  return machine.Layout().ProgramFilesFolder() + u"\\" + Value(u"Install", u"InstallFolderName") + u"\\";
}

std::u16string PackageLayout::PanelFileName() const {
  const std::u16string name = Value(u"Install", u"APPFileName");
  // The length is tested first because size() - 4 would wrap around for a shorter name.
  // "TonvexPanel" gets the extension added, while "Panel.EXE" stays as it is because case is
  // ignored.
  const bool withExtension = name.size() >= 4 && EqualsNoCase(std::u16string_view(name).substr(name.size() - 4), u".exe");
  return withExtension ? name : name + u".exe";
}

// Unlike the panel's name, this one is taken as written in the key, so the key must include the
// extension.
std::u16string PackageLayout::UninstallerPath(sim::SimMachine& machine) const {
  return ProgramFolder(machine) + Value(u"Uninstall", u"UninstallFileName");
}

std::u16string PackageLayout::UserFolder(sim::SimMachine& machine) const {
  return machine.Layout().AppDataFolder() + u"\\" + Value(u"Install", u"InstallFolderName") + u"\\";
}

std::u16string PackageLayout::ShortcutFolder(sim::SimMachine& machine) const {
  return machine.Layout().CommonProgramsFolder() + u"\\" + Value(u"Install", u"ShortcutFolderName");
}

// Can be called once the keys are final. It changes only the machine, never the layout, which
// keeps the later checks on the same paths.
void PackageLayout::Write(sim::SimMachine& machine) const {
  const std::u16string program = ProgramFolder(machine);
  machine.WriteTextFile(program + PanelFileName(), "MZ panel");
  machine.WriteTextFile(UninstallerPath(machine), "MZ uninstaller");
  const std::vector<uint8_t> icon = InstallImage::ProgramIcon();
  for (auto key : {u"InstallIconFileName", u"UninstallIconFileName"}) {
    // The first letter of the key tells its section: InstallIconFileName belongs to Install,
    // UninstallIconFileName to Uninstall.
    const std::u16string_view section = key[0] == u'I' ? u"Install" : u"Uninstall";
    // With an empty name the path would be the program folder itself, so no file is written then.
    if (auto name = Value(section, key); !name.empty()) {
      machine.WriteTextFile(program + name, std::string(icon.begin(), icon.end()));
    }
  }

  machine.WriteTextFile(program + u"AudioConfig.cfg", ConfigText());

  // The skin has a folder inside its folder, so an uninstall must go down more than one level to
  // clear it.
  const std::u16string skin = program + Value(u"Skin", u"SkinFolderName") + u"\\";
  machine.WriteTextFile(skin + u"Default\\SkinSetting.ini", "[Main]\r\nMainFormImage=Back.bmp,0,0,800,500\r\n");
  machine.WriteTextFile(skin + u"Default\\Back.bmp", "BM");
  machine.WriteTextFile(skin + u"Default\\Speakers\\Front.bmp", "BM");
  const std::u16string languages = program + Value(u"Language", u"LanguageFolderName") + u"\\";
  for (const LanguageFile& file : Languages) {
    // An empty folder name adds no separator: "English" gives Language\English\Language.ini, an
    // empty name gives Language\Language.ini.
    machine.WriteTextFile(languages + file.Folder + (file.Folder.empty() ? u"" : u"\\") + u"Language.ini", file.Bytes);
  }
  machine.WriteTextFile(program + u"Manual\\Manual.pdf", "%PDF");

  std::string user = "[Skin]\r\nDefaultSkin=Default\r\n";
  // Without a chosen language the whole section is left out, which is not the same as a section
  // with an empty value.
  if (!DefaultLanguage.empty()) user += "[Language]\r\nDefaultLanguage=" + Ansi(DefaultLanguage) + "\r\n";
  machine.WriteTextFile(UserFolder(machine) + u"AudioConfig.cfg", user);
  machine.WriteTextFile(UserFolder(machine) + u"Profiles\\Last.ini", "[EQ]\r\n");

  machine.WriteTextFile(machine.Layout().SystemFolder() + u"\\AudioDeviceService.exe", "MZ service");
  // The service starts out as running, so an uninstall meets it in use and not merely registered.
  sim::SimServiceSpec service;
  service.Name = u"AudioDeviceService";
  service.State = ServiceState::Running;
  machine.Services().AddService(service);

  const std::u16string shortcuts = ShortcutFolder(machine) + u"\\";
  // These two names are in the Install section. The third shortcut's name is in Uninstall, so it
  // is written on its own.
  for (auto key : {u"AppShortcutName", u"UserManualShortcutName"}) {
    machine.WriteTextFile(shortcuts + Value(u"Install", key) + u".lnk", "L");
  }
  machine.WriteTextFile(shortcuts + Value(u"Uninstall", u"UninstallShortcutName") + u".lnk", "L");

  // A cleared flag leaves the group key out entirely, whereas an empty pattern list leaves a key
  // without values.
  if (WriteUsbGroup) WriteGroup(machine, config::kUsbDeviceIdGroup, UsbIds);
  if (WriteHidGroup) WriteGroup(machine, config::kHidDeviceIdGroup, HidIds);
  // This key name is fixed and does not follow InstallFolderName or any other key. Remains looks
  // for the same name, so both must change together.
  const std::u16string uninstallKey =
      SoftwareKey(machine, u"Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt");
  const std::pair<std::u16string_view, std::u16string> uninstallValues[] = {
      {u"DisplayName", Value(u"Uninstall", u"UninstallDisplayName")},
      {u"UninstallString", u"\"" + UninstallerPath(machine) + u"\""},
      {u"DisplayIcon", program + Value(u"Uninstall", u"UninstallIconFileName")},
      {u"DisplayVersion", u"1.0.0.0"},
      {u"Publisher", Value(u"Uninstall", u"Publisher")},
  };
  for (const auto& [name, data] : uninstallValues) {
    machine.RegistryModel().SetValue(Hive::LocalMachine, uninstallKey, name, RegValue::FromString(data));
  }
  // The value's name is APPFileName as it stands, while the command uses PanelFileName. With the
  // default keys the value TonvexPanel holds the quoted path of TonvexPanel.exe followed by
  // -start.
  machine.RegistryModel().SetValue(
      Hive::LocalMachine, SoftwareKey(machine, u"Microsoft\\Windows\\CurrentVersion\\Run"),
      Value(u"Install", u"APPFileName"),
      RegValue::FromString(u"\"" + program + PanelFileName() + u"\" -start"));

  // OthersMissing expects exactly this content, so the word here and the bytes there must stay the
  // same.
  for (const std::u16string& path : OtherFiles(machine)) machine.WriteTextFile(path, "other");
  for (const OtherValue& value : kOtherValues) {
    machine.RegistryModel().SetValue(Hive::LocalMachine, SoftwareKey(machine, value.Key), value.Name,
                                     RegValue::FromString(value.Data));
  }
}

std::vector<std::u16string> PackageLayout::Remains(sim::SimMachine& machine) const {
  std::vector<std::u16string> remains;
  auto& files = machine.FileSystem();
  const std::u16string program = ProgramFolder(machine);
  // A program folder that is gone adds nothing. One that is still there is read one level deep, so
  // a leftover Skin folder is reported once by its own name and not file by file.
  if (auto entries = files.ListFolder(program)) {
    for (const auto& entry : *entries) {
      if (!EqualsNoCase(entry.Name, Value(u"Uninstall", u"UninstallFileName"))) remains.push_back(program + entry.Name);
    }
  }
  for (const std::u16string& path :
       {UserFolder(machine), ShortcutFolder(machine), machine.Layout().SystemFolder() + u"\\AudioDeviceService.exe"}) {
    if (files.Exists(path)) remains.push_back(path);
  }
  auto& registry = machine.RegistryModel();
  // The explicit string_view gives the list one element type, without which the loop would not
  // compile. The groups are looked for whatever the two write flags say.
  for (auto group : {config::kUsbDeviceIdGroup, config::kHidDeviceIdGroup,
                     std::u16string_view(u"Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt")}) {
    if (registry.KeyExists(Hive::LocalMachine, SoftwareKey(machine, group))) {
      remains.push_back(SoftwareKey(machine, group));
    }
  }
  const std::u16string run = SoftwareKey(machine, u"Microsoft\\Windows\\CurrentVersion\\Run");
  // The Run key belongs to all programs and is expected to stay, so only the package's value in it
  // counts as a remainder.
  if (registry.GetValue(Hive::LocalMachine, run, Value(u"Install", u"APPFileName"))) {
    remains.push_back(run + u"\\" + Value(u"Install", u"APPFileName"));
  }
  return remains;
}

std::vector<std::u16string> PackageLayout::OthersMissing(sim::SimMachine& machine) const {
  std::vector<std::u16string> missing;
  for (const std::u16string& path : OtherFiles(machine)) {
    // The content is compared and not just the presence, so a file that was emptied or overwritten
    // is reported as well.
    if (machine.FileSystem().ReadWholeFile(path) != std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}) {
      missing.push_back(path);
    }
  }
  for (const OtherValue& value : kOtherValues) {
    auto data = machine.RegistryModel().GetValue(Hive::LocalMachine, SoftwareKey(machine, value.Key), value.Name);
    // Deleted and altered values are reported alike, by the path of their key without the value's
    // name.
    if (!data || data->AsString() != value.Data) missing.push_back(SoftwareKey(machine, value.Key));
  }
  return missing;
}

}  // namespace tonvex::scenario
