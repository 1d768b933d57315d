#pragma once
// The registry of the simulated machine: hives of keys with values, names compared
// without case, subkeys kept in the order Windows enumerates them (alphabetical
// without case) and values in the order they were first set. Paths here are the
// real ones: the 32-bit view of a WOW64 program is SimRegistry's business, so a test
// finds what the program wrote below SOFTWARE\WOW6432Node.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Registry.h"
#include "platform/sim/RegValueList.h"

namespace tonvex::sim {

struct RegNode {
  std::u16string Name;
  RegNode* Parent = nullptr;
  bool Deleted = false;
  std::map<std::u16string, std::shared_ptr<RegNode>> SubKeys;  // by upper-case name
  RegValueList Values;

  RegNode* Child(std::u16string_view name) const;
};

std::vector<std::u16string> SplitKeyPath(std::u16string_view path);

class SimRegistryModel {
 public:
  // The hives of a fresh Windows, with the keys every installation has (the
  // WOW6432Node branch on 64-bit Windows). HKEY_CLASSES_ROOT is the same key as
  // HKLM\SOFTWARE\Classes, where its new keys land.
  SimRegistryModel(std::recursive_mutex& lock, bool windows64);

  std::recursive_mutex& Lock() const { return lock_; }
  std::shared_ptr<RegNode> Root(Hive hive) const;
  // The key at the path below the hive, or null.
  std::shared_ptr<RegNode> Find(Hive hive, const std::vector<std::u16string>& parts) const;
  std::shared_ptr<RegNode> Find(Hive hive, std::u16string_view path) const { return Find(hive, SplitKeyPath(path)); }
  // Creates the key and its missing parents; `created` tells whether the last one is new.
  std::shared_ptr<RegNode> Create(Hive hive, const std::vector<std::u16string>& parts, bool& created);

  // Direct access for tests (real paths, no view).
  bool KeyExists(Hive hive, std::u16string_view path) const { return Find(hive, path) != nullptr; }
  std::optional<RegValue> GetValue(Hive hive, std::u16string_view path, std::u16string_view name) const;
  void SetValue(Hive hive, std::u16string_view path, std::u16string_view name, const RegValue& value);
  std::vector<std::u16string> SubKeyNames(Hive hive, std::u16string_view path) const;
  std::vector<std::u16string> ValueNames(Hive hive, std::u16string_view path) const;
  uint32_t FlushCount() const { return flushes_; }

  // Fault injection: after `after` more successful writes (key creation, value set
  // or delete, key delete), the next `count` writes fail with `result`.
  void FailWrites(int32_t result = RegResult::AccessDenied, uint32_t count = 1, uint32_t after = 0);
  // The result a write gets now: Success, or the injected failure (counted).
  int32_t NextWriteResult();
  void CountFlush() { ++flushes_; }

  // Removes a subkey that has none of its own; marks it deleted for open handles.
  int32_t DeleteChild(RegNode& parent, std::u16string_view name);

 private:
  std::recursive_mutex& lock_;
  std::map<Hive, std::shared_ptr<RegNode>> hives_;
  uint32_t failAfter_ = 0;
  uint32_t failCount_ = 0;
  int32_t failResult_ = RegResult::Success;
  uint32_t flushes_ = 0;
};

}  // namespace tonvex::sim
