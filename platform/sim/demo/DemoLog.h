#pragma once
// The demo device's report and request log: every HID report and every
// driver-extension request the panel makes, one line each in hex, written and
// flushed as it happens, so a test (or a user reporting a problem) sees
// exactly what reached the device. The ports below wrap the simulated ones
// and write the log around each call; what the models do is unchanged.
//
//   report out 00 60 34 12 10 00 ... ok       an output report (byte 0 the report ID)
//   report in 00 60 AB 00 00 ... ok           an input report as the chip answered it
//   request 002230F0 in 01 00 00 00 ok 0      a control request: its code, its input
//                                             bytes, the result and the bytes returned
//   (a request that returns bytes adds "out" and them)

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>

#include "platform/ControlRequests.h"
#include "platform/Hid.h"

namespace tonvex::sim {

// Upper-case hex, two digits a byte, separated by spaces.
std::string HexBytes(std::span<const uint8_t> bytes);

class DemoLog {
 public:
  // Lines go to `out`, flushed after each; none: the log is off.
  explicit DemoLog(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {}
  bool Enabled() const { return out_ != nullptr; }
  // Worker threads of the programs reach the device too.
  void Line(const std::string& text);

 private:
  std::mutex lock_;
  std::unique_ptr<std::ostream> out_;
};

// The Hid and ControlRequests ports of another implementation, with each
// report and request written to the log.
class LoggingHid : public Hid {
 public:
  LoggingHid(Hid& inner, DemoLog& log) : inner_(inner), log_(log) {}
  Guid GetHidGuid() override { return inner_.GetHidGuid(); }
  std::unique_ptr<HidDevice> Open(std::u16string_view path) override;

 private:
  Hid& inner_;
  DemoLog& log_;
};

class LoggingControlRequests : public ControlRequests {
 public:
  LoggingControlRequests(ControlRequests& inner, DemoLog& log) : inner_(inner), log_(log) {}
  std::unique_ptr<ControlDevice> Open(std::u16string_view path) override;

 private:
  ControlRequests& inner_;
  DemoLog& log_;
};

}  // namespace tonvex::sim
