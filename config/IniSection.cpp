/*
 * Cuts a section's raw lines into key and value views and looks values up by key. Parse adds to
 * pairs without emptying them and indexes them last, so it is meant to run once per object, before
 * any lookup.
 */
#include "config/IniSection.h"

#include "config/TrimChar.h"

namespace tonvex::config {

void CIniSection::Parse(const std::vector<std::u16string_view>& lines) {
  for (const auto raw : lines) {
    const auto line = TrimCharView(TrimCharView(TrimCharView(raw, u' '), u'\r'), u'\n');
    if (line.empty() || line.front() == u';') continue;
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      name = std::u16string(line.substr(1, line.size() - 2));
      continue;
    }
    const auto equals = line.find(u'=');
    // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c", and "a=" an empty
    // value. "=b" and lines without "=" are dropped.
    if (equals == std::u16string_view::npos || equals == 0) continue;
    pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  firstPair_.Build(pairs.size(), [this](size_t i) -> std::u16string_view { return pairs[i].first; });
}

void CIniSection::GetKeys(std::vector<std::u16string>& keys) const {
  keys.clear();
  for (const auto& pair : pairs) keys.emplace_back(pair.first);
}

std::u16string_view CIniSection::FirstValue(std::u16string_view key) const {
  if (key.empty()) return {};
  const size_t found =
      firstPair_.Find(key, pairs.size(), [this](size_t i) -> std::u16string_view { return pairs[i].first; });
  return found == CFirstIndex::npos ? std::u16string_view() : pairs[found].second;
}

}  // namespace tonvex::config
