#include "device/DefaultBlock.h"

#include <string_view>

#include "device/SoundParams.h"
#include "platform/ByteOrder.h"

namespace tonvex {

namespace {

using Block = std::array<uint8_t, DefaultBlockSize>;

// Layout of the block, as the chip reads it at power-on.
constexpr uint32_t SignatureAt = 0x00;      // 'T', 'V', layout version 1, 0
constexpr uint32_t DeviceIdsAt = 0x04;      // vendor ID, product ID, release (16-bit, little-endian)
constexpr uint32_t PowerAt = 0x0A;          // configuration attributes, maximum power in 2 mA
constexpr uint32_t ManufacturerAt = 0x10;   // string descriptors: length, type 3, UTF-16LE text
constexpr uint32_t ProductAt = 0x20;
constexpr uint32_t SerialAt = 0x48;
constexpr uint32_t AudioConfigAt = 0x80;    // sample-rate list and volume steps of the audio function

constexpr uint16_t DefaultRelease = 0x0100;

constexpr void PutStringDescriptor(Block& block, uint32_t at, std::u16string_view text) {
  block[at] = static_cast<uint8_t>(2 + 2 * text.size());
  block[at + 1] = 0x03;
  for (size_t i = 0; i < text.size(); ++i) PutLe16At(block, at + 2 + 2 * static_cast<uint32_t>(i), text[i]);
}

constexpr Block MakeDefaultBlock() {
  Block block{};
  block[SignatureAt + 0] = 'T';
  block[SignatureAt + 1] = 'V';
  block[SignatureAt + 2] = 0x01;
  PutLe16At(block, DeviceIdsAt, DefaultVendorId);
  PutLe16At(block, DeviceIdsAt + 2, DefaultProductId);
  PutLe16At(block, DeviceIdsAt + 4, DefaultRelease);
  block[PowerAt] = 0x80;      // bus powered
  block[PowerAt + 1] = 0x32;  // 100 mA
  PutStringDescriptor(block, ManufacturerAt, u"Tonvex");
  PutStringDescriptor(block, ProductAt, u"Tonvex USB Audio");
  PutStringDescriptor(block, SerialAt, u"TVX00001");
  // 44.1 and 48 kHz for playback and capture, 0.5 dB volume steps.
  constexpr uint8_t audio[] = {0x02, 0x44, 0xAC, 0x00, 0x80, 0xBB, 0x00, 0x02, 0x44, 0xAC, 0x00, 0x80, 0xBB, 0x00,
                               0x80, 0x00};
  for (uint32_t i = 0; i < sizeof audio; ++i) block[AudioConfigAt + i] = audio[i];
  // The 3D record: fbm on, flag bits as the chip ships them, alpha 10 and beta 3
  // on both channels.
  block[Image3DFlags] = 0x7B;
  block[Image3DLeft] = 0xA3;
  block[Image3DRight] = 0xA3;
  return block;
}

}  // namespace

const std::array<uint8_t, DefaultBlockSize> DefaultParamBlock = MakeDefaultBlock();

}  // namespace tonvex
