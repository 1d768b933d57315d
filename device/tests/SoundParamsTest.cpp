/*
 * Pins the layout of the equalizer and 3D records in the parameter image. Some tests compare
 * packed bytes with literals, which fixes the layout itself; others pack, unpack and compare
 * records, which alone would miss a mistake made the same way in both directions. The images
 * mostly start from a nonzero filler, so stray writes and uncleared bits show up.
 */
#include "device/SoundParams.h"

#include <gtest/gtest.h>

#include "device/DefaultBlock.h"

namespace tonvex::test {
namespace {

TEST(SoundParamsTest, EqSlotBytes) {
  EqParams eq;
  eq.band = {0xABC, 0x123, 0x456, 0x789, 0xDEF};
  eq.switch4 = 1;
  eq.switch5 = 0;
  eq.switch6 = 1;
  eq.switch7 = 0;
  eq.tailByte = 0xC5;
  eq.tailFlag = 0;
  ParamImage image;
  image.fill(0x77);
  ASSERT_EQ(PackEqSlot(0x110, eq, image), 0u);
  // Bands take 12 bits each, two to three bytes: 0xABC and 0x123 give BC, 3A, 12. Band 4's high
  // nibble D shares byte 7 with switches 4 to 7 in bits 4 to 7, so 1, 0, 1, 0 gives 5D. Byte 14 is
  // the tail byte; byte 15 repeats its low seven bits with the tail flag as bit 7, so C5 gives 45.
  const uint8_t expected[16] = {0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78, 0xEF, 0x5D,
                                0, 0, 0, 0, 0, 0, 0xC5, 0x45};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), image.begin() + 0x110));
  // The filler on both sides must survive: the slot covers 0x110 to 0x11F and nothing else.
  EXPECT_EQ(image[0x10F], 0x77);
  EXPECT_EQ(image[0x120], 0x77);
}

TEST(SoundParamsTest, EqSlotRoundTripsEveryField) {
  std::vector<EqParams> records(6);
  records[1].band = {0, 0, 0, 0, 0};
  records[1].switch7 = records[1].switch5 = records[1].switch6 = 0;
  records[1].tailFlag = 0;
  records[2].band = {4095, 4095, 4095, 4095, 4095};
  records[2].switch4 = 1;
  records[2].tailByte = 0xFF;
  records[3].band = {1, 16, 256, 2048, 15};
  records[3].tailByte = 0x80;  // bit 7 of the tail byte lives only in slot byte 14
  records[3].tailFlag = 0;
  records[4].band = {0xF0F, 0x0F0, 0xF00, 0x00F, 0x800};
  records[4].switch5 = 0;
  records[5].switch7 = 0;
  records[5].switch6 = 0;
  records[5].switch4 = 1;
  records[5].tailByte = 0x7F;
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    ParamImage image;
    // From all ones, a zero bit that packing fails to clear comes back as set.
    image.fill(0xFF);
    for (int preset = 1; preset <= 4; ++preset) {
      ASSERT_EQ(PackEqSlot(EqPresetSlot(preset), records[i], image), 0u);
      EqParams back;
      back.band = {7, 7, 7, 7, 7};
      ASSERT_EQ(UnpackEqSlot(EqPresetSlot(preset), back, image), 0u);
      EXPECT_EQ(back, records[i]);
    }
  }
}

TEST(SoundParamsTest, FlagsUnpackAsOne) {
  EqParams eq;
  // A nonzero flag packs as one set bit, so -3 comes back as 1, not as itself.
  eq.switch4 = eq.switch5 = eq.switch6 = eq.switch7 = eq.tailFlag = -3;
  ParamImage image{};
  PackEqSlot(0x100, eq, image);
  EqParams back;
  UnpackEqSlot(0x100, back, image);
  EXPECT_EQ(back.switch4, 1);
  EXPECT_EQ(back.switch5, 1);
  EXPECT_EQ(back.switch6, 1);
  EXPECT_EQ(back.switch7, 1);
  EXPECT_EQ(back.tailFlag, 1);
}

