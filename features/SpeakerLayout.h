#pragma once
// The arithmetic of the virtual 7.1 speaker layout: where a speaker picture
// stands relative to the circle's centre (an angle and a distance), the gain
// the driver extension takes for that distance, and the picture positions of
// a polar entry and of the default layout. The rounding is the driver's
// contract: angles are 32-bit floats, distances 64-bit, and pixel positions
// are truncated toward zero.

#include <array>
#include <cstdint>

#include "gui/Types.h"

namespace tonvex::features {

// L, R, C, SUB, LS, RS, LB, RB: the payload's order (index = Tag - 39).
inline constexpr int32_t kSpeakerCount = 8;
namespace Speaker {
inline constexpr int32_t L = 0;
inline constexpr int32_t R = 1;
inline constexpr int32_t C = 2;
inline constexpr int32_t SUB = 3;
inline constexpr int32_t LS = 4;
inline constexpr int32_t RS = 5;
inline constexpr int32_t LB = 6;
inline constexpr int32_t RB = 7;
}  // namespace Speaker

// The driver's π and one degree.
inline constexpr double kPi = 3.14159;
inline constexpr double kTwoPi = 6.28318;
inline constexpr double kOneDegree = 3.14159 / 180;

// Radians from the centre, 0 to the right, growing counter-clockwise on
// screen; pixels from the centre.
struct SpeakerPolarEntry {
  float Angle = 0;
  double Distance = 0;
  friend bool operator==(const SpeakerPolarEntry&, const SpeakerPolarEntry&) = default;
};
using SpeakerPolarTable = std::array<SpeakerPolarEntry, kSpeakerCount>;

// The polar entry of a picture whose top-left corner stands at (x, y), for
// a centre (cx, cy); a picture exactly at the centre gives 0, 0.
SpeakerPolarEntry SpeakerPolarOf(int32_t x, int32_t y, int32_t cx, int32_t cy);

// 36 dB at the centre and 0.4 dB less per pixel, as a linear factor:
// 1.0 at 90 pixels, 10.0 at 40.
float SpeakerGain(double distance);

// The value rounded to its own type. The 32-bit x87 unit keeps intermediate
// results in 80 bits, where a truncation can land one pixel off (150 - 1.6 ×
// 50 gives 69.999...); the driver's numbers are those of plain doubles and
// floats, so each step of this arithmetic passes through here.
template <class T>
T Rounded(T value) {
  volatile T stored = value;
  return stored;
}

// A pixel coordinate from a computed one: truncated toward zero, held to the
// 32-bit range (a value that is not a number gives 0).
int32_t TruncatePixel(double value);

// Where a polar entry puts the picture's top-left corner.
gui::TPoint PlacedPosition(const SpeakerPolarEntry& entry, int32_t cx, int32_t cy);

// The default layout for a circle of radius `radius`, in payload order: the
// speakers on a circle of 1.6 times half the radius (the subwoofer at half
// the radius straight up), each at its default angle.
std::array<gui::TPoint, kSpeakerCount> DefaultSpeakerPositions(int32_t cx, int32_t cy, int32_t radius);

}  // namespace tonvex::features
