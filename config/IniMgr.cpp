/*
 * Reads an INI file into one decoded text and layers views over it: lines, then sections, then
 * each section's pairs. Load fetches the bytes and LoadBytes clears, decodes, splits and groups
 * them; lookups by name then go through FindSection. Because the layers point into text_, it may
 * change only when they are empty.
 */
#include "config/IniMgr.h"

#include <new>
#include <optional>

namespace tonvex::config {

namespace {

// The lambda refers to the vector itself, so it must not outlive it.
auto SectionNames(const std::vector<std::unique_ptr<CIniSectionDefine>>& sections) {
  return [&sections](size_t i) -> std::u16string_view { return sections[i]->name; };
}

}  // namespace

int CIniMgr::Load(std::u16string_view path) {
  // Set before the read, so after a failed read fileName() names the new path while the content is
  // still the previous file's.
  fileName_ = path;
  // The files port opens, sizes and reads in one call, so an open, length or
  // read failure all surface here as "cannot be read".
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = files_.ReadWholeFile(path);
  } catch (const std::bad_alloc&) {
    return IniLoadResult::NoBufferMemory;
  }
  if (!bytes) return IniLoadResult::CannotOpen;
  return LoadBytes(*bytes);
}

int CIniMgr::LoadBytes(std::span<const uint8_t> bytes) {
  Clear();
  size_t markLength = 0;
  encoding_ = DetectEncoding(bytes, markLength);
  try {
    if (!DecodeText(encoding_, bytes.subspan(markLength), text_)) return IniLoadResult::CannotDecode;
    SplitLines(text_, lines_);
  } catch (const std::bad_alloc&) {
    // Running out of memory in SplitLines can leave the text and some lines behind; this empties
    // both.
    Clear();
    return IniLoadResult::CannotDecode;
  }
  return BuildSections() ? IniLoadResult::Success : IniLoadResult::NoSectionMemory;
}

void CIniMgr::Clear() {
  firstSection_.Clear();
  sections_.clear();
  lines_.clear();
  std::u16string().swap(text_);  // a large file's text is given back, not kept for the next
}

bool CIniMgr::BuildSections() {
  CIniSectionDefine* current = nullptr;
  try {
    for (const auto line : lines_) {
      if (line.empty() || line.front() == u';') continue;
      if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
        auto define = std::make_unique<CIniSectionDefine>();
        define->name = std::u16string(line.substr(1, line.size() - 2));
        define->lines.push_back(line);
        // The pointer stays good after the move and when sections_ grows, since the section itself
        // stays where it is on the heap.
        current = define.get();
        sections_.push_back(std::move(define));
        continue;
      }
      // Lines before the first header belong to no section.
      if (current) current->lines.push_back(line);
    }
  } catch (const std::bad_alloc&) {
    // The sections gathered so far can be found by name, but they have no pairs.
    firstSection_.Build(sections_.size(), SectionNames(sections_));
    return false;
  }
  firstSection_.Build(sections_.size(), SectionNames(sections_));
  for (auto& define : sections_) define->section.Parse(define->lines);
  return true;
}

const CIniSectionDefine* CIniMgr::FindSection(std::u16string_view name) const {
  const size_t found = firstSection_.Find(name, sections_.size(), SectionNames(sections_));
  return found == CFirstIndex::npos ? nullptr : sections_[found].get();
}

bool CIniMgr::HasSection(std::u16string_view name) const { return FindSection(name) != nullptr; }

const CIniSection* CIniMgr::Section(std::u16string_view name) const {
  const auto* define = FindSection(name);
  return define ? &define->section : nullptr;
}

void CIniMgr::GetKeys(std::u16string_view section, std::vector<std::u16string>& keys) const {
  if (const auto* define = FindSection(section)) define->section.GetKeys(keys);
}

// A missing section, a missing key and an empty value all give an empty string; HasSection tells
// the first apart.
std::u16string CIniMgr::GetValue(std::u16string_view section, std::u16string_view key) const {
  const auto* define = FindSection(section);
  return define ? define->section.GetValue(key) : std::u16string();
}

}  // namespace tonvex::config
