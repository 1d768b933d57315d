#pragma once
// A small in-memory Files port for the window library's tests: paths compared
// without case, folders listed in creation order. It keeps the tests free of
// the simulated machine, so they run on both targets.

#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace tonvex::gui::testing {

class MemoryFiles : public Files {
 public:
  MemoryFiles();
  std::optional<uint32_t> GetAttributes(std::u16string_view path) override;
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override;
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override;
  bool DeleteFile(std::u16string_view path) override;
  bool CreateFolder(std::u16string_view path) override;
  bool RemoveFolder(std::u16string_view path) override;
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override;

  // Creates the folder and its missing parents.
  void CreateFolders(std::u16string_view path);

 private:
  struct Entry {
    std::u16string Path;  // without a trailing backslash
    uint32_t Attributes = 0;
    std::vector<uint8_t> Bytes;
  };
  Entry* Find(std::u16string_view path);
  static std::u16string Parent(std::u16string_view path);
  std::vector<Entry> entries_;
};

}  // namespace tonvex::gui::testing
