// A 3D slider's place and its value 0 to 15, both ways, and how the partner
// of a pair follows in each link mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "features/Sound3DMapping.h"

namespace tonvex::features {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Sound3DMappingTest, ValueOfASliderPlace) {
  struct Case {
    int32_t Top;
    int32_t Length;
    int32_t Value;
  };
  const Case cases[] = {
      // The travel of 120 pixels: the ends, the defaults, the middle.
      {105, 120, 15}, {145, 120, 10}, {165, 120, 8}, {201, 120, 3}, {225, 120, 0},
      // Truncating toward zero on both sides of the travel's top.
      {217, 120, 1}, {224, 120, 1}, {226, 120, 0}, {233, 120, -1}, {100, 120, 15}, {97, 120, 16},
      // A shorter travel reaches 0 sooner and the fixed drag range goes past it.
      {165, 60, 0}, {225, 60, -15},
      // A reversed travel, and one without length.
      {225, -120, 30}, {105, 0, kNo3DValue}, {225, 0, kNo3DValue},
      // Places far off any travel saturate instead of overflowing.
      {kMax, 1, kMin}, {kMin, 1, kMax}, {kMax, -1, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sound3DValueFromTop(c.Top, c.Length), c.Value) << "top " << c.Top << ", length " << c.Length;
  }
}

TEST(Sound3DMappingTest, SliderPlaceOfAValue) {
  struct Case {
    int32_t Value;
    int32_t Length;
    int32_t Top;
  };
  const Case cases[] = {
      {15, 120, 105}, {10, 120, 145}, {8, 120, 161}, {3, 120, 201}, {0, 120, 225},
      {7, 60, 137}, {10, 0, 105}, {0, kMax, kMax}, {-15, kMin, kMin}, {15, kMin, 105},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sound3DTopFromValue(c.Value, c.Length), c.Top) << "value " << c.Value << ", length " << c.Length;
  }
  // With the travel of 120 pixels every value comes back from its own place.
  for (int32_t value = 0; value <= 15; ++value) {
    EXPECT_EQ(Sound3DValueFromTop(Sound3DTopFromValue(value, 120), 120), value);
  }
}

TEST(Sound3DMappingTest, LinkModesCycleAndMoveThePartner) {
  EXPECT_EQ(NextLinkMode(-1), 0);
  EXPECT_EQ(NextLinkMode(0), 1);
  EXPECT_EQ(NextLinkMode(1), 2);
  EXPECT_EQ(NextLinkMode(2), 0);

  struct Case {
    int32_t Mode;
    int32_t Top;
    std::optional<int32_t> Partner;
  };
  const Case cases[] = {
      {-1, 135, std::nullopt}, {0, 135, std::nullopt}, {1, 135, 135}, {2, 135, 195},
      {2, 105, 225},           {2, 225, 105},          {2, kMin, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkedTop(c.Mode, c.Top), c.Partner) << "mode " << c.Mode << ", top " << c.Top;
  }
}

}  // namespace
}  // namespace tonvex::features
