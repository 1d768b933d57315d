#pragma once
// Making catalogue entries: "name,code" for a hardware-ID pattern, with the code
// the programs will accept (checked by parsing it back the way they do).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Crypto.h"

namespace tonvex::tools {

struct CatalogueEntry {
  std::u16string Name;
  std::u16string Code;
  std::u16string Text() const { return Name + u"," + Code; }
};

// Why a pattern cannot become an entry the programs read back; empty when it can.
// The pattern must be printable ASCII without commas or outer spaces, and its
// entry must fit a registry value of the group (1023 characters).
std::u16string CheckPattern(std::u16string_view pattern);

// The entry of one pattern; false with `error` set when the pattern is not usable
// or the crypto provider fails.
bool MakeCatalogueEntry(Crypto& crypto, std::u16string_view pattern, std::span<const uint8_t> password,
                        CatalogueEntry& entry, std::u16string& error);

}  // namespace tonvex::tools
