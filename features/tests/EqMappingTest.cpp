#include "features/EqMapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tonvex::features {
namespace {

TEST(EqMappingTest, TravelOf120InvertsExactly) {
  struct Case {
    int32_t Offset;
    uint16_t Value;
  };
  // Top, a quarter, the middle, three quarters, the bottom.
  const Case cases[] = {{0, 0xFFF}, {30, 0x9FF}, {60, 0x400}, {90, 0x200}, {120, 0x0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Offset);
    EXPECT_EQ(BandValueFromSliderOffset(c.Offset, 120), c.Value);
    EXPECT_EQ(SliderOffsetFromBandValue(c.Value, 120), c.Offset);
  }
}

TEST(EqMappingTest, UpperHalfIsThreeTimesAsSteep) {
  // One pixel of a 2048-pixel travel is one step below the middle and three above it.
  EXPECT_EQ(BandValueFromSliderOffset(1025, 2048), 1023);
  EXPECT_EQ(BandValueFromSliderOffset(1024, 2048), 1024);
  EXPECT_EQ(BandValueFromSliderOffset(1023, 2048), 1026);
  EXPECT_EQ(BandValueFromSliderOffset(1022, 2048), 1029);
  // Divisions truncate: a third of the way down 120 pixels is 682/2048 of
  // the travel, and the value just above flat rounds back to the middle.
  EXPECT_EQ(BandValueFromSliderOffset(40, 120), 2049);
  EXPECT_EQ(SliderOffsetFromBandValue(0x401, 120), 60);
}

TEST(EqMappingTest, EveryValueLandsOnTheTravelAndBack) {
  for (int32_t length : {1, 7, 120, 121, 2048, 5000}) {
    SCOPED_TRACE(length);
    for (uint32_t value = 0; value <= 0xFFF; ++value) {
      const int32_t offset = SliderOffsetFromBandValue(static_cast<uint16_t>(value), length);
      ASSERT_GE(offset, 0);
      ASSERT_LE(offset, length);
      ASSERT_LE(BandValueFromSliderOffset(offset, length), 0xFFF);
    }
  }
}

TEST(EqMappingTest, SkinGeometryOutsideTheRules) {
  struct Case {
    const char* What;
    int32_t Offset;
    int32_t Length;
    uint16_t Value;
  };
  const Case cases[] = {
      // No travel: the band stays flat whatever the slider's place.
      {"no travel", 0, 0, 0x400},
      {"no travel, slider below", 50, 0, 0x400},
      {"negative travel", -3, -10, 0x400},
      {"lowest travel", 0, std::numeric_limits<int32_t>::min(), 0x400},
      // A slider the skin put above or below its travel counts as its end.
      {"above the top", -40, 120, 0xFFF},
      {"below the bottom", 500, 120, 0x0},
      {"far below", std::numeric_limits<int32_t>::max(), 120, 0x0},
      {"far above", std::numeric_limits<int32_t>::min(), 120, 0xFFF},
      // A long travel does not overflow the step arithmetic.
      {"longest travel, middle", std::numeric_limits<int32_t>::max() / 2 + 1, std::numeric_limits<int32_t>::max(),
       0x400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(BandValueFromSliderOffset(c.Offset, c.Length), c.Value);
  }
  EXPECT_EQ(SliderOffsetFromBandValue(0xFFF, 0), 0);
  EXPECT_EQ(SliderOffsetFromBandValue(0x400, -10), 0);
  // A value past 12 bits (a record from elsewhere) keeps the slider on its travel.
  EXPECT_EQ(SliderOffsetFromBandValue(0xFFFF, 120), 0);
  EXPECT_EQ(SliderOffsetFromBandValue(0x400, std::numeric_limits<int32_t>::max()),
            std::numeric_limits<int32_t>::max() - std::numeric_limits<int32_t>::max() / 2);
}

}  // namespace
}  // namespace tonvex::features
