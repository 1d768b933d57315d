#pragma once
// The drives of the simulated machine, mapped onto a host folder (drive C: is
// <root>/C). Names are found without case and created with the case given; the
// attributes the host cannot hold (read-only, hidden, system, reparse point) live
// beside it in memory. This object sees paths as they are, without the WOW64
// redirection of a 32-bit program (SimFiles adds that): tests use it to set up and
// read back files.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/sim/WindowsPath.h"

namespace tonvex::sim {

class SimFileSystem : public Files {
 public:
  SimFileSystem(std::filesystem::path root, std::recursive_mutex& lock);

  // A drive letter backed by <root>/<letter>; C: exists from the start.
  void AddDrive(char16_t letter);
  const std::filesystem::path& Root() const { return root_; }
  // The folder relative paths are taken against (the program's folder).
  void SetCurrentFolder(const WindowsPath& folder) { current_ = folder; }
  const WindowsPath& CurrentFolder() const { return current_; }

  std::optional<WindowsPath> Parse(std::u16string_view path) const { return ParseWindowsPath(path, current_); }
  // The host file of an existing file or folder; nullopt when there is none.
  std::optional<std::filesystem::path> HostPath(const WindowsPath& path) const;
  std::optional<std::filesystem::path> HostPath(std::u16string_view path) const;

  // Creates the folder and its missing parents (machine and test set-up); throws on failure.
  void CreateFolders(std::u16string_view path);
  // The same for the ports: false where a part cannot be made.
  bool EnsureFolders(const WindowsPath& path);
  // Marks a folder (or file) as a reparse point, as a junction or a mounted folder shows.
  bool MarkReparsePoint(std::u16string_view path);
  // A junction at `path` (whose parent exists) to the existing folder `target`:
  // what is listed, read, written or deleted through it is the target's; its
  // attributes carry the reparse-point bit, and removing it as a folder removes
  // the link alone, however full the target is.
  bool CreateJunction(std::u16string_view path, std::u16string_view target);
  // Fault injection: every later write to this file fails (until cleared).
  void FailWritesTo(std::u16string_view path);
  void ClearWriteFailures();
  // A file held open by a process without delete or write sharing (a running
  // program's own file): it can be read, not written, deleted or its folder removed.
  void SetInUse(std::u16string_view path, bool inUse);

  // The Files operations on parsed paths.
  std::optional<uint32_t> GetAttributes(const WindowsPath& path);
  bool SetAttributes(const WindowsPath& path, uint32_t attributes);
  std::optional<std::vector<uint8_t>> ReadWholeFile(const WindowsPath& path);
  bool WriteWholeFile(const WindowsPath& path, const std::vector<uint8_t>& bytes);
  // Replaces the content of a file, or creates it, keeping its attributes: how the
  // profile functions rewrite an INI file (hidden ones such as desktop.ini included).
  bool RewriteFile(const WindowsPath& path, const std::vector<uint8_t>& bytes);
  bool DeleteFile(const WindowsPath& path);
  bool CreateFolder(const WindowsPath& path);
  bool RemoveFolder(const WindowsPath& path);
  std::optional<std::vector<FolderEntry>> ListFolder(const WindowsPath& path);

  // Files, with paths taken as they are.
  std::optional<uint32_t> GetAttributes(std::u16string_view path) override;
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override;
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override;
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override;
  bool DeleteFile(std::u16string_view path) override;
  bool CreateFolder(std::u16string_view path) override;
  bool RemoveFolder(std::u16string_view path) override;
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override;

 private:
  std::optional<std::filesystem::path> FolderOf(const WindowsPath& path) const;
  uint32_t AttributesOf(const std::filesystem::path& host) const;
  // Writes the bytes to the file; refuses folders and the attributes in `refused`.
  bool Write(const WindowsPath& path, const std::vector<uint8_t>& bytes, uint32_t refused, bool keepAttributes);

  std::filesystem::path root_;
  std::recursive_mutex& lock_;
  WindowsPath current_;
  std::set<char16_t> drives_;
  std::map<std::string, uint32_t> attributes_;  // by host path; absent: the plain default
  std::set<std::u16string> failingWrites_;      // upper-case path texts
  std::set<std::string> inUse_;                 // by host path
};

}  // namespace tonvex::sim
