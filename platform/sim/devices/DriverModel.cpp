#include "platform/sim/devices/DriverModel.h"

#include <bit>
#include <cstring>

namespace tonvex::sim {

namespace {

constexpr uint32_t QueryBytes = 8;
constexpr uint32_t LayoutBytes = 72;
constexpr uint32_t HighestEffect = 4;

uint32_t GetU32(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

void PutU32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void DriverModel::FailRequest(uint32_t n) {
  failAt_ = n;
  requestsSinceFault_ = 0;
}

bool DriverModel::Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
                          uint32_t& bytesReturned) {
  bytesReturned = 0;
  DriverRequestLogEntry entry{code, {}, outputBytes, false, 0};
  if (inputBytes <= buffer.size()) entry.Input.assign(buffer.begin(), buffer.begin() + inputBytes);

  bool failInjected = false;
  if (failAt_ != 0 && ++requestsSinceFault_ == failAt_) {
    failAt_ = 0;
    failInjected = true;
  }
  const bool fits = inputBytes <= buffer.size() && outputBytes <= buffer.size();
  entry.Succeeded = !failInjected && fits && Carry(code, buffer, inputBytes, outputBytes, bytesReturned);
  if (!entry.Succeeded) bytesReturned = 0;
  entry.BytesReturned = bytesReturned;
  log_.push_back(std::move(entry));
  return log_.back().Succeeded;
}

// The extension checks each request's lengths exactly; anything else is an
// invalid request, as for an unknown code.
bool DriverModel::Carry(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
                        uint32_t& bytesReturned) {
  switch (code) {
    case QueryValueCode: {
      if (inputBytes != QueryBytes || outputBytes != QueryBytes) return false;
      if (ReturnZeroBytes) return true;
      const uint16_t index = static_cast<uint16_t>(buffer[2] | (buffer[3] << 8));
      auto found = Values.find(index);
      PutU32(buffer, 4, found == Values.end() ? 0 : found->second);
      bytesReturned = QueryBytes;
      return true;
    }
    case SetEffectCode: {
      if (inputBytes != QueryBytes || outputBytes != QueryBytes) return false;
      const uint32_t effect = GetU32(buffer, 4);
      if (effect > HighestEffect) return false;
      LastEffect = effect;
      bytesReturned = QueryBytes;
      return true;
    }
    case SetLayoutCode: {
      if (inputBytes != LayoutBytes || outputBytes != 0) return false;
      LayoutReceived = true;
      LayoutSwitch = GetU32(buffer, 4);
      for (size_t i = 0; i < 8; ++i) {
        Gains[i] = std::bit_cast<float>(GetU32(buffer, 8 + 4 * i));
        Angles[i] = std::bit_cast<float>(GetU32(buffer, 40 + 4 * i));
      }
      return true;
    }
    case QueryStatusCode: {
      if (inputBytes != QueryBytes || outputBytes != QueryBytes) return false;
      if (ReturnZeroBytes) return true;
      PutU32(buffer, 4, Status);
      bytesReturned = QueryBytes;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tonvex::sim
