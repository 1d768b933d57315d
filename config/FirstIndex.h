#pragma once
// Where the first item of each name stands in a list (the first section of a
// name in a file, the first pair of a key in a section), found in constant time:
// an open-addressed table of positions, built once the list is complete. It holds
// positions only, so it stays right when its owner is copied or moved. It only
// speeds lookups up: items past the ones it was built for, or a table that could
// not be allocated, are scanned in order, which gives the same first item.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

namespace tonvex::config {

class CFirstIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Indexes items 0 to count - 1; nameOf(i) is the name of item i.
  template <class NameOf>
  void Build(size_t count, NameOf nameOf) noexcept;
  // The position of the first of `count` items named `name`, or npos.
  template <class NameOf>
  size_t Find(std::u16string_view name, size_t count, NameOf nameOf) const;
  void Clear() noexcept {
    slots_.clear();
    indexed_ = 0;
  }

 private:
  static size_t Hash(std::u16string_view name) { return std::hash<std::u16string_view>{}(name); }

  std::vector<uint32_t> slots_;  // an item's position + 1, or 0 for a free slot; a power of two long
  size_t indexed_ = 0;           // the items the table was built for
};

template <class NameOf>
void CFirstIndex::Build(size_t count, NameOf nameOf) noexcept {
  Clear();
  if (count >= UINT32_MAX / 2) return;
  size_t size = 8;
  while (size < count * 2) size *= 2;  // at most half full: probes stay short
  try {
    slots_.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  const size_t mask = size - 1;
  for (size_t i = 0; i < count; ++i) {
    const std::u16string_view name = nameOf(i);
    for (size_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == 0) {
        slots_[slot] = static_cast<uint32_t>(i + 1);
        break;
      }
      if (nameOf(slots_[slot] - 1) == name) break;  // an earlier item has the name
    }
  }
  indexed_ = count;
}

template <class NameOf>
size_t CFirstIndex::Find(std::u16string_view name, size_t count, NameOf nameOf) const {
  size_t scanFrom = 0;
  if (!slots_.empty()) {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Hash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const size_t position = slots_[slot] - 1;
      if (position < count && nameOf(position) == name) return position;
    }
    scanFrom = std::min(indexed_, count);
  }
  for (size_t i = scanFrom; i < count; ++i) {
    if (nameOf(i) == name) return i;
  }
  return npos;
}

}  // namespace tonvex::config
