#pragma once
// Between a 3D slider's Top and its value 0 to 15: the travel starts at Top
// 105 (value 15) and runs Slider3DLength pixels down to value 0. And how the
// partner slider of a pair follows the dragged one in each link mode.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tonvex::features {

inline constexpr int32_t k3DSliderTop = 105;
inline constexpr int32_t k3DValueMax = 15;

// What a slider reads on a skin that gives its travel no length.
inline constexpr int32_t kNo3DValue = std::numeric_limits<int32_t>::min();

// 15 - (top - 105) * 15 / length, truncating. A place off the travel gives a
// value outside 0 to 15, which the chip's channel writes refuse; so does
// every place of a travel without length (kNo3DValue). Never overflows: the
// result saturates at the 32-bit range.
int32_t Sound3DValueFromTop(int32_t top, int32_t length);
// length - value * length / 15 + 105, truncating, saturated at the 32-bit range.
int32_t Sound3DTopFromValue(int32_t value, int32_t length);
constexpr bool Sound3DValueValid(int32_t value) { return value >= 0 && value <= k3DValueMax; }

// Link modes of a slider pair: -1 (the start, no picture chosen yet) and 0
// independent, 1 the partner follows to the same Top, 2 it mirrors it
// (330 - Top). The link buttons cycle 0, 1, 2, 0 ...; -1 goes to 0.
inline constexpr int32_t kLinkStart = -1;
inline constexpr int32_t kLinkIndependent = 0;
inline constexpr int32_t kLinkDependent = 1;
inline constexpr int32_t kLinkInverse = 2;
int32_t NextLinkMode(int32_t mode);
// Where the partner of a slider dragged to `top` goes; nullopt where it stays.
std::optional<int32_t> LinkedTop(int32_t mode, int32_t top);

}  // namespace tonvex::features
