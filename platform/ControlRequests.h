#pragma once
// Control-requests port: a device path opened as a file and buffered device I/O
// control requests on it (CreateFileW, DeviceIoControl, CloseHandle).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tonvex {

// An open device; the destructor is CloseHandle.
class ControlDevice {
 public:
  virtual ~ControlDevice() = default;
  // DeviceIoControl, synchronous, with `buffer` as both the input (its first
  // `inputBytes`) and the output (its first `outputBytes`), as a buffered-method
  // request allows. False when the request fails; `bytesReturned` is then 0.
  // The buffer must hold at least the larger of the two lengths.
  virtual bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
                       uint32_t& bytesReturned) = 0;
};

class ControlRequests {
 public:
  virtual ~ControlRequests() = default;
  // CreateFileW for reading and writing, sharing reading and writing, existing
  // only, no flags; nullptr when the open fails.
  virtual std::unique_ptr<ControlDevice> Open(std::u16string_view path) = 0;
};

}  // namespace tonvex
