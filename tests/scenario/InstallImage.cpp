/*
 * Puts an installed program with its config, skin, language and icon onto a simulated machine, so
 * that scenarios start from a known state. A test takes either the built-in image or one read from
 * a host folder, edits its keys through Set and Remove, and then calls Write. Write generates the
 * files from Config and Catalogue, or copies the host folder and applies just the keys that differ
 * from the shipped ones. Edits made after Write do not reach the machine until it is called again.
 * The user's own config file is written last in both cases.
 */
#include "tests/scenario/InstallImage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "config/CataloguePassword.h"
#include "config/DeviceIdGroups.h"
#include "config/IniText.h"
#include "platform/Text.h"
#include "tools/catalogue/CatalogueEntries.h"
#include "ui/MainFormTable.h"

namespace tonvex::scenario {

namespace {

// Low byte first, bits above 16 dropped: 0x0128 gives the bytes 28 01.
void Le16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Low half first, so 0x202830 gives 30 28 20 00, which is the B, G, R, 0 order a palette entry
// needs.
void Le32(std::string& out, uint32_t v) {
  Le16(out, v & 0xFFFF);
  Le16(out, v >> 16);
}

// An 8-bit BMP of one colour (0x00RRGGBB) with a one-pixel frame of another.
std::string FramedBmp(int32_t width, int32_t height, uint32_t fill, uint32_t frame) {
  // BMP rows are padded to a multiple of four bytes: a width of 57 gives 60, a width of 30 gives
  // 32, and 24 stays 24.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) + 3) / 4 * 4;
  // File header, info header and two palette entries of four bytes: the pixels begin at 62.
  const uint32_t pixelOffset = 14 + 40 + 2 * 4;
  std::string out = "BM";
  // The whole file's size. For 57 x 49 that is 62 + 60 * 49 = 3002 bytes.
  Le32(out, pixelOffset + rowBytes * static_cast<uint32_t>(height));
  Le32(out, 0);
  Le32(out, pixelOffset);
  Le32(out, 40);
  Le32(out, static_cast<uint32_t>(width));
  Le32(out, static_cast<uint32_t>(height));
  // One plane, then 8 bits per pixel: each pixel is one byte that indexes the palette.
  Le16(out, 1);
  Le16(out, 8);
  Le32(out, 0);  // no compression
  Le32(out, rowBytes * static_cast<uint32_t>(height));
  Le32(out, 2835);
  Le32(out, 2835);
  Le32(out, 2);  // palette entries
  Le32(out, 0);
  Le32(out, fill);  // palette: B, G, R, 0 as little-endian 0x00RRGGBB
  Le32(out, frame);
  // A positive height means that BMP rows run from the bottom up; the frame is the same at top and
  // bottom, so the order does not show.
  for (int32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < rowBytes; ++x) {
      const bool edge = x == 0 || x + 1 >= static_cast<uint32_t>(width) || y == 0 || y + 1 == height;
      // The right-hand test in edge also holds for padding bytes, so x is checked against the
      // width again. With a width of 57, x = 56 is frame and 57 to 59 are padding, written as 0.
      out.push_back(static_cast<char>(x < static_cast<uint32_t>(width) && edge ? 1 : 0));
    }
  }
  return out;
}

}  // namespace

std::string InstallImage::Bitmap(int32_t width, int32_t height, uint32_t fill) {
  return FramedBmp(width, height, fill, 0x8898A8);
}

