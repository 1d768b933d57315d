// The catalogue's entry parse on arbitrary entries: each input line is one
// "name,code" entry as the INI section or a registry value would give it, decoded
// through the simulated provider; accepted names then go through Match.

#include <cstddef>
#include <cstdint>

#include "config/CataloguePassword.h"
#include "config/DeviceIdMgr.h"
#include "platform/sim/SimCrypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::u16string> entries(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      entries.emplace_back();
    } else {
      entries.back().push_back(data[i]);
    }
  }
  tonvex::sim::SimCrypto crypto;
  tonvex::config::DeviceIdMap ids;
  tonvex::config::ParseEntries(entries, crypto, tonvex::config::CataloguePasswordBytes(), ids);
  for (const auto& [name, code] : ids) {
    // An accepted pattern matches itself, and every entry's text is a device ID to try.
    if (!tonvex::config::MatchDeviceId(ids, name)) __builtin_trap();
  }
  for (const auto& entry : entries) tonvex::config::MatchDeviceId(ids, entry);
  return 0;
}
