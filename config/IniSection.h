#pragma once
// One section of an INI file: the parsed form (CIniSection) and the raw one as
// the file gave it (CIniSectionDefine). Both hold views into the text of the
// manager that made them (or, for a section parsed alone, into the lines given).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/FirstIndex.h"

namespace tonvex::config {

class CIniSection {
 public:
  using Pair = std::pair<std::u16string_view, std::u16string_view>;

  // Fills name and pairs from the section's raw lines, which must outlive it.
  // Keys and values keep the spaces around "=": only the whole line is trimmed.
  void Parse(const std::vector<std::u16string_view>& lines);
  // Empties `keys`, then appends every key in file order (repeated keys repeat).
  void GetKeys(std::vector<std::u16string>& keys) const;
  // The value of the first pair with this key; empty when missing or the key is empty.
  std::u16string GetValue(std::u16string_view key) const { return std::u16string(FirstValue(key)); }
  // The same value as a view into the section's text, for callers that copy it once.
  std::u16string_view FirstValue(std::u16string_view key) const;

  std::u16string name;
  std::vector<Pair> pairs;  // in file order

 private:
  CFirstIndex firstPair_;  // of the pairs as Parse left them
};

class CIniSectionDefine {
 public:
  std::u16string name;  // taken from the header when the section was opened
  CIniSection section;  // parsed from lines
  std::vector<std::u16string_view> lines;  // the header line, then every line of the section
};

}  // namespace tonvex::config