namespace {

std::string Ansi(std::u16string_view text) { return ToUtf8(text); }

// Binary mode keeps the bytes as they are, which matters for pictures and for CRLF line ends. A
// file that cannot be opened throws, so a wrong folder stops the test at once.
std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The keys of an INI file in their order (sections and keys as written).
std::vector<ConfigKey> ReadConfigKeys(const std::string& bytes) {
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  size_t mark = 0;
  const config::IniTextEncoding encoding = config::DetectEncoding(data, mark);
  std::u16string text;
  // DetectEncoding sets mark to the number of leading bytes to skip, so a byte-order mark does not
  // become part of the first line.
  if (!config::DecodeText(encoding, data.subspan(mark), text)) throw std::runtime_error("AudioConfig.cfg: bad text");
  std::vector<std::u16string_view> lines;
  config::SplitLines(text, lines);
  std::vector<ConfigKey> keys;
  std::u16string section;
  for (std::u16string_view line : lines) {
    // The brackets are cut off: [Skin] has 6 characters, and the 4 from index 1 are the section.
    // Keys before any such line get an empty section.
    if (line.starts_with(u'[') && line.ends_with(u']')) {
      section = line.substr(1, line.size() - 2);
    } else if (const size_t equals = line.find(u'='); equals != std::u16string_view::npos && !line.starts_with(u';')) {
      // Split at the first equals sign, so a=b=c gives the key a and the value b=c. Nothing is
      // trimmed; blanks stay part of the key or value.
      keys.push_back({section, std::u16string(line.substr(0, equals)), std::u16string(line.substr(equals + 1))});
    }
  }
  return keys;
}

struct SkinPicture {
  std::string_view File;
  int32_t width;
  int32_t height;
  uint32_t Fill;
};

// The plain skin's pictures and its description: a background, the window
// buttons, the page tabs and the EQ page's switch, bars and sliders.
constexpr SkinPicture kSkinPictures[] = {
    {"Back.bmp", 800, 500, 0x202830},    {"Button.bmp", 24, 24, 0x506070},  {"ButtonDown.bmp", 24, 24, 0x8090A0},
    {"Tab.bmp", 120, 28, 0x304050},      {"TabDown.bmp", 120, 28, 0x5080B0}, {"Page.bmp", 760, 380, 0x283038},
    {"Switch.bmp", 60, 24, 0x405060},    {"SwitchOn.bmp", 60, 24, 0x40A060}, {"Bar.bmp", 8, 220, 0x101418},
    {"Slider.bmp", 30, 14, 0xC0C8D0},    {"Logo.bmp", 57, 49, 0xB07030},    {"Link.bmp", 40, 20, 0x607080},
    {"LinkDep.bmp", 40, 20, 0x70A070},   {"LinkInv.bmp", 40, 20, 0xA07070},
};

// File names here must occur in kSkinPictures, or the skin would point to a picture that
// WritePlainSkin does not write. Positions follow from the picture sizes: a slider 30 wide at 189
// and a bar 8 wide at 200 both have their middle at 204. The bar's 220 less the slider's 14 leaves
// 206 of travel, and 150 + 206 / 2 = 253 puts the slider at mid-height.
constexpr std::string_view kSkinSetting =
    "[Main]\r\n"
    "MainFormImage=Back.bmp,0,0,800,500\r\n"
    "CloseImageUp=Button.bmp,766,10\r\n"
    "CloseImageDown=ButtonDown.bmp,766,10\r\n"
    "MinimizeImageUp=Button.bmp,736,10\r\n"
    "MinimizeImageDown=ButtonDown.bmp,736,10\r\n"
    "Menu3ImageUp=Button.bmp,700,10\r\n"
    "Menu3ImageDown=ButtonDown.bmp,700,10\r\n"
    "LogoImage=Logo.bmp,20,4\r\n"
    "BevelLine=0\r\n"
    "PageEQUpImage=Tab.bmp,20,60\r\n"
    "PageEffectUpImage=Tab.bmp,150,60\r\n"
    "PageMicUpImage=Tab.bmp,280,60\r\n"
    "PageVirtual7p1UpImage=Tab.bmp,410,60\r\n"
    "PageEQDownImage=TabDown.bmp,20,60\r\n"
    "PageEffectDownImage=TabDown.bmp,150,60\r\n"
    "PageMicDownImage=TabDown.bmp,280,60\r\n"
    "PageVirtual7p1DownImage=TabDown.bmp,410,60\r\n"
    "[EQ]\r\n"
    "Back_EQImage=Page.bmp,20,100\r\n"
    "EQEQENImageUp=Switch.bmp,40,120\r\n"
    "EQEQENImageDown=SwitchOn.bmp,40,120\r\n"
    "EQ60HzBarImage=Bar.bmp,200,150\r\n"
    "EQ300HzBarImage=Bar.bmp,300,150\r\n"
    "EQ1200HzBarImage=Bar.bmp,400,150\r\n"
    "EQ3600HzBarImage=Bar.bmp,500,150\r\n"
    "EQ12000HzBarImage=Bar.bmp,600,150\r\n"
    "EQ60HzSliderImage=Slider.bmp,189,253\r\n"
    "EQ300HzSliderImage=Slider.bmp,289,253\r\n"
    "EQ1200HzSliderImage=Slider.bmp,389,253\r\n"
    "EQ3600HzSliderImage=Slider.bmp,489,253\r\n"
    "EQ12000HzSliderImage=Slider.bmp,589,253\r\n"
    "EQSlider=150,206\r\n"
    "[3D]\r\n"
    "D3AlphaIndepImage=Link.bmp,300,200\r\n"
    "D3AlphaDepImage=LinkDep.bmp,300,200\r\n"
    "D3AlphaInvImage=LinkInv.bmp,300,200\r\n"
    "D3BetaIndepImage=Link.bmp,300,240\r\n"
    "D3BetaDepImage=LinkDep.bmp,300,240\r\n"
    "D3BetaInvImage=LinkInv.bmp,300,240\r\n"
    "[About]\r\n"
    "LogoImage=Logo.bmp,16,20,57,49\r\n"
    "[Mic]\r\n"
    "MicSlider=150,206\r\n"
    "MicProgressLength=300\r\n"
    "[Virtual7ch1]\r\n"
    "VirtualCenter=400,290,120\r\n";
constexpr std::string_view kSkinName = "Plain";

// Colours are decimal here: 12632256 is 0xC0C0C0 and 16777215 is 0xFFFFFF.
constexpr std::string_view kLanguage =
    "[GlobalFont]\r\n"
    "ColorUp=12632256\r\n"
    "ColorDown=16777215\r\n"
    "Font=Arial\r\n"
    "FontSize=9\r\n"
    "[Main]\r\n"
    "LabelMenu3=About,,,,,700,36\r\n"
    "LabelPageEQ=EQ,,,,,40,66\r\n"
    "LabelPageEffect=Effect,,,,,170,66\r\n"
    "LabelPageMic=Mic,,,,,300,66\r\n"
    "LabelPageVirtual7ch1=Virtual 7.1,,,,,420,66\r\n"
    "LabelActive=Device Active,,,,,600,470\r\n"
    "LabelUnDriver=Driver Missing,,,,,600,470\r\n"
    "LabelUnactive=Device Unactive,,,,,600,470\r\n"
    "LabelWarning=Please connect the device.\r\n"
    "[EQ]\r\n"
    "LabelEQEnable=EQ-EN,,,,,48,124\r\n"
    "[About]\r\n"
    "LabelAbout=Tonvex Audio Panel for the test's own machine.,0,,Tahoma,9\r\n";

}  // namespace

