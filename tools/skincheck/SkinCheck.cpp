/*
 * Checks a skin folder and a language folder and gathers what it finds as CSkinProblem records,
 * which RunSkinCheck prints. Each folder check walks the loader's key table, reads the values and
 * collects the keys by section in CKnownKeys; CheckUnknownKeys needs that list complete, so it
 * runs after the walk. Records carry bare file names until RunSkinCheck puts the folder in front.
 * A missing main file ends that folder's check, while other problems are added and the walk goes
 * on.
 */
#include "tools/skincheck/SkinCheck.h"

#include <algorithm>
#include <optional>
#include <span>
#include <ostream>

#include "config/IniMgr.h"
#include "gui/Convert.h"
#include "gui/Exceptions.h"
#include "gui/Font.h"
#include "gui/Picture.h"
#include "gui/Region.h"
#include "platform/Text.h"
#include "skins/FieldReader.h"
#include "skins/LanguageKeys.h"
#include "skins/LoadSkin.h"
#include "skins/SkinKeys.h"
#include "ui/MainFormTable.h"
#include "uninstaller/LanguageText.h"

namespace tonvex::tools {

namespace {

// Placements are tested against these fixed sizes, not against the size of the skin's own
// background picture.
constexpr int32_t kWindowWidth = 800;
constexpr int32_t kWindowHeight = 500;
constexpr int32_t kAboutWidth = 479;
constexpr int32_t kAboutHeight = 89;
// The about window's notice box (the design's), word-wrapped.
constexpr int32_t kAboutLabelWidth = 373;
constexpr int32_t kAboutLabelHeight = 61;

std::u16string KeyName(std::u16string_view section, std::u16string_view key) {
  std::u16string name;
  name.reserve(section.size() + key.size() + 3);
  name.append(u"[").append(section).append(u"] ").append(key);
  return name;
}

// The design's bounds of a control, for the parts an entry does not give.
std::optional<gui::TRect> DesignBounds(std::u16string_view name) {
  for (const ui::ControlDesign& entry : ui::MainFormDesign()) {
    if (entry.name == name) return entry.Bounds;
  }
  return std::nullopt;
}

// One section with the keys the loader reads in it. The folder checks fill a list of these while
// walking the key tables, so a key added to a table is known here without further work.
struct CKnownKeys {
  std::u16string Section;
  std::vector<std::u16string> Keys;
};

// Keys of the file that the loader does not read: unknown sections and keys,
// with the closest known key. Sections in `otherReaders` belong to another
// program of the package and are left to it.
void CheckUnknownKeys(Platform& platform, std::u16string_view path, std::u16string_view file,
                      const std::vector<CKnownKeys>& known, std::vector<CSkinProblem>& problems,
                      std::span<const std::u16string_view> otherReaders = {}) {
  config::CIniMgr ini(platform.Files);
  // Adds no problem of its own: both callers have already reported a missing file and returned
  // before this call.
  if (ini.Load(path) != 0) return;
  std::vector<std::u16string> everyKey;
  // Suggestions draw on the keys of all known sections, so a key written in the wrong section is
  // offered at distance 0, under its own name.
  for (const CKnownKeys& section : known) everyKey.insert(everyKey.end(), section.Keys.begin(), section.Keys.end());
  std::vector<std::u16string> seenSections;
  for (const auto& section : ini.sections()) {
    const std::u16string& name = section->name;
    // A section that occurs again, in whatever case, is passed over, so its problems are not
    // listed twice.
    if (std::any_of(seenSections.begin(), seenSections.end(), [&](auto& s) { return EqualsNoCase(s, name); })) continue;
    seenSections.push_back(name);
    if (std::any_of(otherReaders.begin(), otherReaders.end(), [&](auto s) { return EqualsNoCase(s, name); })) continue;
    const auto match = std::find_if(known.begin(), known.end(), [&](const CKnownKeys& k) {
      return EqualsNoCase(k.Section, name);
    });
    std::vector<std::u16string> keys;
    ini.GetKeys(name, keys);
    if (match == known.end()) {
      problems.push_back({std::u16string(file), u"[" + name + u"]", 0, u"a section the panel does not read"});
      // The keys of an unknown section are not reported one by one; the line for the section
      // stands for them.
      continue;
    }
    for (const std::u16string& key : keys) {
      const bool read = std::any_of(match->Keys.begin(), match->Keys.end(),
                                    [&](const std::u16string& k) { return EqualsNoCase(k, key); });
      if (read) continue;
      std::u16string message = u"a key the panel does not read";
      const std::u16string closest = ClosestKey(key, everyKey);
      if (!closest.empty()) message += u" (did you mean " + closest + u"?)";
      problems.push_back({std::u16string(file), KeyName(name, key), 0, message});
    }
  }
}

void CheckPicture(Platform& platform, std::u16string_view skinFolder, const skins::SkinKey& key,
                  const ui::SkinImage& record, std::vector<CSkinProblem>& problems) {
  // An entry without a file name has no picture to load, so its position is not checked either.
  if (record.fileName.empty()) return;
  gui::TPicture picture;
  try {
    picture.LoadFromFile(platform.Files, std::u16string(skinFolder) + record.fileName);
  } catch (const gui::EFOpenError&) {
    problems.push_back({record.fileName, KeyName(key.Section, key.Key), 1, u"the picture is missing"});
    return;
  } catch (const gui::EStreamError& e) {
    problems.push_back({record.fileName, KeyName(key.Section, key.Key), 1,
                        u"the picture cannot be decoded: " + e.Message()});
    return;
  }
  // Other kinds only have to load; the placement test below is for Picture entries.
  if (key.Kind != skins::SkinKeyKind::Picture) return;
  const bool about = key.Section == u"About";
  // The about window is not looked up in the main form's design table, so its picture's bounds
  // stand here: 57 x 49 pixels at 16, 20.
  const std::optional<gui::TRect> design = about ? std::optional<gui::TRect>(gui::TRect{16, 20, 73, 69})
                                                 : DesignBounds(skins::ControlOf(key));
  // A control the design table lacks counts as an empty rectangle at 0, 0.
  const gui::TRect d = design.value_or(gui::TRect{});
  const int64_t left = record.leftGiven ? record.left : d.Left;
  const int64_t top = record.topGiven ? record.top : d.Top;
  // One given dimension takes the other from the design; with neither given, the picture's own
  // size counts. An About entry that gives only a width of 100 is therefore tested as 100 x 49,
  // not with the picture's height.
  const bool sized = record.widthGiven || record.heightGiven;
  const int64_t width = record.widthGiven ? record.width : sized ? d.Width() : picture.Width();
  const int64_t height = record.heightGiven ? record.height : sized ? d.Height() : picture.Height();
  const int32_t areaWidth = about ? kAboutWidth : kWindowWidth;
  const int32_t areaHeight = about ? kAboutHeight : kWindowHeight;
  // The sums are 64-bit so that a huge left or width cannot wrap round to a small number and pass.
  // Touching the edge is allowed: left 700 with width 100 ends at 800 and fits.
  if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > areaWidth || top + height > areaHeight) {
    problems.push_back({u"SkinSetting.ini", KeyName(key.Section, key.Key), record.leftGiven ? 2 : 0,
                        u"placed at " + DecimalText(left) + u", " + DecimalText(top) + u" with size " +
                            DecimalText(width) + u" x " + DecimalText(height) + u", outside the " +
                            DecimalText(areaWidth) + u" x " + DecimalText(areaHeight) + u" window"});
  }
}

// An empty text means the region is well formed, and the caller adds a problem only for a
// non-empty one. A new parse result needs its own case, or it gets the general text at the end.
std::u16string RegionProblem(gui::RegionParseResult result) {
  switch (result) {
    case gui::RegionParseResult::Ok:
      return {};
    case gui::RegionParseResult::TooShort:
      return u"shorter than the 32-byte header";
    case gui::RegionParseResult::BadHeaderSize:
      return u"the header size is not 32";
    case gui::RegionParseResult::BadType:
      return u"the region type is not 1 (rectangles)";
    case gui::RegionParseResult::RectsPastEnd:
      return u"the rectangle count runs past the end of the file";
    case gui::RegionParseResult::BadRect:
      return u"a rectangle whose right or bottom lies before its left or top";
  }
  return u"not a region";
}

// The integer fields of a label entry that the strict conversion refuses.
void CheckLabelFields(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                      std::vector<CSkinProblem>& problems) {
  // Runs after ReadLabelEntry has thrown. An exception reports one failure and ends the reading,
  // so the fields are split again here and each bad one gets its own problem.
  const std::vector<std::u16string> fields = skins::SplitFields(value, skins::kLabelFields);
  // Field 0 is the label's text and takes no conversion. Reported numbers count from 1, hence i +
  // 1 below.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (i == 3 || fields[i].empty()) continue;  // the font name; empty = not given
    if (!gui::TryStrToInt(fields[i])) {
      problems.push_back({u"Language.ini", KeyName(section, key), static_cast<int32_t>(i + 1),
                          gui::InvalidIntegerMessage(fields[i])});
    }
  }
}

}  // namespace

