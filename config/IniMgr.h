#pragma once
// CIniMgr: the read-only INI reader of the device-ID catalogue. It loads the
// whole file, recognises its encoding by the byte-order mark, and keeps every
// section and pair in file order; lookups are exact and the first match wins.
// The decoded text is held once: lines, section lines, keys and values are views
// into it, valid until the next successful read or Clear.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/IniSection.h"
#include "config/IniText.h"
#include "platform/Files.h"

namespace tonvex::config {

// Results of CIniMgr::Load, numbered by the step that failed.
namespace IniLoadResult {
inline constexpr int Success = 0;
inline constexpr int CannotOpen = 1;      // content unchanged
inline constexpr int NoLength = 2;        // content unchanged
inline constexpr int NoBufferMemory = 3;  // content unchanged
inline constexpr int ReadFailed = 4;      // content unchanged
inline constexpr int CannotDecode = 5;    // the manager is left empty
inline constexpr int NoSectionMemory = 6; // the sections built so far stay, unparsed
}  // namespace IniLoadResult

class CIniMgr {
 public:
  explicit CIniMgr(Files& files) : files_(files) {}
  CIniMgr(const CIniMgr&) = delete;
  CIniMgr& operator=(const CIniMgr&) = delete;

  // Reads, decodes and parses the file; a file that cannot be read leaves the
  // previous content in place.
  int Load(std::u16string_view path);
  // The steps of Load after the read, on bytes already in memory.
  int LoadBytes(std::span<const uint8_t> bytes);
  void Clear();

  bool HasSection(std::u16string_view name) const;
  // Empties `keys` and fills it from the first section of that name; leaves it
  // untouched when there is no such section.
  void GetKeys(std::u16string_view section, std::vector<std::u16string>& keys) const;
  std::u16string GetValue(std::u16string_view section, std::u16string_view key) const;
  // The first section of that name, parsed, or null: for a caller that walks all
  // of its pairs without finding the section again for each.
  const CIniSection* Section(std::u16string_view name) const;

  IniTextEncoding encoding() const { return encoding_; }
  const std::u16string& fileName() const { return fileName_; }
  const std::vector<std::u16string_view>& lines() const { return lines_; }
  const std::vector<std::unique_ptr<CIniSectionDefine>>& sections() const { return sections_; }

 private:
  // Groups lines into sections and parses them; false when a section record
  // cannot be allocated.
  bool BuildSections();
  const CIniSectionDefine* FindSection(std::u16string_view name) const;

  Files& files_;
  IniTextEncoding encoding_ = IniTextEncoding::Ansi;
  std::u16string fileName_;
  std::u16string text_;  // the file's text, decoded; everything below views it
  std::vector<std::u16string_view> lines_;
  std::vector<std::unique_ptr<CIniSectionDefine>> sections_;
  CFirstIndex firstSection_;  // of the sections as BuildSections left them
};

}  // namespace tonvex::config