// Fills in the built-in image's defaults. The order counts, because WriteOwnFiles writes sections
// as they first appear and keys as they stand. Catalogue holds plain device IDs; they become
// config entries only in WriteOwnFiles.
InstallImage::InstallImage() {
  Config = {
      {u"Install", u"InstallAppTitle", u"Tonvex Audio Panel"},
      {u"Install", u"InstallIconFileName", u"TonvexPanel.ico"},
      {u"Install", u"InstallFolderName", u"Tonvex"},
      {u"Install", u"ShortcutFolderName", u"Tonvex"},
      {u"Install", u"AppShortcutName", u"Tonvex Audio Panel"},
      {u"Install", u"APPFileName", u"TonvexPanel.exe"},
      {u"Uninstall", u"UninstallAppTitle", u"Tonvex Uninstall"},
      {u"Uninstall", u"UninstallFileName", u"TonvexRemove.exe"},
      {u"Uninstall", u"Publisher", u"Tonvex"},
      {u"Language", u"LanguageFolderName", u"Language"},
      {u"MultiLanguageFolderMap", u"English", u"English"},
      {u"Skin", u"SkinFolderName", u"Skin"},
      {u"Skin", u"RegionCut", u"0"},
      {u"TrayIconHint", u"HintName", u"Tonvex Audio Panel"},
      {u"Version", u"OldVersion", u"0"},
  };
  Catalogue = {u"USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00"};
}

// Changes the first entry that matches exactly, case included, or appends a new one. An appended
// key of an existing section still lands under that section's heading, because WriteOwnFiles
// gathers keys by section.
void InstallImage::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  for (ConfigKey& entry : Config) {
    if (entry.Section == section && entry.Key == key) {
      entry.Value = value;
      return;
    }
  }
  Config.push_back({std::u16string(section), std::u16string(key), std::u16string(value)});
}

