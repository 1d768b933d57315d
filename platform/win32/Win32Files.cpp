/*
 * Carries out file and folder operations by path, each call on its own: paths are widened for the
 * call, and a handle that is opened is closed again before the method returns. Whole files are
 * read and written in chunks, since one call may transfer less than it was asked to. Failure is
 * reported as nullopt or false, which keeps an empty file or folder distinct from one that could
 * not be read.
 */
#include "platform/win32/Win32Files.h"

#include <algorithm>

#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

constexpr DWORD kChunkBytes = 64 * 1024;

// Search handles must go back through FindClose, not CloseHandle, so FileHandle cannot hold them.
struct FindHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};
using FindHandle = UniqueHandle<HANDLE, FindHandleTraits>;

}  // namespace

std::optional<uint32_t> Win32Files::GetAttributes(std::u16string_view path) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool Win32Files::SetAttributes(std::u16string_view path, uint32_t attributes) {
  return SetFileAttributesW(ToWide(path).c_str(), attributes) != FALSE;
}

std::optional<std::vector<uint8_t>> Win32Files::ReadWholeFile(std::u16string_view path) {
  FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return std::nullopt;
  // Read to the end rather than trusting the size: a writer sharing the file may change it.
  std::vector<uint8_t> bytes;
  // Each pass adds room for one chunk and trims it to what arrived. With full reads, 100000 bytes
  // come as 65536, then 34464, then 0, which marks the end. An error on the way drops everything
  // read so far.
  for (;;) {
    const size_t start = bytes.size();
    bytes.resize(start + kChunkBytes);
    DWORD read = 0;
    if (ReadFile(file.Get(), bytes.data() + start, kChunkBytes, &read, nullptr) == FALSE) return std::nullopt;
    bytes.resize(start + read);
    if (read == 0) return bytes;
  }
}

bool Win32Files::WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  // No sharing while it is written. CREATE_ALWAYS empties an existing file at once, so a write
  // that fails later does not bring the old content back.
  FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  if (!file.Valid()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kChunkBytes));
    DWORD written = 0;
    // A successful call that wrote nothing is treated as failure; otherwise the loop could run
    // forever.
    if (WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) == FALSE || written == 0) return false;
    done += written;
  }
  return true;
}

bool Win32Files::DeleteFile(std::u16string_view path) { return DeleteFileW(ToWide(path).c_str()) != FALSE; }

bool Win32Files::CreateFolder(std::u16string_view path) {
  return CreateDirectoryW(ToWide(path).c_str(), nullptr) != FALSE;
}

bool Win32Files::RemoveFolder(std::u16string_view path) { return RemoveDirectoryW(ToWide(path).c_str()) != FALSE; }

std::optional<std::vector<FolderEntry>> Win32Files::ListFolder(std::u16string_view folder) {
  std::u16string pattern(folder);
  if (pattern.empty() || pattern.back() != u'\\') pattern.push_back(u'\\');
  pattern.push_back(u'*');
  WIN32_FIND_DATAW found{};
  FindHandle find(FindFirstFileW(ToWide(pattern).c_str(), &found));
  std::vector<FolderEntry> entries;
  if (!find.Valid()) {
    // Only a drive's root can be an existing folder with nothing in it, not even "." and "..".
    if (GetLastError() == ERROR_FILE_NOT_FOUND && IsFolder(folder)) return entries;
    return std::nullopt;
  }
  // FindFirstFileW has already filled in the first entry, so the body runs before the next is
  // fetched. The continue below still goes through the loop condition and so moves on.
  do {
    const std::u16string name = FromWideBuffer(found.cFileName, MAX_PATH);
    if (name == u"." || name == u"..") continue;
    entries.push_back(FolderEntry{name, found.dwFileAttributes});
  } while (FindNextFileW(find.Get(), &found) != FALSE);
  return entries;
}

}  // namespace tonvex::win32
