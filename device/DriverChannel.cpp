/*
 * Builds the control device's path and sends requests to it as little-endian buffers, turning each
 * outcome into a result code. FindDriverInterface must come first, because it stores the path that
 * Request opens anew on every call. Each public request lays out its buffer and passes it to
 * Request, and the queries then read their answer from that same buffer. No handle stays open
 * between calls.
 */
#include "device/DriverChannel.h"

#include <algorithm>
#include <bit>

#include "platform/ByteOrder.h"

namespace tonvex {

namespace {

constexpr uint32_t SmallBufferBytes = 8;
// Two 32-bit words, then the 64-byte speaker payload from PayloadAt: 8 + 64 = 72.
constexpr uint32_t LayoutBufferBytes = 72;
constexpr uint32_t PayloadAt = 8;
constexpr uint16_t ValueHeader = 1;
constexpr uint32_t StatusHeader = 1;

// Expects 0 to 15; 10 gives 'A'.
char16_t HexDigit(unsigned value) { return static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + value - 10); }

// Takes the highest four bits first and keeps leading zeros, so 0x0152 becomes "0152".
void AppendHex4(std::u16string& text, uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) text += HexDigit((value >> shift) & 0xF);
}

}  // namespace

SpeakerPayload PackSpeakerPayload(const std::array<float, 8>& gains, const std::array<float, 8>& angles) {
  SpeakerPayload payload{};
  for (size_t i = 0; i < 8; ++i) {
    // The float's bits are copied unchanged, not converted to an integer. Speaker 2 has its gain
    // at byte 8 and its angle at byte 40.
    PutLe32At(payload, 4 * i, std::bit_cast<uint32_t>(gains[i]));
    PutLe32At(payload, 32 + 4 * i, std::bit_cast<uint32_t>(angles[i]));
  }
  return payload;
}

std::u16string DriverDevicePath(uint16_t vendorId, uint16_t productId) {
  std::u16string path = u"\\\\.\\Class#Tonvex&";
  AppendHex4(path, vendorId);
  path += u'&';
  AppendHex4(path, productId);
  return path;
}

uint32_t DriverChannel::FindDriverInterface(uint16_t vendorId, uint16_t productId) {
  path_ = DriverDevicePath(vendorId, productId);
  // The device opened here is only a probe and is released at once. The path stays stored even
  // when the open fails.
  return control_.Open(path_) ? FindDriverResult::Opened : FindDriverResult::NotOpened;
}

uint32_t DriverChannel::Request(uint32_t code, std::span<uint8_t> buffer, uint32_t outputBytes,
                                uint32_t& bytesReturned) {
  // Cleared first so that a failed open also reports zero bytes.
  bytesReturned = 0;
  bool done = false;
  {
    auto device = control_.Open(path_);
    if (!device) return DriverRequestResult::NotOpened;
    done = device->Request(code, buffer, static_cast<uint32_t>(buffer.size()), outputBytes, bytesReturned);
  }  // closed before the result is looked at
  return done ? DriverRequestResult::Ok : DriverRequestResult::RequestFailed;
}

uint32_t DriverChannel::QueryDriverValue(uint16_t index, uint32_t& value) {
  std::array<uint8_t, SmallBufferBytes> buffer{};
  PutLe16At(buffer, 0, ValueHeader);
  PutLe16At(buffer, 2, index);
  // The caller's value is sent along, so it must be initialised even though it is also the output.
  PutLe32At(buffer, 4, value);
  uint32_t returned = 0;
  const uint32_t result = Request(DriverControlCode::QueryValue, buffer, SmallBufferBytes, returned);
  if (result != DriverRequestResult::Ok) return result;
  // With nothing returned, the buffer may still hold the value just sent, which must not pass for
  // an answer.
  if (returned == 0) return DriverRequestResult::NoBytesReturned;
  value = Le32At(buffer, 4);
  return DriverRequestResult::Ok;
}

uint32_t DriverChannel::SetEffectMode(uint32_t effect) {
  std::array<uint8_t, SmallBufferBytes> buffer{};
  PutLe32At(buffer, 4, effect);
  uint32_t returned = 0;
  return Request(DriverControlCode::SetEffect, buffer, SmallBufferBytes, returned);
}

uint32_t DriverChannel::SetSpeakerLayout(uint32_t enabled, const SpeakerPayload& payload) {
  std::array<uint8_t, LayoutBufferBytes> buffer{};
  PutLe32At(buffer, 4, enabled);
  std::copy(payload.begin(), payload.end(), buffer.begin() + PayloadAt);
  uint32_t returned = 0;
  // This request expects no answer, so its output size is 0.
  return Request(DriverControlCode::SetLayout, buffer, 0, returned);
}

uint32_t DriverChannel::QueryDriverStatus(uint32_t& status) {
  std::array<uint8_t, SmallBufferBytes> buffer{};
  PutLe32At(buffer, 0, StatusHeader);
  uint32_t returned = 0;
  const uint32_t result = Request(DriverControlCode::QueryStatus, buffer, SmallBufferBytes, returned);
  if (result != DriverRequestResult::Ok) return result;
  status = Le32At(buffer, 4);
  return DriverRequestResult::Ok;
}

}  // namespace tonvex