// Takes out every matching entry. For an image from a host folder the key then has no value while
// shippedConfig_ still knows it, and that is how CopyHostFolder notices the removal.
void InstallImage::Remove(std::u16string_view section, std::u16string_view key) {
  std::erase_if(Config, [&](const ConfigKey& entry) { return entry.Section == section && entry.Key == key; });
}

// A missing key gives nullopt and a key without text gives an empty string; callers rely on the
// difference.
std::optional<std::u16string> InstallImage::Value(std::u16string_view section, std::u16string_view key) const {
  for (const ConfigKey& entry : Config) {
    if (entry.Section == section && entry.Key == key) return entry.Value;
  }
  return std::nullopt;
}

// Follows the current config, so a test that changes InstallFolderName also moves the user's
// config file.
std::u16string InstallImage::UserFolder(sim::SimMachine& machine) const {
  return machine.Layout().AppDataFolder() + u"\\" + Value(u"Install", u"InstallFolderName").value_or(u"") + u"\\";
}

// The fallback is used only when the key is missing; a key that is present but empty stays empty.
// The result ends in a backslash, as WritePlainSkin needs.
std::u16string InstallImage::SkinPath(std::u16string_view skin) const {
  return ProgramFolder + Value(u"Skin", u"SkinFolderName").value_or(u"Skin") + u"\\" + std::u16string(skin) + u"\\";
}

std::string_view InstallImage::PlainSkinSetting() { return kSkinSetting; }

// The folder must end in a backslash, because file names are appended to it directly.
void InstallImage::WritePlainSkin(sim::SimMachine& machine, std::u16string_view folder) {
  const std::u16string skin(folder);
  machine.WriteTextFile(skin + u"SkinSetting.ini", kSkinSetting);
  for (const SkinPicture& picture : kSkinPictures) {
    machine.WriteTextFile(skin + FromUtf8(picture.File), Bitmap(picture.width, picture.height, picture.Fill));
  }
}

std::vector<uint8_t> InstallImage::ProgramIcon() {
  const std::span<const uint8_t> design = ui::DesignTimeIcon();
  std::vector<uint8_t> icon(design.begin(), design.end());
  // Every opaque pixel green instead of the design's blue: the directory is 22
  // bytes, the bitmap header 40, then 16 x 16 pixels of B, G, R, A.
  for (size_t at = 22 + 40; at + 4 <= 22 + 40 + 16 * 16 * 4; at += 4) {
    if (icon[at + 3] != 0) {
      icon[at] = 0x40;
      icon[at + 1] = 0xA0;
      icon[at + 2] = 0x30;
    }
  }
  return icon;
}

InstallImage InstallImage::FromHostFolder(const std::filesystem::path& folder) {
  InstallImage image;
  image.hostFolder_ = folder;
  // Kept as the baseline: CopyHostFolder later compares Config against it to find what a test
  // changed.
  image.shippedConfig_ = ReadConfigKeys(ReadHostFile(folder / "AudioConfig.cfg"));
  // The constructor's defaults must go, or those absent from the shipped file would count as added
  // keys and be written into the copy.
  image.Config.clear();
  for (const ConfigKey& key : image.shippedConfig_) {
    // Device entries stay out of Config, since the copied file brings its own. Catalogue is
    // emptied for the same reason and is not read for such an image.
    if (key.Section != config::kDeviceIdSection) image.Config.push_back(key);
  }
  image.Catalogue.clear();
  image.UserSkin = u"Midnight";
  return image;
}

// The path is fixed at compile time by the macro.
std::filesystem::path InstallImage::BuiltImageFolder() { return TONVEX_IMAGE_DIR; }

void InstallImage::Write(sim::SimMachine& machine) const {
  // Only FromHostFolder sets hostFolder_, so an empty path means the built-in image.
  if (hostFolder_.empty()) {
    WriteOwnFiles(machine);
  } else {
    CopyHostFolder(machine);
  }
  machine.WriteTextFile(UserFolder(machine) + u"AudioConfig.cfg", "[Language]\r\nDefaultLanguage=" + Ansi(UserLanguage) +
                                                                     "\r\n[Skin]\r\nDefaultSkin=" + Ansi(UserSkin) + "\r\n");
}

