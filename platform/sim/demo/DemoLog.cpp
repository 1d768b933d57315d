/*
 * Writes the reports and control requests that pass through a device to a text stream, one line of
 * hex each. A port's Open asks the inner port first and wraps the device it gets only when the log
 * is on. The wrapper forwards a call, builds its line from the outcome and passes it to the shared
 * DemoLog, whose lock keeps lines from different threads apart. Attribute and preparsed-data calls
 * are forwarded without a line.
 */
#include "platform/sim/demo/DemoLog.h"

#include <algorithm>
#include <cstdio>

namespace tonvex::sim {

std::string HexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  // Two digits and the terminator need three.
  char digits[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    if (i) text += ' ';
    text += digits;
  }
  return text;
}

void DemoLog::Line(const std::string& text) {
  // Read without the lock, since out_ is set in the constructor and not changed afterwards.
  if (!out_) return;
  std::lock_guard guard(lock_);
  *out_ << text << '\n';
  out_->flush();
}

namespace {

const char* Outcome(bool ok) { return ok ? "ok" : "failed"; }

class LoggingHidDevice : public HidDevice {
 public:
  LoggingHidDevice(std::unique_ptr<HidDevice> inner, DemoLog& log) : inner_(std::move(inner)), log_(log) {}

  bool GetAttributes(HidAttributes& out) override { return inner_->GetAttributes(out); }
  std::unique_ptr<HidPreparsedData> GetPreparsedData() override { return inner_->GetPreparsedData(); }

  bool SetOutputReport(std::span<const uint8_t> report) override {
    const bool ok = inner_->SetOutputReport(report);
    log_.Line("report out " + HexBytes(report) + " " + Outcome(ok));
    return ok;
  }

  bool GetInputReport(std::span<uint8_t> report) override {
    const bool ok = inner_->GetInputReport(report);
    // Written after the call, because the call fills the buffer. After a failure the line shows
    // whatever the buffer then holds.
    log_.Line("report in " + HexBytes(report) + " " + Outcome(ok));
    return ok;
  }

 private:
  std::unique_ptr<HidDevice> inner_;
  DemoLog& log_;
};

class LoggingControlDevice : public ControlDevice {
 public:
  LoggingControlDevice(std::unique_ptr<ControlDevice> inner, DemoLog& log) : inner_(std::move(inner)), log_(log) {}

  bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
               uint32_t& bytesReturned) override {
    // The input is taken before the request: the same buffer carries the answer back.
    const std::string input = HexBytes(buffer.first(std::min<size_t>(inputBytes, buffer.size())));
    const bool ok = inner_->Request(code, buffer, inputBytes, outputBytes, bytesReturned);
    char head[32];
    std::snprintf(head, sizeof head, "request %08X in", static_cast<unsigned>(code));
    std::string line = std::string(head) + (input.empty() ? "" : " ") + input + " " + Outcome(ok) + " " +
                       std::to_string(bytesReturned);
    // The count comes from the device and may exceed the buffer, and first() past the end is
    // undefined, so the bytes shown are limited while the number printed before them is not.
    if (ok && bytesReturned > 0) line += " out " + HexBytes(buffer.first(std::min<size_t>(bytesReturned, buffer.size())));
    log_.Line(line);
    return ok;
  }

 private:
  std::unique_ptr<ControlDevice> inner_;
  DemoLog& log_;
};

}  // namespace

std::unique_ptr<HidDevice> LoggingHid::Open(std::u16string_view path) {
  std::unique_ptr<HidDevice> device = inner_.Open(path);
  // A failed open stays null for the caller, and with the log off the bare device is returned.
  if (!device || !log_.Enabled()) return device;
  // The wrapper owns the device but only refers to the log, which must outlive it.
  return std::make_unique<LoggingHidDevice>(std::move(device), log_);
}

std::unique_ptr<ControlDevice> LoggingControlRequests::Open(std::u16string_view path) {
  std::unique_ptr<ControlDevice> device = inner_.Open(path);
  if (!device || !log_.Enabled()) return device;
  return std::make_unique<LoggingControlDevice>(std::move(device), log_);
}

}  // namespace tonvex::sim
