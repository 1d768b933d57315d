/*
 * Carries out driver control requests against an in-memory model and logs each one, whether it
 * succeeds or not. Request copies the input, applies the armed fault and the size check, then
 * hands the buffer to Carry, which writes an answer in place or stores what was sent in the public
 * fields. A failed request leaves those fields as they were and reports zero bytes.
 */
#include "platform/sim/devices/DriverModel.h"

#include <bit>

#include "platform/ByteOrder.h"

namespace tonvex::sim {

namespace {

constexpr uint32_t QueryBytes = 8;
constexpr uint32_t LayoutBytes = 72;
constexpr uint32_t HighestEffect = 4;

}  // namespace

void DriverModel::FailRequest(uint32_t n) {
  failAt_ = n;
  requestsSinceFault_ = 0;
}

bool DriverModel::Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
                          uint32_t& bytesReturned) {
  bytesReturned = 0;
  DriverRequestLogEntry entry{code, {}, outputBytes, false, 0};
  // Copied before Carry runs, because the queries write their answer over the same buffer. Input
  // stays empty when inputBytes exceeds the buffer.
  if (inputBytes <= buffer.size()) entry.Input.assign(buffer.begin(), buffer.begin() + inputBytes);

  bool failInjected = false;
  // The count moves only while a fault is armed: after FailRequest(2) one request passes, the next
  // fails and the fault disarms itself.
  if (failAt_ != 0 && ++requestsSinceFault_ == failAt_) {
    failAt_ = 0;
    failInjected = true;
  }
  const bool fits = inputBytes <= buffer.size() && outputBytes <= buffer.size();
  // The short circuit keeps a faulted or oversized request out of Carry, so it cannot change the
  // model.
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
      const uint16_t index = Le16At(buffer, 2);
      auto found = Values.find(index);
      PutLe32At(buffer, 4, found == Values.end() ? 0 : found->second);
      bytesReturned = QueryBytes;
      return true;
    }
    case SetEffectCode: {
      if (inputBytes != QueryBytes || outputBytes != QueryBytes) return false;
      const uint32_t effect = Le32At(buffer, 4);
      if (effect > HighestEffect) return false;
      LastEffect = effect;
      bytesReturned = QueryBytes;
      return true;
    }
    case SetLayoutCode: {
      if (inputBytes != LayoutBytes || outputBytes != 0) return false;
      LayoutReceived = true;
      LayoutSwitch = Le32At(buffer, 4);
      // Gains take bytes 8 to 39 and angles bytes 40 to 71, which ends exactly at LayoutBytes: for
      // i = 7 the offsets are 36 and 68.
      for (size_t i = 0; i < 8; ++i) {
        Gains[i] = std::bit_cast<float>(Le32At(buffer, 8 + 4 * i));
        Angles[i] = std::bit_cast<float>(Le32At(buffer, 40 + 4 * i));
      }
      return true;
    }
    case QueryStatusCode: {
      if (inputBytes != QueryBytes || outputBytes != QueryBytes) return false;
      if (ReturnZeroBytes) return true;
      PutLe32At(buffer, 4, Status);
      bytesReturned = QueryBytes;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tonvex::sim