void InstallImage::CopyHostFolder(sim::SimMachine& machine) const {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(hostFolder_)) {
    if (!entry.is_regular_file()) continue;
    std::u16string relative = std::filesystem::relative(entry.path(), hostFolder_).u16string();
    // Host paths may use forward slashes, the simulated machine uses Windows paths:
    // Skin/Plain/Back.bmp becomes Skin\Plain\Back.bmp.
    std::replace(relative.begin(), relative.end(), u'/', u'\\');
    machine.WriteTextFile(ProgramFolder + relative, ReadHostFile(entry.path()));
  }
  // The host build makes no program file: a stand-in, never run from here.
  if (!machine.Platform().Files.GetAttributes(ProgramPath())) machine.WriteTextFile(ProgramPath(), "MZ");
  // The keys a test changed, written as the profile writer writes them.
  Profile& profile = machine.Platform().Profile;
  // First pass: shipped keys that were changed or removed. Unchanged keys are not written, so a
  // config nobody edited stays byte for byte as copied.
  for (const ConfigKey& shipped : shippedConfig_) {
    // Config never received these keys from the shipped file, so without this line each device
    // entry would look removed.
    if (shipped.Section == config::kDeviceIdSection) continue;
    const std::optional<std::u16string> now = Value(shipped.Section, shipped.Key);
    // A removed key compares unequal to its shipped value, and nullopt is passed on to the profile
    // writer.
    if (now != shipped.Value) profile.WriteString(ConfigPath(), shipped.Section, shipped.Key, now);
  }
  // Second pass: keys the shipped file does not have, which the first pass cannot see.
  for (const ConfigKey& key : Config) {
    const bool shipped = std::any_of(shippedConfig_.begin(), shippedConfig_.end(), [&](const ConfigKey& s) {
      return s.Section == key.Section && s.Key == key.Key;
    });
    if (!shipped) profile.WriteString(ConfigPath(), key.Section, key.Key, key.Value);
  }
}

void InstallImage::WriteOwnFiles(sim::SimMachine& machine) const {
  machine.WriteTextFile(ProgramPath(), "MZ");  // the program file itself is not run from here

  // Sections in the order their keys first appear.
  std::vector<std::u16string> sections;
  for (const ConfigKey& entry : Config) {
    if (std::find(sections.begin(), sections.end(), entry.Section) == sections.end()) sections.push_back(entry.Section);
  }
  std::string config;
  // One heading per section, followed by its keys gathered from the whole of Config, so scattered
  // entries do not produce the same heading twice.
  for (const std::u16string& section : sections) {
    config += "[" + Ansi(section) + "]\r\n";
    for (const ConfigKey& entry : Config) {
      if (entry.Section == section) config += Ansi(entry.Key) + "=" + Ansi(entry.Value) + "\r\n";
    }
  }
  config += "[" + Ansi(config::kDeviceIdSection) + "]\r\n";
  for (size_t i = 0; i < Catalogue.size(); ++i) {
    tools::CatalogueEntry entry;
    std::u16string error;
    // The entry is made with the machine's own Crypto port and the config's password bytes. A
    // failure throws, so no image is left with a device silently missing.
    if (!tools::MakeCatalogueEntry(machine.Platform().Crypto, Catalogue[i], config::CataloguePasswordBytes(), entry,
                                   error)) {
      throw std::runtime_error("catalogue entry: " + ToUtf8(error));
    }
    // Entries are numbered from 1: the first device ID gets the key 1.
    config += std::to_string(i + 1) + "=" + Ansi(entry.Text()) + "\r\n";
  }
  machine.WriteTextFile(ConfigPath(), config);

  // Removing the key or setting it to an empty text gives an image without an icon file.
  if (auto icon = Value(u"Install", u"InstallIconFileName"); icon && !icon->empty()) {
    const std::vector<uint8_t> bytes = ProgramIcon();
    machine.WriteTextFile(ProgramFolder + *icon, std::string(bytes.begin(), bytes.end()));
  }

  WritePlainSkin(machine, SkinPath(FromUtf8(kSkinName)));
  // The parent folder follows the config, while the English subfolder is fixed here; the
  // constructor's MultiLanguageFolderMap entry names the same folder, and the two must stay in
  // step.
  const std::u16string language =
      ProgramFolder + Value(u"Language", u"LanguageFolderName").value_or(u"Language") + u"\\English\\";
  machine.WriteTextFile(language + u"Language.ini", kLanguage);
}

}  // namespace tonvex::scenario
