#pragma once
// The Files port as the running 32-bit program sees the drives: on 64-bit Windows
// C:\Windows\System32 is SysWOW64 while file-system redirection is on, and
// C:\Windows\Sysnative the real System32.

#include "platform/Files.h"
#include "platform/sim/SimEnvironment.h"
#include "platform/sim/SimFileSystem.h"

namespace tonvex::sim {

class SimFiles : public Files {
 public:
  SimFiles(SimFileSystem& files, SimEnvironment& environment) : files_(files), environment_(environment) {}

  // The path the program's file call reaches (redirection applied); nullopt when invalid.
  std::optional<WindowsPath> Resolve(std::u16string_view path) const;
  // The profile functions' rewrite of an INI file (see SimFileSystem::RewriteFile).
  bool RewriteFile(std::u16string_view path, const std::vector<uint8_t>& bytes);

  std::optional<uint32_t> GetAttributes(std::u16string_view path) override;
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override;
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override;
  bool DeleteFile(std::u16string_view path) override;
  bool CreateFolder(std::u16string_view path) override;
  bool RemoveFolder(std::u16string_view path) override;
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override;

 private:
  SimFileSystem& files_;
  SimEnvironment& environment_;
};

}  // namespace tonvex::sim
