#pragma once
// The chip's default parameter memory: the first 256 bytes of the parameter
// image, with the USB descriptor strings the chip reports.

#include <array>
#include <cstdint>

namespace tonvex {

inline constexpr uint32_t DefaultBlockSize = 256;
// The USB IDs the block gives a chip that no one has configured.
inline constexpr uint16_t DefaultVendorId = 0x3A7C;
inline constexpr uint16_t DefaultProductId = 0x0152;
extern const std::array<uint8_t, DefaultBlockSize> DefaultParamBlock;

}  // namespace tonvex
