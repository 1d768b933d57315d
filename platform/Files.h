#pragma once
// Files port: the file functions of Windows, with Windows paths
// ("C:\Program Files (x86)\...", backslashes, names compared without case).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex {

// FILE_ATTRIBUTE_* values as Windows defines them.
namespace FileAttribute {
inline constexpr uint32_t ReadOnly = 0x1;
inline constexpr uint32_t Hidden = 0x2;
inline constexpr uint32_t System = 0x4;
inline constexpr uint32_t Directory = 0x10;
inline constexpr uint32_t Archive = 0x20;
inline constexpr uint32_t Normal = 0x80;
inline constexpr uint32_t ReparsePoint = 0x400;
}  // namespace FileAttribute

struct FolderEntry {
  std::u16string Name;  // the name alone, without the folder
  uint32_t Attributes = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // GetFileAttributesW; nullopt where it returns INVALID_FILE_ATTRIBUTES.
  virtual std::optional<uint32_t> GetAttributes(std::u16string_view path) = 0;
  // SetFileAttributesW.
  virtual bool SetAttributes(std::u16string_view path, uint32_t attributes) = 0;
  // A file or folder of this name exists.
  bool Exists(std::u16string_view path) { return GetAttributes(path).has_value(); }
  bool IsFolder(std::u16string_view path) {
    auto attributes = GetAttributes(path);
    return attributes && (*attributes & FileAttribute::Directory) != 0;
  }

  // The whole content of a file (CreateFileW for reading, shared, then ReadFile);
  // nullopt when it cannot be opened or read.
  virtual std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) = 0;
  // Creates or truncates the file and writes the bytes (CREATE_ALWAYS).
  virtual bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) = 0;
  // DeleteFileW: fails for read-only files and folders, as on Windows.
  virtual bool DeleteFile(std::u16string_view path) = 0;
  // CreateDirectoryW (the parent must exist).
  virtual bool CreateFolder(std::u16string_view path) = 0;
  // RemoveDirectoryW (the folder must be empty).
  virtual bool RemoveFolder(std::u16string_view path) = 0;
  // FindFirstFileW/FindNextFileW over "folder\*", without "." and "..", in the
  // order the file system gives; nullopt when the folder cannot be listed.
  virtual std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) = 0;
};

}  // namespace tonvex
