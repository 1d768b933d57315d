/*
 * Turns speaker picture positions into angle and distance and back, and distance into gain. Screen
 * y grows downward while angles grow upward, so the height changes sign on the way in and on the
 * way out. PlacedPosition reverses SpeakerPolarOf apart from rounding, and DefaultSpeakerPositions
 * takes the same steps for the start layout. No state is kept.
 */
#include "features/SpeakerLayout.h"

#include <cmath>
#include <limits>

namespace tonvex::features {

namespace {

// Default angles of the four corner speakers.
constexpr double kFrontLeftAngle = 2.3561925;
constexpr double kFrontRightAngle = 0.7853975;
constexpr double kBackLeftAngle = 3.9269875;
constexpr double kBackRightAngle = 5.4977825;

}  // namespace

SpeakerPolarEntry SpeakerPolarOf(int32_t x, int32_t y, int32_t cx, int32_t cy) {
  if (x == cx && y == cy) return {};
  // The differences of two 32-bit coordinates need more than 32 bits.
  const double dx = static_cast<double>(int64_t{x} - cx);
  const double dy = static_cast<double>(int64_t{y} - cy);
  double angle = 0;
  if (y > cy) {
    // The branches take the acute angle from lengths that are not negative, then add the quadrant.
    // 50 left and 50 below the centre: 0.7854 + 3.14159 = 3.9270.
    angle = x < cx ? Rounded(std::atan2(dy, -dx)) + kPi : kTwoPi - Rounded(std::atan2(dy, dx));
  } else {
    angle = x < cx ? kPi - Rounded(std::atan2(-dy, -dx)) : std::atan2(-dy, dx);
  }
  return {static_cast<float>(Rounded(angle)), Rounded(std::sqrt(Rounded(Rounded(dy * dy) + Rounded(dx * dx))))};
}

float SpeakerGain(double distance) {
  // 65 pixels give 36 - 26 = 10 dB, a factor of about 3.16.
  const float decibels = static_cast<float>(Rounded(36.0 - Rounded(distance * 0.4)));
  return static_cast<float>(Rounded(std::pow(10.0, Rounded(0.05 * decibels))));
}

int32_t TruncatePixel(double value) {
  if (std::isnan(value)) return 0;
  // The range is tested before the cast, since converting a double beyond int32_t is undefined in
  // C++.
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (value <= kLow) return std::numeric_limits<int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

gui::TPoint PlacedPosition(const SpeakerPolarEntry& entry, int32_t cx, int32_t cy) {
  const double angle = entry.Angle;
  const double across = Rounded(Rounded(std::cos(angle)) * entry.Distance);
  const double up = Rounded(Rounded(std::sin(angle)) * entry.Distance);
  return {TruncatePixel(Rounded(cx + across)), TruncatePixel(Rounded(cy - up))};
}

std::array<gui::TPoint, kSpeakerCount> DefaultSpeakerPositions(int32_t cx, int32_t cy, int32_t radius) {
  // The integer halving comes first: radius 125 gives half 62 and r 99.2, not 100.
  const int32_t half = radius / 2;
  const double r = Rounded(half * 1.6);
  auto corner = [&](double angle) {
    const double across = Rounded(Rounded(std::cos(angle)) * r);
    const double up = Rounded(Rounded(std::sin(angle)) * r);
    return gui::TPoint{TruncatePixel(Rounded(across + cx)), TruncatePixel(Rounded(cy - up))};
  };
  std::array<gui::TPoint, kSpeakerCount> positions{};
  // The speakers on the axes skip cos and sin, so one coordinate is exactly the centre's.
  positions[Speaker::C] = {cx, TruncatePixel(Rounded(cy - r))};
  positions[Speaker::LS] = {TruncatePixel(Rounded(cx - r)), cy};
  positions[Speaker::L] = corner(kFrontLeftAngle);
  positions[Speaker::LB] = corner(kBackLeftAngle);
  positions[Speaker::RB] = corner(kBackRightAngle);
  positions[Speaker::R] = corner(kFrontRightAngle);
  positions[Speaker::SUB] = {cx, TruncatePixel(static_cast<double>(cy) - half)};
  positions[Speaker::RS] = {TruncatePixel(Rounded(cx + r)), cy};
  return positions;
}

}  // namespace tonvex::features
