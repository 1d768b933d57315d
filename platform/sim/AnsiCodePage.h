#pragma once
// The ANSI code page of the simulated machine: Windows-1252, whatever the host's locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex::sim {

std::u16string DecodeAnsi(const uint8_t* bytes, size_t length);
// Characters the code page lacks become their best-fit look-alike, or '?'.
std::vector<uint8_t> EncodeAnsi(std::u16string_view text);

}  // namespace tonvex::sim
