/*
 * Integer arithmetic that turns a slider's Top into its value and back, and steps and applies the
 * link modes of a pair.
 */
#include "features/Sound3DMapping.h"

#include <algorithm>
#include <limits>

namespace tonvex::features {

namespace {

// Sum of the two Tops of a mirrored pair: 105 + 225, the ends of the drag range.
constexpr int64_t kMirrorSum = 330;

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t Sound3DValueFromTop(int32_t top, int32_t length) {
  const int64_t below = int64_t{top} - k3DSliderTop;
  if (length == 0) return kNo3DValue;
  // Length 120, Top 145: 40 * 15 / 120 = 5, so the value is 10.
  return Saturated(k3DValueMax - below * k3DValueMax / length);
}

int32_t Sound3DTopFromValue(int32_t value, int32_t length) {
  // Length 100, value 7: 700 / 15 truncates to 46, so Top is 159, which reads back as 7.
  return Saturated(int64_t{length} - int64_t{value} * length / k3DValueMax + k3DSliderTop);
}

int32_t NextLinkMode(int32_t mode) {
  // A mode outside the known range restarts at 0.
  if (mode < kLinkStart || mode >= kLinkInverse) return kLinkIndependent;
  return mode + 1;
}

std::optional<int32_t> LinkedTop(int32_t mode, int32_t top) {
  switch (mode) {
    case kLinkDependent:
      return top;
    case kLinkInverse:
      return Saturated(kMirrorSum - top);
    default:
      return std::nullopt;
  }
}

}  // namespace tonvex::features
