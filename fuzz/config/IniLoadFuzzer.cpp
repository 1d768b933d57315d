// CIniMgr::Load on arbitrary file content, read through the files port, then
// every lookup on what it built.

#include <cstddef>
#include <cstdint>

#include "config/IniMgr.h"

namespace {

// One file whose content is the fuzzer's input; every other call fails.
class OneFile : public tonvex::Files {
 public:
  OneFile(const uint8_t* data, size_t size) : data_(data, data + size) {}
  std::optional<uint32_t> GetAttributes(std::u16string_view) override { return tonvex::FileAttribute::Normal; }
  bool SetAttributes(std::u16string_view, uint32_t) override { return false; }
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view) override { return data_; }
  bool WriteWholeFile(std::u16string_view, const std::vector<uint8_t>&) override { return false; }
  bool DeleteFile(std::u16string_view) override { return false; }
  bool CreateFolder(std::u16string_view) override { return false; }
  bool RemoveFolder(std::u16string_view) override { return false; }
  std::optional<std::vector<tonvex::FolderEntry>> ListFolder(std::u16string_view) override { return std::nullopt; }

 private:
  std::vector<uint8_t> data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFile file(data, size);
  tonvex::config::CIniMgr ini(file);
  if (ini.Load(u"C:\\fuzz.ini") != tonvex::config::IniLoadResult::Success) return 0;
  // Lines are split at LF and the text ends at its first NUL.
  for (const auto& line : ini.lines()) {
    if (line.find(u'\n') != std::u16string::npos || line.find(u'\0') != std::u16string::npos) __builtin_trap();
  }
  std::vector<std::u16string> keys;
  for (const auto& define : ini.sections()) {
    if (!ini.HasSection(define->name)) __builtin_trap();
    if (define->lines.empty() || define->lines.front() != u"[" + define->name + u"]") __builtin_trap();
    // Lookups see the first section of a name, and in it the first pair of a key.
    const tonvex::config::CIniSectionDefine* first = nullptr;
    for (const auto& other : ini.sections()) {
      if (other->name == define->name) {
        first = other.get();
        break;
      }
    }
    if (first != define.get()) continue;
    ini.GetKeys(define->name, keys);
    if (keys.size() != define->section.pairs.size()) __builtin_trap();
    for (const auto& key : keys) {
      const std::u16string value = ini.GetValue(define->name, key);
      for (const auto& [pairKey, pairValue] : define->section.pairs) {
        if (pairKey != key) continue;
        if (pairValue != value) __builtin_trap();
        break;
      }
    }
  }
  return 0;
}
