#include "platform/sim/devices/ChipModel.h"

#include <algorithm>
#include <utility>

#include "platform/ByteOrder.h"

namespace tonvex::sim {

namespace {

// Command report bytes: byte 1 marks a command, byte 4 is its code.
constexpr uint8_t CommandMark = 0x60;
constexpr uint8_t SetAddress = 0x10;
constexpr uint8_t WriteData = 0x20;
constexpr uint8_t ReadPins = 0x30;
constexpr uint8_t WritePinsMask = 0xFC;  // 0x3C with pins 8 and 9 in bits 0 and 1
constexpr uint8_t WritePins = 0x3C;

struct RegisterDefault {
  uint16_t Address;
  uint8_t Value;
};

// What the chip holds after power-on: the sound engine on, every equalizer band
// at 1024 with the equalizer, 5 and 6 switches set and 3D off, and the 3D
// registers as the default parameter memory gives them. Everything else is 0.
constexpr RegisterDefault PowerOnRegisters[] = {
    {0x100, 0x04},
    {0x120, 0x00}, {0x121, 0x04}, {0x122, 0x00}, {0x123, 0x04}, {0x124, 0x00},
    {0x125, 0x04}, {0x126, 0x00}, {0x127, 0x04}, {0x128, 0x00}, {0x129, 0xE4},
    {0x18A, 0x01}, {0x18B, 0xA3}, {0x18C, 0xA3},
};

}  // namespace

ChipModel::ChipModel() : registers_(RegisterCount, 0) { PowerOn(); }

void ChipModel::PowerOn() {
  std::fill(registers_.begin(), registers_.end(), 0);
  for (const auto& entry : PowerOnRegisters) registers_[entry.Address] = entry.Value;
  pins_.fill(0);
  address_ = 0;
  answer_ = Answer::Nothing;
  registerWrites_ = 0;
}

std::vector<std::vector<uint8_t>> ChipModel::SentReports() const {
  std::vector<std::vector<uint8_t>> sent;
  for (const auto& entry : log_) {
    if (entry.Way == ReportLogEntry::Direction::Out) sent.push_back(entry.Bytes);
  }
  return sent;
}

void ChipModel::RefuseReport(uint32_t n) {
  refuseAt_ = n;
  reportsSinceFault_ = 0;
}

bool ChipModel::Refuses() {
  if (refuseAt_ == 0) return false;
  if (++reportsSinceFault_ != refuseAt_) return false;
  refuseAt_ = 0;
  return true;
}

bool ChipModel::OutputReport(std::span<const uint8_t> report) {
  ReportLogEntry entry{ReportLogEntry::Direction::Out, {report.begin(), report.end()}, true};
  if (Refuses()) {
    entry.Accepted = false;
    log_.push_back(std::move(entry));
    return false;
  }
  log_.push_back(std::move(entry));

  // Shorter reports than a command cannot reach the chip: the interface's
  // output length is what the host must send, and the HID layer checks it.
  if (report.size() < 5) return true;
  bool allZero = true;
  for (uint8_t byte : report) allZero = allZero && byte == 0;
  if (allZero) {  // end of sequence
    answer_ = Answer::Nothing;
    return true;
  }
  if (report[1] != CommandMark) return true;  // not a command: ignored
  const uint8_t code = report[4];
  if (code == SetAddress) {
    address_ = Le16At(report, 2);
    answer_ = Answer::Register;
  } else if (code == WriteData) {
    registers_[address_] = report[2];
    ++registerWrites_;
  } else if (code == ReadPins) {
    answer_ = Answer::Pins;
  } else if ((code & WritePinsMask) == WritePins) {
    for (int pin = 0; pin < 8; ++pin) pins_[pin] = (report[2] >> pin) & 1;
    pins_[8] = code & 1;
    pins_[9] = (code >> 1) & 1;
  }
  return true;
}

bool ChipModel::InputReport(std::span<uint8_t> report) {
  if (Refuses()) {
    log_.push_back({ReportLogEntry::Direction::In, {}, false});
    return false;
  }
  std::fill(report.begin(), report.end(), 0);
  if (report.size() >= 3 && answer_ == Answer::Register) {
    report[2] = registers_[address_];
  } else if (report.size() >= 4 && answer_ == Answer::Pins) {
    for (int pin = 0; pin < 8; ++pin) report[2] |= static_cast<uint8_t>(pins_[pin] << pin);
    report[3] = static_cast<uint8_t>(pins_[8] | (pins_[9] << 1));
  }
  log_.push_back({ReportLogEntry::Direction::In, {report.begin(), report.end()}, true});
  return true;
}

}  // namespace tonvex::sim
