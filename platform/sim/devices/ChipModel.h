#pragma once
// The audio chip behind the vendor HID interface: a 64 K register file, ten
// GPIO pins and the 5-byte command reports, with a log of every report that
// reached it and a fault that makes it refuse a report.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tonvex::sim {

struct ReportLogEntry {
  enum class Direction { Out, In };
  Direction Way = Direction::Out;
  std::vector<uint8_t> Bytes;  // out: what the host sent; in: what the chip answered
  bool Accepted = true;        // false when the chip refused the report
};

class ChipModel {
 public:
  static constexpr uint32_t RegisterCount = 0x10000;
  static constexpr int PinCount = 10;
  using Pins = std::array<uint8_t, PinCount>;

  ChipModel();

  // Registers and pins to their power-on state, as after plugging in. The log
  // and the faults are the test's and stay.
  void PowerOn();

  uint8_t Register(uint16_t address) const { return registers_[address]; }
  void SetRegister(uint16_t address, uint8_t value) { registers_[address] = value; }
  const Pins& PinStates() const { return pins_; }
  void SetPin(int pin, bool high) { pins_.at(pin) = high ? 1 : 0; }
  // The address the last address report selected.
  uint16_t SelectedAddress() const { return address_; }
  // Number of data reports the chip carried out since power-on.
  uint32_t RegisterWrites() const { return registerWrites_; }

  const std::vector<ReportLogEntry>& Log() const { return log_; }
  // The output reports of the log only, in order: what most tests compare.
  std::vector<std::vector<uint8_t>> SentReports() const;
  void ClearLog() { log_.clear(); }

  // Refuse the n-th report (1 = the next one; output and input reports counted
  // together) from now on; 0 clears the fault.
  void RefuseReport(uint32_t n);

  // The protocol, as the HID interface hands reports over. False: refused.
  bool OutputReport(std::span<const uint8_t> report);
  bool InputReport(std::span<uint8_t> report);

 private:
  enum class Answer { Nothing, Register, Pins };
  bool Refuses();

  std::vector<uint8_t> registers_;
  Pins pins_{};
  uint16_t address_ = 0;
  Answer answer_ = Answer::Nothing;
  uint32_t registerWrites_ = 0;
  std::vector<ReportLogEntry> log_;
  uint32_t refuseAt_ = 0;
  uint32_t reportsSinceFault_ = 0;
};

}  // namespace tonvex::sim
