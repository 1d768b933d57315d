#pragma once
// The Programs port of one simulated process: the resources of its own module
// and the version resources of files, as the test sets them; the folders made
// for administrators only and the files made anew, checked against the files
// port the process sees; and every ShellExecuteExW request, handed to the
// test's handler (which may start a program of its own) and kept.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Programs.h"

namespace tonvex::sim {

class SimPrograms final : public Programs {
 public:
  explicit SimPrograms(Files& files) : files_(files) {}

  // Set-up.
  void SetFileVersion(std::u16string_view path, FileVersionRead read);
  void SetResource(uint16_t id, std::u16string_view type, std::vector<uint8_t> bytes);
  // Returns false to make the start fail; unset: every start succeeds.
  std::function<bool(const ShellExecuteRequest&)> OnShellExecute;

  // Read-back.
  std::vector<std::u16string> AdminFolders() const;
  std::vector<std::u16string> NewFiles() const;
  std::vector<ShellExecuteRequest> Started() const;

  FileVersionRead ReadFileVersion(std::u16string_view path) override;
  std::optional<std::span<const uint8_t>> LoadEmbeddedResource(uint16_t id, std::u16string_view type) override;
  bool CreateAdminFolder(std::u16string_view path) override;
  bool CreateNewFile(std::u16string_view path, std::span<const uint8_t> bytes) override;
  bool ShellExecute(const ShellExecuteRequest& request) override;

 private:
  mutable std::mutex lock_;
  Files& files_;
  std::map<std::u16string, FileVersionRead> versions_;  // by upper-case path
  std::map<std::pair<uint16_t, std::u16string>, std::vector<uint8_t>> resources_;
  std::vector<std::u16string> adminFolders_;
  std::vector<std::u16string> newFiles_;
  std::vector<ShellExecuteRequest> started_;
};

}  // namespace tonvex::sim
