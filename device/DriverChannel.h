#pragma once
// The driver extension's control channel: its control device, named by the
// device's vendor and product ID, and the four buffered control requests.
// Each request opens the device, makes the one request and closes it again.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/ControlRequests.h"

namespace tonvex {

// CTL_CODE(FILE_DEVICE_UNKNOWN, function, METHOD_BUFFERED, FILE_ANY_ACCESS).
constexpr uint32_t BufferedControlCode(uint32_t function) { return 0x22u << 16 | function << 2; }

namespace DriverControlCode {
inline constexpr uint32_t QueryValue = BufferedControlCode(0xC0A);   // 0x223028
inline constexpr uint32_t SetEffect = BufferedControlCode(0xC3C);    // 0x2230F0
inline constexpr uint32_t SetLayout = BufferedControlCode(0xC50);    // 0x223140
inline constexpr uint32_t QueryStatus = BufferedControlCode(0xC64);  // 0x223190
}  // namespace DriverControlCode

namespace FindDriverResult {
inline constexpr uint32_t Opened = 0;
inline constexpr uint32_t NotOpened = 1;
}  // namespace FindDriverResult

namespace DriverRequestResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NotOpened = 1;
inline constexpr uint32_t RequestFailed = 2;
inline constexpr uint32_t NoBytesReturned = 3;  // QueryDriverValue only; the value is left as it was
}  // namespace DriverRequestResult

// Gains and angles (radians) of the eight speakers L, R, C, SUB, LS, RS, LB, RB
// as 32-bit little-endian floats, gains first.
using SpeakerPayload = std::array<uint8_t, 64>;
SpeakerPayload PackSpeakerPayload(const std::array<float, 8>& gains, const std::array<float, 8>& angles);

// "\\.\Class#Tonvex&VVVV&PPPP" with four upper-case hex digits each.
std::u16string DriverDevicePath(uint16_t vendorId, uint16_t productId);

class DriverChannel {
 public:
  explicit DriverChannel(ControlRequests& control) : control_(control) {}

  // Formats the device path (kept for the requests) and tells whether the
  // driver's control device opens.
  uint32_t FindDriverInterface(uint16_t vendorId, uint16_t productId);

  uint32_t QueryDriverValue(uint16_t index, uint32_t& value);
  uint32_t SetEffectMode(uint32_t effect);
  uint32_t SetSpeakerLayout(uint32_t enabled, const SpeakerPayload& payload);
  uint32_t QueryDriverStatus(uint32_t& status);

  // The path the requests use; empty before the first FindDriverInterface.
  const std::u16string& DevicePath() const { return path_; }

 private:
  // Opens the device, makes one request with `buffer` as input and output, closes.
  uint32_t Request(uint32_t code, std::span<uint8_t> buffer, uint32_t outputBytes, uint32_t& bytesReturned);

  ControlRequests& control_;
  std::u16string path_;
};

}  // namespace tonvex
