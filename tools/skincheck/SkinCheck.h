#pragma once
// The skin checker: reads a skin folder and a language folder the way the
// panel does (the loaders' key tables and field readers, the platform's
// private-profile reader) and lists every problem with its file, key and
// field, for skin authors and for the build.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Backend.h"
#include "platform/Platform.h"

namespace tonvex::tools {

struct CSkinProblem {
  std::u16string File;   // SkinSetting.ini, Language.ini, a picture, MainForm_Frame.rgn
  std::u16string Key;    // "[Section] Key", empty for the file as a whole
  int32_t Field = 0;     // 1-based field of the value, 0 for the whole value
  std::u16string Message;
};

// Folders end in a backslash.
std::vector<CSkinProblem> CheckSkinFolder(Platform& platform, std::u16string_view skinFolder, int32_t oldVersion);
// `measure` gives the text metrics the labels are measured with.
std::vector<CSkinProblem> CheckLanguageFolder(Platform& platform, gui::Backend& measure,
                                              std::u16string_view languageFolder, int32_t oldVersion);

// The closest of `known` to `key` (edit distance, case ignored), for a
// likely typo; empty when nothing is close.
std::u16string ClosestKey(std::u16string_view key, const std::vector<std::u16string>& known);

// TonvexSkinCheck SKIN_FOLDER LANGUAGE_FOLDER [--old-version N]: the
// problems on `out`, one a line, and exit code 1; with none, one summary
// line and 0; 2 for a wrong command line. `folderOf` turns a folder of the
// command line into the folder the platform reads (with its backslash).
int RunSkinCheck(Platform& platform, gui::Backend& measure, const std::vector<std::u16string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace tonvex::tools
