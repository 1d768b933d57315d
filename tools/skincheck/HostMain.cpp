// The skin checker on the Linux host: the two folders are copied onto a
// simulated machine, whose private-profile reader and files are the ones the
// panel's tests run on; labels are measured with the headless library's
// text metrics (half the character height per character, whole words per
// line).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "gui/headless/HeadlessBackend.h"
#include "platform/Text.h"
#include "platform/sim/SimMachine.h"
#include "tools/skincheck/SkinCheck.h"

namespace {

// Copies a host folder's files (and sub-folders) to `target` on the machine.
void CopyFolder(tonvex::sim::SimMachine& machine, const std::filesystem::path& from, const std::u16string& target) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    std::u16string relative = tonvex::FromUtf8(std::filesystem::relative(entry.path(), from).generic_string());
    for (char16_t& c : relative) {
      if (c == u'/') c = u'\\';
    }
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    machine.WriteTextFile(target + relative, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--old-version" && i + 1 < argc) {
      args.push_back(tonvex::FromUtf8(arg));
      args.push_back(tonvex::FromUtf8(argv[++i]));
      continue;
    }
    folders.emplace_back(arg);
  }
  tonvex::sim::SimMachine machine;
  const std::u16string places[] = {u"C:\\Check\\Skin\\", u"C:\\Check\\Language\\"};
  for (size_t i = 0; i < folders.size() && i < 2; ++i) {
    if (!std::filesystem::is_directory(folders[i])) {
      std::cerr << folders[i].string() << ": not a folder\n";
      return 2;
    }
    const std::filesystem::path& folder = folders[i];
    const std::u16string leaf =
        tonvex::FromUtf8((folder.filename().empty() ? folder.parent_path().filename() : folder.filename()).string());
    const std::u16string target = places[i] + leaf + u"\\";
    CopyFolder(machine, folders[i], target);
    args.push_back(target);
  }
  for (size_t i = 2; i < folders.size(); ++i) args.push_back(tonvex::FromUtf8(folders[i].string()));
  tonvex::gui::HeadlessBackend measure;
  const int code = tonvex::tools::RunSkinCheck(machine.Platform(), measure, args, std::cout, std::cerr);
  return code;
}
