#pragma once
// The registry groups as a .reg file for regedit: each group is deleted first, so
// values left from an older catalogue cannot extend the new one, then written
// with the values "1", "2", ... in order.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/catalogue/CatalogueEntries.h"

namespace tonvex::tools {

enum class RegFileFormat {
  Regedit4,  // "REGEDIT4", ANSI
  Version5,  // "Windows Registry Editor Version 5.00", UTF-16LE with a byte-order mark
};

struct RegGroup {
  // The key below HKEY_LOCAL_MACHINE, e.g. SOFTWARE\WOW6432Node\ORV USB DeviceId Group.
  std::u16string KeyPath;
  std::vector<CatalogueEntry> Entries;
};

std::vector<uint8_t> MakeRegFile(const std::vector<RegGroup>& groups, RegFileFormat format);

}  // namespace tonvex::tools
