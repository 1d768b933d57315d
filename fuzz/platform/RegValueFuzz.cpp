// Registry values and device properties come from outside (a hand-edited key, a
// driver's hardware-ID list): every reading of raw value bytes must stay inside them.
#include <cstddef>
#include <cstdint>

#include "platform/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tonvex::RegValue value;
  value.Type = tonvex::RegType::MultiString;
  value.Data.assign(data, data + size);

  size_t total = 0;
  for (const auto& text : value.AsMultiString()) {
    if (text.empty()) __builtin_trap();  // the list ends at the first empty string
    total += text.size();
  }
  if (total * 2 > size) __builtin_trap();
  if (value.AsString().size() * 2 > size) __builtin_trap();
  if (value.AsDword().has_value() != (size >= 4)) __builtin_trap();
  return 0;
}
