#pragma once
// The driver extension's control device of one device: the four buffered
// control requests, what they last carried, a log of every request and faults.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace tonvex::sim {

struct DriverRequestLogEntry {
  uint32_t Code = 0;
  std::vector<uint8_t> Input;  // the first inputBytes of the buffer
  uint32_t OutputBytes = 0;
  bool Succeeded = false;
  uint32_t BytesReturned = 0;
};

class DriverModel {
 public:
  // The control codes the extension answers.
  static constexpr uint32_t QueryValueCode = 0x223028;
  static constexpr uint32_t SetEffectCode = 0x2230F0;
  static constexpr uint32_t SetLayoutCode = 0x223140;
  static constexpr uint32_t QueryStatusCode = 0x223190;

  // Answers of the two queries: a value per index (unknown indices give 0)
  // and the status word.
  std::map<uint16_t, uint32_t> Values{{0, 0x00010002}};
  uint32_t Status = 0x00000003;
  // The queries succeed but return no bytes, leaving the buffer as it came.
  bool ReturnZeroBytes = false;

  // What the requests left: the effect (0 none, 1 to 4), and the last layout.
  uint32_t LastEffect = 0;
  bool LayoutReceived = false;
  uint32_t LayoutSwitch = 0;
  std::array<float, 8> Gains{};
  std::array<float, 8> Angles{};

  const std::vector<DriverRequestLogEntry>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Fail the n-th request (1 = the next one) from now on; 0 clears the fault.
  void FailRequest(uint32_t n);

  // One DeviceIoControl on the control device; false: the request failed.
  bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
               uint32_t& bytesReturned);

 private:
  bool Carry(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
             uint32_t& bytesReturned);

  std::vector<DriverRequestLogEntry> log_;
  uint32_t failAt_ = 0;
  uint32_t requestsSinceFault_ = 0;
};

}  // namespace tonvex::sim
