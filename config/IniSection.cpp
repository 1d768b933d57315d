#include "config/IniSection.h"

#include "config/TrimChar.h"

namespace tonvex::config {

void CIniSection::Parse(const std::vector<std::u16string>& lines) {
  for (const auto& raw : lines) {
    std::u16string line = raw;
    TrimChar(line, u' ');
    TrimChar(line, u'\r');
    TrimChar(line, u'\n');
    if (line.empty() || line.front() == u';') continue;
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      name = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find(u'=');
    if (equals == std::u16string::npos || equals == 0) continue;
    pairs.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
}

void CIniSection::GetKeys(std::vector<std::u16string>& keys) const {
  keys.clear();
  for (const auto& pair : pairs) keys.push_back(pair.first);
}

std::u16string CIniSection::GetValue(std::u16string_view key) const {
  if (key.empty()) return {};
  for (const auto& pair : pairs) {
    if (pair.first == key) return pair.second;
  }
  return {};
}

}  // namespace tonvex::config
