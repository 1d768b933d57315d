/*
 * Declares the Windows side of the Files port; the methods share no open handles, and each takes a
 * full path or one relative to the current directory.
 */
#pragma once
// Files port over the kernel32 file functions.

#include "platform/Files.h"

namespace tonvex::win32 {

class Win32Files final : public Files {
 public:
  std::optional<uint32_t> GetAttributes(std::u16string_view path) override;
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override;
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override;
  bool DeleteFile(std::u16string_view path) override;
  bool CreateFolder(std::u16string_view path) override;
  bool RemoveFolder(std::u16string_view path) override;
  // Names come without their folder and without "." and ".."; an empty list is an existing but
  // empty folder, nullopt a failure.
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override;
};

}  // namespace tonvex::win32
