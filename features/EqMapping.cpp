#include "features/EqMapping.h"

#include <algorithm>

namespace tonvex::features {

namespace {

// The travel in steps of 1/2048 of its length.
constexpr int64_t kTravelSteps = 2048;

}  // namespace

uint16_t BandValueFromSliderOffset(int32_t offset, int32_t length) {
  if (length <= 0) return kEqBandFlat;
  const int64_t p = std::clamp<int64_t>(offset, 0, length);
  const int64_t q = p * kTravelSteps / length;
  int64_t v = kTravelSteps - q;  // 0 at the bottom, 2048 at the top
  if (v > kEqBandFlat) v = 3 * v - 3072 + 1023;
  return static_cast<uint16_t>(v);
}

int32_t SliderOffsetFromBandValue(uint16_t value, int32_t length) {
  if (length <= 0) return 0;
  const int64_t v = std::min<int64_t>(value, kEqBandMax);
  const int64_t d = v <= kEqBandFlat ? v : (v - 1023) / 3 + kEqBandFlat;
  return static_cast<int32_t>(length - d * length / kTravelSteps);
}

}  // namespace tonvex::features
