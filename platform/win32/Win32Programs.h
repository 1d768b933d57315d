#pragma once
// The Programs port over Windows: version resources, the module's own
// resources, the administrators-only folder and new file, ShellExecuteExW.

#include "platform/Programs.h"

namespace tonvex::win32 {

class Win32Programs final : public Programs {
 public:
  FileVersionRead ReadFileVersion(std::u16string_view path) override;
  std::optional<std::span<const uint8_t>> LoadEmbeddedResource(uint16_t id, std::u16string_view type) override;
  bool CreateAdminFolder(std::u16string_view path) override;
  bool CreateNewFile(std::u16string_view path, std::span<const uint8_t> bytes) override;
  bool ShellExecute(const ShellExecuteRequest& request) override;
};

}  // namespace tonvex::win32
