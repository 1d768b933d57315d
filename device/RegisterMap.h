#pragma once
// Where things live in the chip's register file (16-bit addresses, one byte each).

#include <cstdint>

namespace tonvex::reg {

// Control byte; bit 2 enables the sound engine. Written 0 at shut-down.
inline constexpr uint16_t Control = 0x100;
inline constexpr uint8_t ControlEngineEnable = 0x04;

// Equalizer bands 0..3: low byte at 0x120 + 2k, bits 8-11 at 0x121 + 2k.
// Band 4: low byte at 0x128; 0x129 carries its bits 8-11 and the four switches.
inline constexpr uint16_t EqBandLow(int band) { return static_cast<uint16_t>(0x120 + 2 * band); }
inline constexpr uint16_t EqBandHigh(int band) { return static_cast<uint16_t>(0x121 + 2 * band); }
inline constexpr uint16_t EqBand4High = 0x129;
inline constexpr uint8_t EqBandHighBits = 0x0F;
inline constexpr uint8_t EqSwitch4 = 0x10;  // the 3D switch
inline constexpr uint8_t EqSwitch5 = 0x20;
inline constexpr uint8_t EqSwitch6 = 0x40;
inline constexpr uint8_t EqSwitch7 = 0x80;  // the equalizer switch
inline constexpr uint8_t EqSwitchBits = 0xF0;

// 3D sound: control byte (bit 0 fbm, bit 6 enable), then the left and right
// channels with alpha in the high nibble and beta in the low one.
inline constexpr uint16_t Sound3DControl = 0x18A;
inline constexpr uint8_t Sound3DFbm = 0x01;
inline constexpr uint8_t Sound3DEnable = 0x40;
inline constexpr uint8_t Sound3DOffKeeps = 0x04;  // the one bit that switching the engine off leaves
inline constexpr uint16_t Sound3DLeft = 0x18B;
inline constexpr uint16_t Sound3DRight = 0x18C;

}  // namespace tonvex::reg