// Computes the edit distance to each candidate with a single row of the usual table: after round
// i, row[j] is the number of edits between the first i letters of the key and the first j of the
// candidate. "Bakground" against "Background" ends at 1, for the missing c.
std::u16string ClosestKey(std::u16string_view key, const std::vector<std::u16string>& known) {
  const std::u16string lower = ToUpper(key);
  size_t best = SIZE_MAX;
  std::u16string closest;
  for (const std::u16string& candidate : known) {
    const std::u16string other = ToUpper(candidate);
    std::vector<size_t> row(other.size() + 1);
    for (size_t j = 0; j <= other.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= lower.size(); ++i) {
      // Keeps the previous round's value for j - 1, which the single row has overwritten by the
      // time the substitution case needs it.
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= other.size(); ++j) {
        const size_t above = row[j];
        // The cheapest of dropping a letter of the key, inserting one of the candidate, or pairing
        // the two letters, which is free when they are equal.
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower[i - 1] == other[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    // The strict comparison keeps the earlier of two equally close candidates, so the order of
    // `known` decides ties.
    if (row[other.size()] < best) {
      best = row[other.size()];
      closest = candidate;
    }
  }
  // Close: at most a third of the key's letters differ.
  return best <= std::max<size_t>(1, key.size() / 3) ? closest : std::u16string();
}

std::vector<CSkinProblem> CheckSkinFolder(Platform& platform, std::u16string_view skinFolder, int32_t oldVersion) {
  std::vector<CSkinProblem> problems;
  const std::u16string description = std::u16string(skinFolder) + std::u16string(skins::kSkinDescriptionFile);
  // Stops here because each key would otherwise be read as its empty default and add problems that
  // all have this one cause.
  if (!platform.Files.ReadWholeFile(description)) {
    problems.push_back({u"SkinSetting.ini", {}, 0, u"the skin has no description file"});
    return problems;
  }
  std::vector<CKnownKeys> known;
  for (const skins::SkinKey& key : skins::SkinKeys()) {
    auto section = std::find_if(known.begin(), known.end(), [&](auto& k) { return k.Section == key.Section; });
    // Growing the vector can invalidate the iterator, so the one that insert returns is used for
    // the line below.
    if (section == known.end()) section = known.insert(known.end(), {std::u16string(key.Section), {}});
    section->Keys.emplace_back(key.Key);
    const std::u16string value =
        platform.Profile.GetString(description, key.Section, key.Key, u"", skins::kValueBufferChars);
    if (key.Kind == skins::SkinKeyKind::Special) {
      const std::vector<std::u16string> fields = skins::SplitFields(value, key.SpecialFields);
      for (size_t i = 0; i < key.SpecialFields; ++i) {
        // Fields missing at the end of the value are tested as empty text, so a value that is too
        // short is examined up to SpecialFields rather than only as far as it goes.
        const std::u16string field = i < fields.size() ? fields[i] : u"";
        if (!gui::TryStrToInt(field)) {
          problems.push_back({u"SkinSetting.ini", KeyName(key.Section, key.Key), static_cast<int32_t>(i + 1),
                              gui::InvalidIntegerMessage(field) + u" (the panel stops its start here)"});
        }
      }
      continue;
    }
    // The entry is parsed by the loader's own reader with the same page and old version, so the
    // check sees the fields as the loader would.
    CheckPicture(platform, skinFolder, key,
                 skins::ReadPictureEntry(value, skins::SectionPage(key.Section), oldVersion), problems);
  }
  CheckUnknownKeys(platform, description, u"SkinSetting.ini", known, problems);
  const std::u16string shape = std::u16string(skinFolder) + std::u16string(skins::kWindowShapeFile);
  // The shape file is optional: its absence is no problem, but a file that is there has to parse.
  if (const auto bytes = platform.Files.ReadWholeFile(shape)) {
    const std::u16string problem = RegionProblem(gui::ParseRegionData(*bytes).Result);
    if (!problem.empty()) problems.push_back({u"MainForm_Frame.rgn", {}, 0, problem});
  }
  return problems;
}

std::vector<CSkinProblem> CheckLanguageFolder(Platform& platform, gui::Backend& measure,
                                              std::u16string_view languageFolder, int32_t oldVersion) {
  std::vector<CSkinProblem> problems;
  const std::u16string file = std::u16string(languageFolder) + std::u16string(skins::kLanguageFile);
  if (!platform.Files.ReadWholeFile(file)) {
    problems.push_back({u"Language.ini", {}, 0, u"the language has no Language.ini"});
    return problems;
  }
  auto read = [&](const skins::LanguageKey& key) {
    return platform.Profile.GetString(file, key.Section, key.Key, u"", skins::kValueBufferChars);
  };
  // The font section goes in first because the loop below fills it as known[0]; label sections are
  // appended after it.
  std::vector<CKnownKeys> known{{std::u16string(skins::kGlobalFontSection), {}}};
  ui::GlobalFont font;
  for (const skins::LanguageKey& key : skins::GlobalFontKeys()) {
    known[0].Keys.emplace_back(key.Key);
    const std::u16string value = read(key);
    if (key.Key == u"Font") {
      // The font name is plain text, so it skips the number conversion that the other global font
      // keys go through.
      font.Font = skins::ReadGlobalFontName(value);
      continue;
    }
    try {
      // The conversion runs for each remaining key so that a bad number is reported, though only
      // FontSize is kept for measuring labels.
      const int32_t number = skins::ReadGlobalFontNumber(value);
      if (key.Key == u"FontSize") font.FontSize = number;
    } catch (const gui::EConvertError& e) {
      problems.push_back({u"Language.ini", KeyName(key.Section, key.Key), 1, e.Message()});
    }
  }
  for (const skins::LanguageKey& key : skins::LabelKeys()) {
    auto section = std::find_if(known.begin(), known.end(), [&](auto& k) { return k.Section == key.Section; });
    if (section == known.end()) section = known.insert(known.end(), {std::u16string(key.Section), {}});
    section->Keys.emplace_back(key.Key);
    const std::u16string value = read(key);
    ui::LabelStyle record;
    try {
      skins::ReadLabelEntry(value, skins::SectionPage(key.Section), oldVersion, record);
    } catch (const gui::EConvertError&) {
      CheckLabelFields(key.Section, key.Key, value, problems);
      // A label whose fields failed is not measured: its record may be only partly filled.
      continue;
    }
    const bool about = key.Key == u"LabelAbout";
    // These entries have had their fields converted by now; what they skip is the measuring and
    // the placement test.
    if (record.text.empty() || record.text == ui::kNullText || key.Key == u"LabelWarning") continue;
    gui::TFont shown;
    // The label's own font name comes first, then the global one, then TFont's default. The size
    // follows the same order on its own, with -1 meaning that no global size is set, so name and
    // size can come from different places.
    if (record.fontNameGiven) {
      shown.Name = record.fontName;
    } else if (!font.Font.empty()) {
      shown.Name = font.Font;
    }
    if (record.fontSizeGiven) {
      shown.Size = record.fontSize;
    } else if (font.FontSize != -1) {
      shown.Size = font.FontSize;
    }
    // A box size of 0 means the entry sets no limit in that direction. The about label falls back
    // on its design box instead.
    const int32_t boxWidth = record.widthGiven ? record.width : about ? kAboutLabelWidth : 0;
    const int32_t boxHeight = record.heightGiven ? record.height : about ? kAboutLabelHeight : 0;
    // The about label alone passes a wrapping width, so a long notice shows up as too much height,
    // while other labels are compared by their unwrapped width.
    const gui::TPoint extent = measure.MeasureText(shown, record.text, about ? boxWidth : 0);
    if ((boxWidth > 0 && extent.X > boxWidth) || (boxHeight > 0 && extent.Y > boxHeight)) {
      problems.push_back({u"Language.ini", KeyName(key.Section, key.Key), 1,
                          u"the text needs " + DecimalText(extent.X) + u" x " + DecimalText(extent.Y) +
                              u" pixels, its box is " + DecimalText(boxWidth) + u" x " + DecimalText(boxHeight)});
    }
    const int32_t areaWidth = about ? kAboutWidth : kWindowWidth;
    const int32_t areaHeight = about ? kAboutHeight : kWindowHeight;
    // Without a box, the measured text sets the far edge: a label at left 700 whose text is 120
    // wide ends at 820, past the 800 of the window.
    const int64_t right = int64_t{record.left} + (boxWidth > 0 ? boxWidth : extent.X);
    const int64_t bottom = int64_t{record.top} + (boxHeight > 0 ? boxHeight : extent.Y);
    // Each direction is tested only if the entry gives that coordinate. The problem names field 6
    // when left is given, otherwise field 7 for top.
    if ((record.leftGiven && (record.left < 0 || right > areaWidth)) ||
        (record.topGiven && (record.top < 0 || bottom > areaHeight))) {
      problems.push_back({u"Language.ini", KeyName(key.Section, key.Key), record.leftGiven ? 6 : 7,
                          u"placed at " + DecimalText(record.left) + u", " + DecimalText(record.top) +
                              u", outside the " + DecimalText(areaWidth) + u" x " + DecimalText(areaHeight) +
                              u" window"});
    }
  }
  // The uninstaller reads its own section of the same file.
  const std::u16string_view otherReaders[] = {uninstaller::kLanguageSection};
  CheckUnknownKeys(platform, file, u"Language.ini", known, problems, otherReaders);
  return problems;
}

int RunSkinCheck(Platform& platform, gui::Backend& measure, const std::vector<std::u16string>& args, std::ostream& out,
                 std::ostream& err) {
  std::vector<std::u16string> folders;
  int32_t oldVersion = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    // As the last argument, with no value after it, the option is taken as a folder; after two
    // real folders that makes three, and the usage text follows.
    if (args[i] == u"--old-version" && i + 1 < args.size()) {
      const std::optional<int32_t> value = gui::TryStrToInt(args[++i]);
      if (!value) {
        err << "--old-version takes an integer\n";
        return 2;
      }
      oldVersion = *value;
    } else {
      folders.push_back(args[i]);
    }
  }
  if (folders.size() != 2) {
    err << "usage: TonvexSkinCheck SKIN_FOLDER LANGUAGE_FOLDER [--old-version N]\n";
    return 2;
  }
  for (std::u16string& folder : folders) {
    if (!folder.ends_with(u'\\')) folder += u'\\';
  }
  std::vector<CSkinProblem> problems = CheckSkinFolder(platform, folders[0], oldVersion);
  for (CSkinProblem& p : problems) p.File = folders[0] + p.File;
  // Runs even when the skin had problems, so one call lists those of both folders, the skin's
  // first.
  std::vector<CSkinProblem> language = CheckLanguageFolder(platform, measure, folders[1], oldVersion);
  for (CSkinProblem& p : language) p.File = folders[1] + p.File;
  problems.insert(problems.end(), language.begin(), language.end());
  for (const CSkinProblem& p : problems) {
    // Key and field are left out when empty or 0. A full line reads like C:\Lang\Language.ini:
    // [Section] Key field 6: message.
    std::u16string line = p.File;
    if (!p.Key.empty()) line += u": " + p.Key;
    if (p.Field != 0) line += u" field " + DecimalText(p.Field);
    line += u": " + p.Message;
    out << ToUtf8(line) << '\n';
  }
  if (!problems.empty()) {
    out << problems.size() << " problem(s)\n";
    return 1;
  }
  out << "OK: " << ToUtf8(folders[0]) << " and " << ToUtf8(folders[1]) << " load with no problem\n";
  return 0;
}

}  // namespace tonvex::tools
