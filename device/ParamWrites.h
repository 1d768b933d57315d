#pragma once
// Register writes of the two parameter records: the equalizer block and a
// single band, and the 3D block and channels.

#include <cstdint>

#include "device/SoundParams.h"
#include "platform/Hid.h"

namespace tonvex {

// The number (1 to 10) of the first register write that failed, in the order
// 0x120 ... 0x129; 0 when all ten went through. Later registers are not written.
uint32_t WriteEqRegisters(HidDevice& device, const EqParams& params);

namespace WriteEqBandResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoSuchBand = 1;     // band above 4, nothing sent
inline constexpr uint32_t LowFailed = 2;      // the low-byte register
inline constexpr uint32_t ReadFailed = 3;     // band 4: reading 0x129
inline constexpr uint32_t HighFailed = 4;     // the register of bits 8-11
}  // namespace WriteEqBandResult

// One band (0..4) as the slider sends it; band 4 keeps the switch bits of
// 0x129 as the chip holds them.
uint32_t WriteEqBand(HidDevice& device, int band, uint16_t value);

namespace Write3DRegistersResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t ReadControlFailed = 1;
inline constexpr uint32_t WriteControlFailed = 2;
inline constexpr uint32_t WriteLeftFailed = 3;
inline constexpr uint32_t WriteRightFailed = 4;
}  // namespace Write3DRegistersResult

uint32_t Write3DRegisters(HidDevice& device, const Sound3DParams& params);

namespace Write3DChannelResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t ValueAbove15 = 1;  // nothing sent
inline constexpr uint32_t WriteFailed = 2;
}  // namespace Write3DChannelResult

uint32_t Write3DLeft(HidDevice& device, uint8_t alpha, uint8_t beta);
uint32_t Write3DRight(HidDevice& device, uint8_t alpha, uint8_t beta);

}  // namespace tonvex
