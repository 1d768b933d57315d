/*
 * Carries out Windows file operations on a folder tree of the host, with one subfolder of root_
 * for each drive letter. HostPath is the centre: it finds the host object for a Windows path
 * without regard to case, and the operations then test and change that object. Attributes and
 * in-use marks, which the host does not keep, are stored here under the host path's text, so
 * removing an object must also drop its attributes. The operations hold one recursive lock, passed
 * in from outside, while they call one another.
 */
#include "platform/sim/SimFileSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Text.h"

namespace tonvex::sim {
namespace fs = std::filesystem;

namespace {

// The attributes SetFileAttributesW accepts; the rest (folder, reparse point) are
// properties of the object and stay as they are.
constexpr uint32_t kSettableAttributes = FileAttribute::ReadOnly | FileAttribute::Hidden |
                                         FileAttribute::System | FileAttribute::Archive |
                                         FileAttribute::Normal | 0x100 /* temporary */ |
                                         0x1000 /* offline */ | 0x2000 /* not content indexed */;
// A new or rewritten file, as Windows marks it.
constexpr uint32_t kNewFileAttributes = FileAttribute::Archive;

// The error-code form answers false for a missing path instead of throwing. It follows links, so a
// junction to a folder counts as a folder.
bool IsFolderOnHost(const fs::path& host) {
  std::error_code error;
  return fs::is_directory(host, error);
}

// NTFS keeps names in the order of their upper-case forms.
bool NtfsOrder(const FolderEntry& a, const FolderEntry& b) { return ToUpper(a.Name) < ToUpper(b.Name); }

}  // namespace

// Drive C is there from the start and holds the first current folder. root_ has to be set before
// AddDrive makes a folder under it, and the mutex must outlive this object.
SimFileSystem::SimFileSystem(fs::path root, std::recursive_mutex& lock)
    : root_(std::move(root)), lock_(lock), current_{u'C', {}} {
  AddDrive(u'C');
}

void SimFileSystem::AddDrive(char16_t letter) {
  std::lock_guard guard(lock_);
  // drives_ holds upper-case letters and HostPath looks up path.Drive as it comes, so a
  // WindowsPath must carry its drive letter in upper case.
  letter = UpperChar(letter);
  fs::create_directories(root_ / ToUtf8(std::u16string(1, letter)));
  drives_.insert(letter);
}

// Walks down from the drive's folder one part at a time. With Windows on the host, C:\windows\Temp
// finds no exact "windows", so the folder is scanned and Windows matches; the walk goes on from
// there. The result is nullopt for an unknown drive or a missing part, and the drive's own folder
// for a path without parts.
std::optional<fs::path> SimFileSystem::HostPath(const WindowsPath& path) const {
  std::lock_guard guard(lock_);
  if (!drives_.contains(path.Drive)) return std::nullopt;
  fs::path host = root_ / ToUtf8(std::u16string(1, path.Drive));
  for (const auto& part : path.Parts) {
    std::error_code error;
    // A file in the middle of the path ends the walk, since nothing can lie beneath it.
    if (!fs::is_directory(host, error)) return std::nullopt;
    fs::path exact = host / ToUtf8(part);
    // The exact spelling saves a scan and wins where the host holds names that differ only in
    // case. The status is that of the link itself, so a junction whose target is gone is still
    // found and can be removed.
    if (fs::exists(fs::symlink_status(exact, error))) {
      host = std::move(exact);
      continue;
    }
    std::optional<fs::path> found;
    for (const auto& entry : fs::directory_iterator(host, error)) {
      if (EqualsNoCase(FromUtf8(entry.path().filename().string()), part)) {
        found = entry.path();
        break;
      }
    }
    if (!found) return std::nullopt;
    host = std::move(*found);
  }
  if (path.FolderOnly && !IsFolderOnHost(host)) return std::nullopt;
  return host;
}

std::optional<fs::path> SimFileSystem::HostPath(std::u16string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return std::nullopt;
  return HostPath(*parsed);
}

// The host folder an object is to be created in: the parent must exist and be a folder, while the
// last part need not exist.
std::optional<fs::path> SimFileSystem::FolderOf(const WindowsPath& path) const {
  auto parent = HostPath(path.Parent());
  if (!parent || !IsFolderOnHost(*parent)) return std::nullopt;
  return parent;
}

// Combines the stored attributes with what the host shows. Without an entry a file is Archive and
// a folder starts from 0; the Directory flag is set from the host object. Normal stands only
// alone: a file stored as 0 reads as Normal, and a folder stored as Normal reads as plain
// Directory.
uint32_t SimFileSystem::AttributesOf(const fs::path& host) const {
  const bool folder = IsFolderOnHost(host);
  auto stored = attributes_.find(host.string());
  uint32_t attributes = stored != attributes_.end() ? stored->second : (folder ? 0 : kNewFileAttributes);
  std::error_code error;
  if (fs::is_symlink(host, error)) attributes |= FileAttribute::ReparsePoint;
  if (folder) {
    attributes = (attributes & ~FileAttribute::Normal) | FileAttribute::Directory;
  } else if (attributes == 0) {
    attributes = FileAttribute::Normal;
  }
  return attributes;
}

// Takes an absolute path, not one relative to the current folder, and turns a failure into an
// exception.
void SimFileSystem::CreateFolders(std::u16string_view path) {
  if (!EnsureFolders(AbsoluteWindowsPath(path))) throw std::runtime_error("cannot create folder " + ToUtf8(path));
}

bool SimFileSystem::EnsureFolders(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  WindowsPath step{path.Drive, {}};
  for (const auto& part : path.Parts) {
    step.Parts.push_back(part);
    // Each prefix is looked up first: for C:\A\B that is C:\A, then C:\A\B. Folders already there
    // are passed over, a file in the way fails the call, and folders made before a failure stay.
    if (auto host = HostPath(step)) {
      if (!IsFolderOnHost(*host)) return false;
      continue;
    }
    if (!CreateFolder(step)) return false;
  }
  return true;
}

bool SimFileSystem::MarkReparsePoint(std::u16string_view path) {
  std::lock_guard guard(lock_);
  auto parsed = Parse(path);
  if (!parsed) return false;
  auto host = HostPath(*parsed);
  if (!host) return false;
  // Only the stored flag changes and no link is made on the host, so RemoveFolder goes on treating
  // such a folder as an ordinary one.
  attributes_[host->string()] = AttributesOf(*host) | FileAttribute::ReparsePoint;
  return true;
}

bool SimFileSystem::CreateJunction(std::u16string_view path, std::u16string_view target) {
  std::lock_guard guard(lock_);
  auto parsed = Parse(path);
  auto to = HostPath(target);
  // The new name must be free, in any case, and the target must be an existing folder.
  if (!parsed || parsed->IsRoot() || !to || !IsFolderOnHost(*to) || HostPath(*parsed)) return false;
  auto folder = FolderOf(*parsed);
  if (!folder) return false;
  std::error_code error;
  // The link needs an absolute target, as a relative one would be resolved from the folder the
  // link lies in.
  fs::create_directory_symlink(fs::absolute(*to), *folder / ToUtf8(parsed->Parts.back()), error);
  return !error;
}

void SimFileSystem::FailWritesTo(std::u16string_view path) {
  std::lock_guard guard(lock_);
  auto parsed = Parse(path);
  // Kept by the upper-case Windows path and not by the host path, so that a file that does not
  // exist yet can be made to fail. Write forms its lookup key the same way.
  if (parsed) failingWrites_.insert(ToUpper(parsed->Text()));
}

void SimFileSystem::ClearWriteFailures() {
  std::lock_guard guard(lock_);
  failingWrites_.clear();
}

// A file marked here refuses writing and deleting but can still be read. The marks are not
// counted: one call with false clears the mark however often it was set.
void SimFileSystem::SetInUse(std::u16string_view path, bool inUse) {
  std::lock_guard guard(lock_);
  auto parsed = Parse(path);
  auto host = parsed ? HostPath(*parsed) : std::nullopt;
  if (!host) throw std::invalid_argument("no such file to hold open: " + ToUtf8(path));
  if (inUse) {
    inUse_.insert(host->string());
  } else {
    inUse_.erase(host->string());
  }
}

std::optional<uint32_t> SimFileSystem::GetAttributes(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  auto host = HostPath(path);
  if (!host) return std::nullopt;
  return AttributesOf(*host);
}

bool SimFileSystem::SetAttributes(const WindowsPath& path, uint32_t attributes) {
  std::lock_guard guard(lock_);
  auto host = HostPath(path);
  if (!host) return false;
  // The link flag is carried over from the old value, because for a folder marked by
  // MarkReparsePoint it exists nowhere but in this map.
  const uint32_t kept = AttributesOf(*host) & FileAttribute::ReparsePoint;
  uint32_t value = attributes & kSettableAttributes;
  // Normal has a meaning only by itself, so Normal with Hidden is stored as Hidden.
  if (value != FileAttribute::Normal) value &= ~FileAttribute::Normal;
  attributes_[host->string()] = value | kept;
  return true;
}

std::optional<std::vector<uint8_t>> SimFileSystem::ReadWholeFile(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  auto host = HostPath(path);
  if (!host || IsFolderOnHost(*host)) return std::nullopt;
  std::error_code error;
  const auto size = fs::file_size(*host, error);
  if (error) return std::nullopt;
  std::ifstream in(*host, std::ios::binary);
  if (!in) return std::nullopt;
  // Sized once and read in one call; like the Windows port it reads to the end
  // whatever the size said, so a file changed meanwhile gives what it then holds.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  // If the file shrank from 10 bytes to 6, the read stops short without setting bad, and gcount
  // cuts the buffer to 6.
  bytes.resize(static_cast<size_t>(in.gcount()));
  // The stream is still good only if the buffer was filled, so this picks up what was added since:
  // a file grown from 10 bytes to 15 gives the last 5 here.
  if (in) bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// CREATE_ALWAYS with normal attributes is refused for read-only, hidden and system
// files; the new content gets the attributes of a new file.
bool SimFileSystem::WriteWholeFile(const WindowsPath& path, const std::vector<uint8_t>& bytes) {
  return Write(path, bytes, FileAttribute::ReadOnly | FileAttribute::Hidden | FileAttribute::System, false);
}

// Differs from WriteWholeFile in two ways: hidden and system files may be written, and the file
// keeps its stored attributes.
bool SimFileSystem::RewriteFile(const WindowsPath& path, const std::vector<uint8_t>& bytes) {
  return Write(path, bytes, FileAttribute::ReadOnly, true);
}

// Both ways of writing end here; refused names the attributes that make an existing file off
// limits. The refusals come before the stream is opened, because opening already empties the file.
bool SimFileSystem::Write(const WindowsPath& path, const std::vector<uint8_t>& bytes, uint32_t refused,
                          bool keepAttributes) {
  std::lock_guard guard(lock_);
  if (path.IsRoot() || path.FolderOnly || failingWrites_.contains(ToUpper(path.Text()))) return false;
  auto folder = FolderOf(path);
  if (!folder) return false;
  fs::path target = *folder / ToUtf8(path.Parts.back());
  if (auto existing = HostPath(path)) {
    // The folder flag is added to the caller's set, so a folder is refused whatever refused holds.
    if (AttributesOf(*existing) & (FileAttribute::Directory | refused)) return false;
    if (inUse_.contains(existing->string())) return false;
    target = *existing;  // the name keeps the case it was created with
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also catches an error that only shows when
  // the last bytes go out.
  out.close();
  if (!out) return false;
  // With its entry gone the file reads as Archive again, like a new one.
  if (!keepAttributes) attributes_.erase(target.string());
  return true;
}

bool SimFileSystem::DeleteFile(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  auto host = HostPath(path);
  if (!host) return false;
  const uint32_t attributes = AttributesOf(*host);
  // A junction to a folder also reads as Directory and is refused here; RemoveFolder takes it
  // away.
  if (attributes & (FileAttribute::Directory | FileAttribute::ReadOnly)) return false;
  if (inUse_.contains(host->string())) return false;
  std::error_code error;
  if (!fs::remove(*host, error)) return false;
  // Without this a later file of the same name would inherit the old attributes.
  attributes_.erase(host->string());
  return true;
}

bool SimFileSystem::CreateFolder(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  // HostPath is asked because the host may tell case apart: with Data present, creating DATA must
  // fail, and so it does if Data is a file. Only the last part is created; missing parents are the
  // work of EnsureFolders.
  if (path.IsRoot() || HostPath(path)) return false;
  auto folder = FolderOf(path);
  if (!folder) return false;
  std::error_code error;
  return fs::create_directory(*folder / ToUtf8(path.Parts.back()), error);
}

bool SimFileSystem::RemoveFolder(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  if (path.IsRoot()) return false;
  auto host = HostPath(path);
  if (!host || !IsFolderOnHost(*host)) return false;
  std::error_code error;
  // This test has to come before the one for emptiness, which would follow the link and look into
  // the target.
  if (fs::is_symlink(*host, error)) {
    // A junction goes as a link; its target stays as it is.
    if (!fs::remove(*host, error)) return false;
    attributes_.erase(host->string());
    return true;
  }
  // Only an empty folder is removed; one that cannot be read is refused as well.
  if (!fs::is_empty(*host, error) || error) return false;
  if (!fs::remove(*host, error)) return false;
  attributes_.erase(host->string());
  return true;
}

std::optional<std::vector<FolderEntry>> SimFileSystem::ListFolder(const WindowsPath& path) {
  std::lock_guard guard(lock_);
  auto host = HostPath(path);
  if (!host || !IsFolderOnHost(*host)) return std::nullopt;
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(*host, error)) {
    // Names are given as the host spells them, and each entry's attributes come from AttributesOf,
    // so they agree with GetAttributes.
    entries.push_back({FromUtf8(entry.path().filename().string()), AttributesOf(entry.path())});
  }
  if (error) return std::nullopt;
  // The host lists a folder in no fixed order, so sorting keeps results the same from run to run.
  // An empty folder gives an empty list, not nullopt.
  std::sort(entries.begin(), entries.end(), NtfsOrder);
  return entries;
}

// The string forms parse against the current folder and call the forms above.
std::optional<uint32_t> SimFileSystem::GetAttributes(std::u16string_view path) {
  // A path that does not parse gives the same answer as one that is not there.
  auto parsed = Parse(path);
  return parsed ? GetAttributes(*parsed) : std::nullopt;
}
bool SimFileSystem::SetAttributes(std::u16string_view path, uint32_t attributes) {
  auto parsed = Parse(path);
  return parsed && SetAttributes(*parsed, attributes);
}
std::optional<std::vector<uint8_t>> SimFileSystem::ReadWholeFile(std::u16string_view path) {
  auto parsed = Parse(path);
  return parsed ? ReadWholeFile(*parsed) : std::nullopt;
}
bool SimFileSystem::WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  auto parsed = Parse(path);
  return parsed && WriteWholeFile(*parsed, bytes);
}
bool SimFileSystem::DeleteFile(std::u16string_view path) {
  auto parsed = Parse(path);
  return parsed && DeleteFile(*parsed);
}
bool SimFileSystem::CreateFolder(std::u16string_view path) {
  auto parsed = Parse(path);
  return parsed && CreateFolder(*parsed);
}
bool SimFileSystem::RemoveFolder(std::u16string_view path) {
  auto parsed = Parse(path);
  return parsed && RemoveFolder(*parsed);
}
std::optional<std::vector<FolderEntry>> SimFileSystem::ListFolder(std::u16string_view folder) {
  // Here too nullopt covers both a path that does not parse and one that is no folder.
  auto parsed = Parse(folder);
  return parsed ? ListFolder(*parsed) : std::nullopt;
}

}  // namespace tonvex::sim
