#include "platform/sim/RegValueList.h"

#include "platform/Text.h"

namespace tonvex::sim {

size_t RegValueList::NoCaseHash::operator()(std::u16string_view name) const {
  // FNV-1a over the upper-case units: names equal without case hash alike.
  uint64_t hash = 0xCBF29CE484222325;
  for (char16_t c : name) {
    hash = (hash ^ UpperChar(c)) * 0x100000001B3;
  }
  return static_cast<size_t>(hash);
}

bool RegValueList::NoCaseEqual::operator()(std::u16string_view a, std::u16string_view b) const {
  return EqualsNoCase(a, b);
}

size_t RegValueList::Find(std::u16string_view name) const {
  const auto found = positions_.find(name);
  return found == positions_.end() ? npos : found->second;
}

const RegValue* RegValueList::Value(std::u16string_view name) const {
  const size_t position = Find(name);
  return position == npos ? nullptr : &entries_[position].second;
}

void RegValueList::Set(std::u16string_view name, const RegValue& value) {
  if (const size_t position = Find(name); position != npos) {
    entries_[position].second = value;
    return;
  }
  entries_.emplace_back(name, value);
  try {
    positions_.emplace(name, entries_.size() - 1);
  } catch (...) {
    entries_.pop_back();  // a value the index cannot find is not kept
    throw;
  }
}

void RegValueList::EraseAt(size_t position) {
  positions_.erase(entries_[position].first);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  // The values after it moved up one place.
  for (auto& [name, at] : positions_) {
    if (at > position) --at;
  }
}

}  // namespace tonvex::sim
