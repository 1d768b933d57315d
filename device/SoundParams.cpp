/*
 * Converts the two parameter records to and from packed bytes in a 2048-byte image. An equalizer
 * record takes a 16-byte slot at an offset the caller picks, while the 3D record has fixed bytes
 * that share one flags byte with other data. The default 3D record is decoded from the default
 * block by the same routine as the image, so both follow one layout.
 */
#include "device/SoundParams.h"

#include <algorithm>

#include "device/DefaultBlock.h"

namespace tonvex {

namespace {

// Any nonzero flag sets the mask bit, and Flag gives back 1, so a switch packed as 5 is unpacked
// as 1.
constexpr uint8_t Bit(int32_t flag, uint8_t mask) { return flag != 0 ? mask : 0; }
constexpr int32_t Flag(uint8_t byte, uint8_t mask) { return (byte & mask) != 0 ? 1 : 0; }
// Alpha 10 and beta 3 give 0xA3. The cast and the mask drop whatever exceeds four bits.
constexpr uint8_t Nibbles(uint8_t alpha, uint8_t beta) { return static_cast<uint8_t>(alpha * 16 | (beta & 0x0F)); }

// Slot byte 7 and byte 15.
constexpr uint8_t SlotSwitch4 = 0x10, SlotSwitch5 = 0x20, SlotSwitch6 = 0x40, SlotSwitch7 = 0x80;
constexpr uint8_t SlotTailFlag = 0x80;
// Image byte 0xA1.
constexpr uint8_t ImageFlagBit = 0x80, ImageFbmBit = 0x40;

// The last fitting offset is 2032. Subtracting from the constants, not adding to the offset, keeps
// a huge offset from wrapping round and passing.
bool SlotFits(uint32_t offset) { return offset <= ParamImageSize - EqSlotSize; }

template <typename Block>
void Unpack3D(const Block& block, Sound3DParams& params) {
  // Reads up to index 0xE8, so the block must hold at least 0xE9 bytes.
  params.imageFlag = Flag(block[Image3DFlags], ImageFlagBit);
  params.fbm = Flag(block[Image3DFlags], ImageFbmBit);
  params.leftAlpha = block[Image3DLeft] >> 4;
  params.leftBeta = block[Image3DLeft] & 0x0F;
  params.rightAlpha = block[Image3DRight] >> 4;
  params.rightBeta = block[Image3DRight] & 0x0F;
}

}  // namespace

uint32_t PackEqSlot(uint32_t offset, const EqParams& params, ParamImage& image) {
  if (!SlotFits(offset)) return PackSlotResult::OutsideImage;
  uint8_t* slot = image.data() + offset;
  std::fill(slot, slot + EqSlotSize, 0);
  const auto& b = params.band;
  slot[0] = b[0] & 0xFF;
  // Two 12-bit bands share three bytes, and this middle one holds the top of band 0 and the bottom
  // of band 1. Bands 0x123 and 0x456 become 23 61 45. Bits above the twelfth are dropped.
  slot[1] = static_cast<uint8_t>(((b[0] >> 8) & 0x0F) | ((b[1] & 0x0F) << 4));
  slot[2] = (b[1] >> 4) & 0xFF;
  slot[3] = b[2] & 0xFF;
  slot[4] = static_cast<uint8_t>(((b[2] >> 8) & 0x0F) | ((b[3] & 0x0F) << 4));
  slot[5] = (b[3] >> 4) & 0xFF;
  slot[6] = b[4] & 0xFF;
  slot[7] = static_cast<uint8_t>(((b[4] >> 8) & 0x0F) | Bit(params.switch4, SlotSwitch4) |
                                 Bit(params.switch5, SlotSwitch5) | Bit(params.switch6, SlotSwitch6) |
                                 Bit(params.switch7, SlotSwitch7));
  slot[14] = params.tailByte;
  // Byte 14 holds the whole tailByte. Byte 15 repeats its low seven bits below tailFlag, and
  // unpacking takes only bit 7 from there.
  slot[15] = static_cast<uint8_t>((params.tailByte & 0x7F) | Bit(params.tailFlag, SlotTailFlag));
  return PackSlotResult::Ok;
}

uint32_t UnpackEqSlot(uint32_t offset, EqParams& params, const ParamImage& image) {
  if (!SlotFits(offset)) return PackSlotResult::OutsideImage;
  const uint8_t* slot = image.data() + offset;
  params.band[0] = static_cast<uint16_t>(slot[0] | (slot[1] & 0x0F) << 8);
  params.band[1] = static_cast<uint16_t>(slot[1] >> 4 | slot[2] << 4);
  params.band[2] = static_cast<uint16_t>(slot[3] | (slot[4] & 0x0F) << 8);
  params.band[3] = static_cast<uint16_t>(slot[4] >> 4 | slot[5] << 4);
  params.band[4] = static_cast<uint16_t>(slot[6] | (slot[7] & 0x0F) << 8);
  params.switch4 = Flag(slot[7], SlotSwitch4);
  params.switch5 = Flag(slot[7], SlotSwitch5);
  params.switch6 = Flag(slot[7], SlotSwitch6);
  params.switch7 = Flag(slot[7], SlotSwitch7);
  params.tailByte = slot[14];
  params.tailFlag = Flag(slot[15], SlotTailFlag);
  return PackSlotResult::Ok;
}

uint32_t Pack3DImage(ParamImage& image, const Sound3DParams& params) {
  // The other six bits of this byte are not part of the 3D record and must survive.
  uint8_t flags = image[Image3DFlags] & ~(ImageFlagBit | ImageFbmBit);
  image[Image3DFlags] = flags | Bit(params.imageFlag, ImageFlagBit) | Bit(params.fbm, ImageFbmBit);
  image[Image3DLeft] = Nibbles(params.leftAlpha, params.leftBeta);
  image[Image3DRight] = Nibbles(params.rightAlpha, params.rightBeta);
  return 0;
}

uint32_t Unpack3DImage(const ParamImage& image, Sound3DParams& params) {
  Unpack3D(image, params);
  return 0;
}

uint32_t Default3DParams(Sound3DParams& params) {
  Unpack3D(DefaultParamBlock, params);
  return 0;
}

void BuildParamImage(ParamImage& image, EqParams& defaults) {
  // The fill has to come first, or it would wipe the copied block.
  image.fill(0xFF);
  std::copy(DefaultParamBlock.begin(), DefaultParamBlock.end(), image.begin());
  defaults = EqParams{};
}

}  // namespace tonvex
