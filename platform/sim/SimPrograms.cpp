/*
 * Plays the program-related services from tables that are filled in beforehand, and records what
 * was created or started. File work goes through files_, while the lock guards the tables and
 * records.
 */
#include "platform/sim/SimPrograms.h"

#include "platform/Text.h"

namespace tonvex::sim {

void SimPrograms::SetFileVersion(std::u16string_view path, FileVersionRead read) {
  std::lock_guard guard(lock_);
  // The upper-case key makes lookups ignore case, but the path is otherwise matched as text, so
  // another spelling of the same file is not found.
  versions_[ToUpper(path)] = read;
}

void SimPrograms::SetResource(uint16_t id, std::u16string_view type, std::vector<uint8_t> bytes) {
  std::lock_guard guard(lock_);
  resources_[{id, ToUpper(type)}] = std::move(bytes);
}

std::vector<std::u16string> SimPrograms::AdminFolders() const {
  std::lock_guard guard(lock_);
  // Returns a copy made under the lock, so the caller can walk it while programs add more.
  return adminFolders_;
}

std::vector<std::u16string> SimPrograms::NewFiles() const {
  std::lock_guard guard(lock_);
  return newFiles_;
}

std::vector<ShellExecuteRequest> SimPrograms::Started() const {
  std::lock_guard guard(lock_);
  return started_;
}

FileVersionRead SimPrograms::ReadFileVersion(std::u16string_view path) {
  std::lock_guard guard(lock_);
  auto found = versions_.find(ToUpper(path));
  // A version that was set counts just while its file exists.
  if (found == versions_.end() || !files_.Exists(path)) return {};
  return found->second;
}

std::optional<std::span<const uint8_t>> SimPrograms::LoadEmbeddedResource(uint16_t id, std::u16string_view type) {
  std::lock_guard guard(lock_);
  auto found = resources_.find({id, ToUpper(type)});
  if (found == resources_.end() || found->second.empty()) return std::nullopt;
  // The span points at the stored bytes; setting the same resource again invalidates it.
  return std::span<const uint8_t>(found->second);
}

bool SimPrograms::CreateAdminFolder(std::u16string_view path) {
  {
    std::lock_guard guard(lock_);
    // Any existing path is refused, and the folder is recorded after it was really created.
    if (files_.Exists(path) || !files_.CreateFolder(path)) return false;
    adminFolders_.emplace_back(path);
  }
  return true;
}

bool SimPrograms::CreateNewFile(std::u16string_view path, std::span<const uint8_t> bytes) {
  std::lock_guard guard(lock_);
  if (files_.Exists(path)) return false;
  if (!files_.WriteWholeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    // Clears away what a failed write may have left, so a retry is not refused as already
    // existing. The check above ensures no older file is lost.
    files_.DeleteFile(path);
    return false;
  }
  newFiles_.emplace_back(path);
  return true;
}

bool SimPrograms::ShellExecute(const ShellExecuteRequest& request) {
  std::function<bool(const ShellExecuteRequest&)> handler;
  {
    std::lock_guard guard(lock_);
    // Recorded before the outcome is known, so refused requests are listed too.
    started_.push_back(request);
    handler = OnShellExecute;
  }
  // The handler's copy runs outside the lock, so other threads can use this object meanwhile.
  // Without a handler, a start succeeds if the file exists.
  return handler ? handler(request) : files_.Exists(request.File);
}

}  // namespace tonvex::sim
