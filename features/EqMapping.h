#pragma once
// Between an equalizer slider's place on its travel and the band's 12-bit
// gain: the top of the travel is 4095, the middle 1024 (flat), the bottom 0,
// and the upper half is three times as steep as the lower one.

#include <cstdint>

namespace tonvex::features {

inline constexpr uint16_t kEqBandMax = 4095;
inline constexpr uint16_t kEqBandFlat = 1024;

// The band value of a slider `offset` pixels below the top of a travel of
// `length` pixels. An offset outside the travel counts as its nearer end. A
// skin without travel (length 0 or less) leaves the band flat.
uint16_t BandValueFromSliderOffset(int32_t offset, int32_t length);

// The slider's offset below the top of the travel for a band value (values
// above 4095 count as 4095); 0 when the skin gives no travel.
int32_t SliderOffsetFromBandValue(uint16_t value, int32_t length);

}  // namespace tonvex::features
