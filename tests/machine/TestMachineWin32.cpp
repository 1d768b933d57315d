// The test machine for Windows: the real ports, a scratch folder under the
// temporary folder and scratch keys under HKCU and HKLM, all removed at the end;
// windows of the test's thread and helper programs as real processes.

#include <memory>
#include <string>

#include "platform/Text.h"
#include "platform/win32/Win32Platform.h"
#include "tests/machine/TestDesktopWin32.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

constexpr std::u16string_view kScratchKeyParent = u"Software\\TonvexTest";
constexpr std::u16string_view kScratchFolderPrefix = u"TonvexTest-";
// Folder names are tried from the tick count on until one is new, so parallel runs never share.
constexpr uint32_t kNameTries = 1000;

// Deletes the folder and everything below it; read-only files included.
void RemoveTree(Files& files, const std::u16string& folder) {
  if (auto entries = files.ListFolder(folder)) {
    for (const auto& entry : *entries) {
      const std::u16string path = folder + u"\\" + entry.Name;
      if ((entry.Attributes & FileAttribute::Directory) != 0 && (entry.Attributes & FileAttribute::ReparsePoint) == 0) {
        RemoveTree(files, path);
      } else {
        files.SetAttributes(path, FileAttribute::Normal);
        files.DeleteFile(path);
      }
    }
  }
  files.SetAttributes(folder, FileAttribute::Directory);
  files.RemoveFolder(folder);
}

// Deletes the key and all its subkeys in one view; false when something stays.
bool DeleteKeyTree(Registry& registry, Hive hive, const std::u16string& path, RegView view) {
  {
    auto opened = registry.OpenKey(hive, path, view, RegAccess::AllAccess);
    if (opened.Result == RegResult::NotFound) return true;
    if (opened.Result != RegResult::Success) return false;
    std::u16string name;
    // Always the first subkey: the indexes move down as keys go.
    while (opened.Key->EnumSubKey(0, name) == RegResult::Success) {
      if (!DeleteKeyTree(registry, hive, path + u"\\" + name, view)) return false;
    }
  }
  return registry.DeleteKey(hive, path, view) == RegResult::Success;
}

class Win32TestMachine final : public TestMachine {
 public:
  Win32TestMachine() : desktop_(win32_.Platform()) {
    tonvex::Platform& ports = Platform();
    const uint32_t start = ports.Environment.TickCount();
    std::u16string unique;
    for (uint32_t n = 0; n < kNameTries && folder_.empty(); ++n) {
      unique = DecimalText(start + n);
      const std::u16string candidate = ports.Environment.GetTempFolder() + std::u16string(kScratchFolderPrefix) + unique;
      if (ports.Files.CreateFolder(candidate)) folder_ = candidate;
    }
    if (folder_.empty()) return;
    // The folder's name is this machine's alone, so the keys take it too; keys of
    // that name are leftovers of a run that did not end and go first.
    unique_ = unique;
    userKey_ = std::u16string(kScratchKeyParent) + u"\\" + unique;
    machineKey_ = userKey_;
    DeleteScratchKeys();
  }

  ~Win32TestMachine() override {
    if (!folder_.empty()) RemoveTree(Platform().Files, folder_);
    DeleteScratchKeys();
  }

  tonvex::Platform& Platform() override { return win32_.Platform(); }
  std::u16string ScratchFolder() override { return folder_ + u"\\"; }
  std::u16string ScratchUserKey() override { return userKey_; }
  std::u16string ScratchMachineKey() override { return machineKey_; }
  bool Is64BitWindows() override { return Platform().Environment.IsWow64(); }
  std::u16string UniqueName() override {
    return u"TonvexTest-" + unique_ + u"-" + DecimalText(++names_);
  }
  std::unique_ptr<TestWindow> CreateTestWindow(std::u16string_view className, std::u16string_view caption) override {
    return desktop_.CreateTestWindow(className, caption);
  }
  bool PumpUntil(const std::function<bool()>& done, TestHelper* helper) override {
    return desktop_.PumpUntil(done, helper);
  }
  std::unique_ptr<TestHelper> StartHelper(const HelperProgram& program, std::u16string_view argument) override {
    return desktop_.StartHelper(program.ExecutableName, argument);
  }

 private:
  void DeleteScratchKeys() {
    Registry& registry = Platform().Registry;
    for (const auto& [hive, path] : {std::pair{Hive::CurrentUser, userKey_}, std::pair{Hive::LocalMachine, machineKey_}}) {
      if (path.empty()) continue;
      for (RegView view : {RegView::Force32, RegView::Force64, RegView::Default}) {
        // The shared parent stays: test programs run side by side, and deleting it
        // while another one creates its key below it fails that creation.
        DeleteKeyTree(registry, hive, path, view);
      }
    }
  }

  win32::Win32Platform win32_;
  Win32TestDesktop desktop_;
  std::u16string folder_;  // without its trailing backslash
  std::u16string unique_;
  uint32_t names_ = 0;
  std::u16string userKey_;
  std::u16string machineKey_;
};

}  // namespace

std::unique_ptr<TestMachine> MakeTestMachine() { return std::make_unique<Win32TestMachine>(); }

}  // namespace tonvex::test