TEST(SoundParamsTest, SlotsOutsideTheImageAreRefused) {
  ParamImage image;
  image.fill(0x33);
  const ParamImage before = image;
  EqParams eq;
  EXPECT_EQ(PackEqSlot(ParamImageSize - EqSlotSize, eq, image), 0u);
  image = before;
  // The last offset tests for wraparound: 0xFFFFFFF8 + 16 is 8 in 32 bits, which a plain
  // end-of-slot comparison would accept.
  for (uint32_t offset : {ParamImageSize - EqSlotSize + 1, ParamImageSize, 0xFFFFFFF8u}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(PackEqSlot(offset, eq, image), PackSlotResult::OutsideImage);
    EXPECT_EQ(image, before);
    EqParams untouched;
    untouched.band[0] = 99;
    EXPECT_EQ(UnpackEqSlot(offset, untouched, image), PackSlotResult::OutsideImage);
    EXPECT_EQ(untouched.band[0], 99);
  }
}

TEST(SoundParamsTest, ThreeDImageBytesKeepTheOtherFlagBits) {
  ParamImage image;
  image.fill(0);
  image[0xA1] = 0x3F;
  Sound3DParams d{1, 0, 0xC, 0x5, 0x2, 0x1F};
  Pack3DImage(image, d);
  // Bit 7 is imageFlag and bit 6 is fbm, while the low six bits belong to others: 0x3F becomes
  // 0xBF for 1, 0.
  EXPECT_EQ(image[0xA1], 0xBF);
  EXPECT_EQ(image[0xE7], 0xC5);
  // Just the low nibble of a coefficient is kept, so 0x1F is stored as F.
  EXPECT_EQ(image[0xE8], 0x2F);
  d = {0, 1, 0, 15, 15, 0};
  Pack3DImage(image, d);
  EXPECT_EQ(image[0xA1], 0x7F);
  Sound3DParams back{};
  Unpack3DImage(image, back);
  EXPECT_EQ(back, d);
}

TEST(SoundParamsTest, ThreeDImageRoundTripsEveryField) {
  for (int imageFlag = 0; imageFlag <= 1; ++imageFlag) {
    for (int fbm = 0; fbm <= 1; ++fbm) {
      // The four nibbles are derived differently so that swapped ones show: 9 gives 9, 6, 12 and
      // 4.
      for (uint8_t nibble : {0, 1, 9, 15}) {
        const Sound3DParams d{imageFlag, fbm, nibble, static_cast<uint8_t>(15 - nibble),
                              static_cast<uint8_t>(nibble ^ 5), static_cast<uint8_t>(nibble / 2)};
        ParamImage image;
        image.fill(0xFF);
        Pack3DImage(image, d);
        Sound3DParams back{};
        Unpack3DImage(image, back);
        EXPECT_EQ(back, d);
      }
    }
  }
}

TEST(SoundParamsTest, DefaultsComeFromTheDefaultBlock) {
  Sound3DParams d{9, 9, 9, 9, 9, 9};
  ASSERT_EQ(Default3DParams(d), 0u);
  EXPECT_EQ(d, Sound3DParams{});  // imageFlag 0, fbm 1, alpha 10 and beta 3 on both channels
  EXPECT_EQ(DefaultParamBlock[0xA1], 0x7B);
  EXPECT_EQ(DefaultParamBlock[0xE7], 0xA3);
  EXPECT_EQ(DefaultParamBlock[0xE8], 0xA3);
}

TEST(SoundParamsTest, ParamImageHoldsTheDefaultBlockThenFF) {
  ParamImage image{};
  EqParams eq;
  eq.band[2] = 5;
  eq.switch4 = 1;
  // The old contents of eq are replaced by defaults but not packed: the bytes from 0x100 on stay
  // 0xFF until PackEqSlot fills the slots.
  BuildParamImage(image, eq);
  EXPECT_TRUE(std::equal(DefaultParamBlock.begin(), DefaultParamBlock.end(), image.begin()));
  EXPECT_TRUE(std::all_of(image.begin() + 0x100, image.end(), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(eq.band, (std::array<uint16_t, 5>{1024, 1024, 1024, 1024, 1024}));
  EXPECT_EQ(eq.switch7, 1);
  EXPECT_EQ(eq.switch5, 1);
  EXPECT_EQ(eq.switch6, 1);
  EXPECT_EQ(eq.switch4, 0);
  EXPECT_EQ(eq.tailByte, 0);
  EXPECT_EQ(eq.tailFlag, 1);
}

}  // namespace
}  // namespace tonvex::test
