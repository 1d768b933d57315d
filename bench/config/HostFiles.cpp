/*
 * Answers the program's file calls from the host's disk through std::filesystem and C stdio, and
 * gives a benchmark a temporary folder to work in. Paths arrive as UTF-16 and become UTF-8 before
 * the host sees them; names found on disk go back the other way. A path that is missing or cannot
 * be opened gives nullopt or false, not an exception.
 */
#include "bench/config/HostFiles.h"

#include <cstdio>
#include <memory>
#include <random>

#include "platform/Text.h"

namespace tonvex::bench {

namespace {

namespace fs = std::filesystem;

fs::path HostPath(std::u16string_view path) { return fs::path(ToUtf8(path)); }

// unique_ptr skips its deleter for null, so a failed fopen does not reach fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<uint32_t> HostFiles::GetAttributes(std::u16string_view path) {
  std::error_code error;
  const auto status = fs::status(HostPath(path), error);
  if (error || !fs::exists(status)) return std::nullopt;
  return fs::is_directory(status) ? FileAttribute::Directory : FileAttribute::Normal;
}

// Host files carry no Windows attributes to set.
bool HostFiles::SetAttributes(std::u16string_view, uint32_t) { return false; }

std::optional<std::vector<uint8_t>> HostFiles::ReadWholeFile(std::u16string_view path) {
  const fs::path host = HostPath(path);
  std::error_code error;
  if (!fs::is_regular_file(host, error)) return std::nullopt;
  const auto size = fs::file_size(host, error);
  if (error) return std::nullopt;
  FileHandle file(std::fopen(host.c_str(), "rb"));
  if (!file) return std::nullopt;
  // Sized from the file length, so one fread fills it. A short read gives nullopt; an empty file
  // gives an empty vector, since 0 bytes read equals 0 wanted.
  std::vector<uint8_t> bytes(size);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool HostFiles::WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  FileHandle file(std::fopen(HostPath(path).c_str(), "wb"));
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

bool HostFiles::DeleteFile(std::u16string_view path) {
  const fs::path host = HostPath(path);
  std::error_code error;
  // fs::remove would also take an empty folder, so the type is tested first.
  return fs::is_regular_file(host, error) && fs::remove(host, error);
}

// Makes the last level only; false when the parent is missing or the folder already exists.
bool HostFiles::CreateFolder(std::u16string_view path) {
  std::error_code error;
  return fs::create_directory(HostPath(path), error);
}

bool HostFiles::RemoveFolder(std::u16string_view path) {
  const fs::path host = HostPath(path);
  std::error_code error;
  return fs::is_directory(host, error) && fs::is_empty(host, error) && fs::remove(host, error);
}

std::optional<std::vector<FolderEntry>> HostFiles::ListFolder(std::u16string_view folder) {
  std::error_code error;
  fs::directory_iterator it(HostPath(folder), error);
  // nullopt means the folder could not be opened; an empty folder gives an empty list.
  if (error) return std::nullopt;
  std::vector<FolderEntry> entries;
  for (const auto& entry : it) {
    entries.push_back({FromUtf8(entry.path().filename().string()),
                       entry.is_directory() ? FileAttribute::Directory : FileAttribute::Normal});
  }
  return entries;
}

ScratchFolder::ScratchFolder() {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("tonvex-bench-" + std::to_string(random()));
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload, because an exception leaving a destructor ends the program.
  std::error_code error;
  fs::remove_all(path_, error);
}

std::u16string ScratchFolder::File(std::string_view name) const { return FromUtf8((path_ / name).string()); }

}  // namespace tonvex::bench
