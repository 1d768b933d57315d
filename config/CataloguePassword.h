#pragma once
// The password of the device-ID catalogue: whatever writes a catalogue and both
// programs that read it must agree on it. It is a build setting
// (TONVEX_CATALOGUE_PASSWORD, 8 ASCII characters), defined once for all three.

#include <cstdint>
#include <span>
#include <string_view>

namespace tonvex::config {

std::string_view CataloguePassword();

inline std::span<const uint8_t> CataloguePasswordBytes() {
  const auto text = CataloguePassword();
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace tonvex::config
