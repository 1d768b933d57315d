#pragma once
// The files port over the host's own files, for the benchmarks: a whole file is
// read with one read call, as the Windows port reads it, so a benchmark measures
// the code that parses it and not a slow copy loop. Paths are host paths.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace tonvex::bench {

class HostFiles : public Files {
 public:
  std::optional<uint32_t> GetAttributes(std::u16string_view path) override;
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override;
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override;
  bool DeleteFile(std::u16string_view path) override;
  bool CreateFolder(std::u16string_view path) override;
  bool RemoveFolder(std::u16string_view path) override;
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override;
};

// A fresh host folder for one benchmark's files, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The host path of a file in the folder, as the port takes it.
  std::u16string File(std::string_view name) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tonvex::bench
