/*
 * Keeps a file tree as one flat list of entries, each with its full path, attributes and bytes, so
 * the hierarchy exists only in the path text. Calls look an entry up by a linear search, and
 * children are found by comparing the parent part of each path. A new entry needs an existing
 * parent folder, so everything hangs from the root that the constructor adds. Listing order is the
 * order of the list, which erasing keeps.
 */
#include "gui/tests/MemoryFiles.h"

#include <algorithm>

#include "platform/Text.h"

namespace tonvex::gui::testing {

namespace {
std::u16string Trimmed(std::u16string_view path) {
  // The length limit keeps the backslash of a root: "C:\App\" becomes "C:\App", but "C:\" stays as
  // it is.
  std::u16string p(path);
  while (p.size() > 3 && p.back() == u'\\') p.pop_back();
  return p;
}
}  // namespace

MemoryFiles::MemoryFiles() { entries_.push_back({u"C:\\", FileAttribute::Directory, {}}); }

// The pointer leads into entries_, so adding or erasing an entry makes it invalid.
MemoryFiles::Entry* MemoryFiles::Find(std::u16string_view path) {
  std::u16string p = Trimmed(path);
  // A bare "C:" must match the root, which is stored as "C:\".
  if (p.size() == 2 && p[1] == u':') p += u'\\';
  for (Entry& e : entries_) {
    if (EqualsNoCase(e.Path, p)) return &e;
  }
  return nullptr;
}

std::u16string MemoryFiles::Parent(std::u16string_view path) {
  std::u16string p = Trimmed(path);
  size_t slash = p.find_last_of(u'\\');
  if (slash == std::u16string::npos) return {};
  // The parent of "C:\App" is "C:\", and so is the parent of "C:\" itself. Scans for children must
  // therefore leave out the folder they start from.
  if (slash == 2) return p.substr(0, 3);  // "C:\"
  return p.substr(0, slash);
}

std::optional<uint32_t> MemoryFiles::GetAttributes(std::u16string_view path) {
  Entry* e = Find(path);
  if (e == nullptr) return std::nullopt;
  return e->Attributes;
}

bool MemoryFiles::SetAttributes(std::u16string_view path, uint32_t attributes) {
  Entry* e = Find(path);
  if (e == nullptr) return false;
  // The folder bit comes from the entry and not from the caller, so a file cannot turn into a
  // folder or the reverse.
  e->Attributes = (e->Attributes & FileAttribute::Directory) | (attributes & ~FileAttribute::Directory);
  return true;
}

std::optional<std::vector<uint8_t>> MemoryFiles::ReadWholeFile(std::u16string_view path) {
  Entry* e = Find(path);
  if (e == nullptr || (e->Attributes & FileAttribute::Directory)) return std::nullopt;
  return e->Bytes;
}

bool MemoryFiles::WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  if (Entry* e = Find(path)) {
    if (e->Attributes & (FileAttribute::Directory | FileAttribute::ReadOnly)) return false;
    // Overwriting replaces the bytes only; the attributes and the first spelling of the path stay.
    e->Bytes = bytes;
    return true;
  }
  Entry* parent = Find(Parent(path));
  if (parent == nullptr || !(parent->Attributes & FileAttribute::Directory)) return false;
  entries_.push_back({Trimmed(path), FileAttribute::Archive, bytes});
  return true;
}

bool MemoryFiles::DeleteFile(std::u16string_view path) {
  Entry* e = Find(path);
  if (e == nullptr || (e->Attributes & (FileAttribute::Directory | FileAttribute::ReadOnly))) return false;
  entries_.erase(entries_.begin() + (e - entries_.data()));
  return true;
}

bool MemoryFiles::CreateFolder(std::u16string_view path) {
  if (Find(path) != nullptr) return false;
  Entry* parent = Find(Parent(path));
  if (parent == nullptr || !(parent->Attributes & FileAttribute::Directory)) return false;
  entries_.push_back({Trimmed(path), FileAttribute::Directory, {}});
  return true;
}

void MemoryFiles::CreateFolders(std::u16string_view path) {
  std::u16string parent = Parent(path);
  // Parents come first because CreateFolder refuses a path without one: for "C:\a\b" on an empty
  // tree, "C:\a" is made before "C:\a\b".
  if (!parent.empty() && Find(parent) == nullptr) CreateFolders(parent);
  if (Find(path) == nullptr) CreateFolder(path);
}

bool MemoryFiles::RemoveFolder(std::u16string_view path) {
  Entry* e = Find(path);
  if (e == nullptr || !(e->Attributes & FileAttribute::Directory)) return false;
  std::u16string p = e->Path;
  for (const Entry& other : entries_) {
    if (EqualsNoCase(Parent(other.Path), p) && &other != e) return false;
  }
  entries_.erase(entries_.begin() + (e - entries_.data()));
  return true;
}

std::optional<std::vector<FolderEntry>> MemoryFiles::ListFolder(std::u16string_view folder) {
  Entry* e = Find(folder);
  if (e == nullptr || !(e->Attributes & FileAttribute::Directory)) return std::nullopt;
  std::vector<FolderEntry> out;
  for (const Entry& other : entries_) {
    // Only direct children pass: "C:\App\Skin" is listed under "C:\App", not under "C:\".
    if (&other == e || !EqualsNoCase(Parent(other.Path), e->Path)) continue;
    out.push_back({other.Path.substr(other.Path.find_last_of(u'\\') + 1), other.Attributes});
  }
  return out;
}

}  // namespace tonvex::gui::testing
