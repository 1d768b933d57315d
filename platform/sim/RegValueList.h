#pragma once
// The values of one simulated registry key: kept in the order they were first
// set, as RegEnumValueW gives them, and found by name without case through an
// index, so that reading a key's values one by one does not walk the key each time.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Registry.h"

namespace tonvex::sim {

class RegValueList {
 public:
  using Entry = std::pair<std::u16string, RegValue>;
  static constexpr size_t npos = static_cast<size_t>(-1);

  // The position of the value of that name, or npos.
  size_t Find(std::u16string_view name) const;
  const RegValue* Value(std::u16string_view name) const;
  // A new name goes last; a known one keeps the spelling it was first set with,
  // and its place.
  void Set(std::u16string_view name, const RegValue& value);
  void EraseAt(size_t position);

  const Entry& operator[](size_t position) const { return entries_[position]; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // Names hash and compare as the registry compares them (UpperChar of each unit),
  // and a lookup takes a view, so finding a value makes no string.
  struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view name) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const;
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::u16string, size_t, NoCaseHash, NoCaseEqual> positions_;  // by first spelling
};

}  // namespace tonvex::sim
