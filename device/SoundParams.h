#pragma once
// The two parameter records the sound features send, the parameter image that
// mirrors the chip's parameter memory, and their packed forms.

#include <array>
#include <cstdint>

namespace tonvex {

// The equalizer record. Bands in register order: 60, 300, 1200, 3600, 12000 Hz,
// 12-bit values. switch7 is the equalizer switch, switch4 the 3D switch;
// switch5, switch6, tailByte and tailFlag are carried through unchanged.
struct EqParams {
  std::array<uint16_t, 5> band{1024, 1024, 1024, 1024, 1024};
  int32_t switch7 = 1;
  int32_t switch5 = 1;
  int32_t switch6 = 1;
  int32_t switch4 = 0;
  uint8_t tailByte = 0;
  int32_t tailFlag = 1;
  friend bool operator==(const EqParams&, const EqParams&) = default;
};

// The 3D record: alpha and beta are nibbles (0..15) per channel.
struct Sound3DParams {
  int32_t imageFlag = 0;
  int32_t fbm = 1;
  uint8_t leftAlpha = 10;
  uint8_t leftBeta = 3;
  uint8_t rightAlpha = 10;
  uint8_t rightBeta = 3;
  friend bool operator==(const Sound3DParams&, const Sound3DParams&) = default;
};

inline constexpr uint32_t ParamImageSize = 2048;
inline constexpr uint32_t EqSlotSize = 16;
// The equalizer preset p (1..4) lives at 0x0F0 + 16 p: 0x100, 0x110, 0x120, 0x130.
inline constexpr uint32_t EqPresetSlot(int preset) { return 0x0F0 + EqSlotSize * static_cast<uint32_t>(preset); }
// The 3D record's bytes in the image (and in the default block).
inline constexpr uint32_t Image3DFlags = 0xA1;  // bit 7 imageFlag, bit 6 fbm
inline constexpr uint32_t Image3DLeft = 0xE7;
inline constexpr uint32_t Image3DRight = 0xE8;

using ParamImage = std::array<uint8_t, ParamImageSize>;

namespace PackSlotResult {
inline constexpr uint32_t Ok = 0;
// The slot would reach past the image; nothing is read or written.
inline constexpr uint32_t OutsideImage = 1;
}  // namespace PackSlotResult

// Zeroes the 16 slot bytes at `offset` and packs the record into them.
uint32_t PackEqSlot(uint32_t offset, const EqParams& params, ParamImage& image);
uint32_t UnpackEqSlot(uint32_t offset, EqParams& params, const ParamImage& image);
uint32_t Pack3DImage(ParamImage& image, const Sound3DParams& params);
uint32_t Unpack3DImage(const ParamImage& image, Sound3DParams& params);
// The 3D record the default block holds.
uint32_t Default3DParams(Sound3DParams& params);
// The image filled with 0xFF and the default block at its start, and the
// default equalizer record.
void BuildParamImage(ParamImage& image, EqParams& defaults);

}  // namespace tonvex
