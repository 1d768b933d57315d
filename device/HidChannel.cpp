/*
 * Finds a HID device by its IDs and exchanges register values and pin states with it in reports.
 * Each operation asks the handle for its report length, fills a zeroed buffer of that size and
 * sends it; reads then fetch an input report. A register access begins with an address report that
 * the next step relies on, so other reports must not come between them. The first failing step
 * returns its own code and nothing is undone, so the address may already be set.
 */
#include "device/HidChannel.h"

#include <optional>
#include <vector>

namespace tonvex {

namespace {

// Command reports: byte 0 the report ID (none, so 0), byte 1 the command mark,
// bytes 2 and 3 the arguments, byte 4 the command code.
constexpr uint32_t CommandBytes = 5;
constexpr uint8_t CommandMark = 0x60;
constexpr uint8_t SetAddress = 0x10;
constexpr uint8_t WriteData = 0x20;
constexpr uint8_t ReadPins = 0x30;
// The two lowest bits are clear, leaving room for the two pins: the code sent ranges from 0x3C to
// 0x3F.
constexpr uint8_t WritePins = 0x3C;  // OR pin 8 (bit 0) OR pin 9 (bit 1)
constexpr uint8_t DataByteCount = 0x01;
constexpr uint8_t AllPinsMask = 0xFF;
// An input report carries the answer in byte 2 (and pins 8-9 in byte 3).
constexpr uint32_t RegisterAnswerBytes = 3;

using Report = std::vector<uint8_t>;

// Writes bytes 1 to 4 without a check, so the report must have at least CommandBytes bytes. Byte 0
// and any bytes after the command keep the zeros they were created with.
void SetCommand(Report& report, uint8_t argument0, uint8_t argument1, uint8_t code) {
  report[1] = CommandMark;
  report[2] = argument0;
  report[3] = argument1;
  report[4] = code;
}

// The low byte goes first: address 0x01A2 is sent as 0xA2, 0x01.
void SetAddressReport(Report& report, uint16_t address) {
  SetCommand(report, static_cast<uint8_t>(address & 0xFF), static_cast<uint8_t>(address >> 8), SetAddress);
}

// Both steps can fail, and either failure gives nullopt, which the length functions turn into 0.
std::optional<HidCaps> ReadCaps(HidDevice& device) {
  auto preparsed = device.GetPreparsedData();
  if (!preparsed) return std::nullopt;
  HidCaps caps;
  if (preparsed->GetCaps(caps) != HidpStatusSuccess) return std::nullopt;
  return caps;
}

}  // namespace

std::unique_ptr<HidDevice> OpenHidDevice(Devices& devices, Hid& hid, uint16_t vendorId, uint16_t productId) {
  const Guid hidClass = hid.GetHidGuid();
  auto set = devices.GetClassDevs(hidClass, DeviceListFlag::Present | DeviceListFlag::DeviceInterface);
  if (!set) return nullptr;
  // The loop has no upper bound of its own; it ends when the enumeration has no interface at this
  // index or a match is found.
  for (uint32_t index = 0;; ++index) {
    DeviceInterfaceData item;
    if (!set->EnumDeviceInterface(hidClass, index, item)) return nullptr;
    auto path = set->GetInterfacePath(item);
    if (!path) continue;
    auto device = hid.Open(*path);
    if (!device) continue;
    HidAttributes attributes;
    // The IDs are compared only after the attributes were read successfully. A device that does
    // not match is closed when its pointer leaves the loop body.
    if (device->GetAttributes(attributes) && attributes.ProductId == productId && attributes.VendorId == vendorId) {
      return device;
    }
  }
}

uint32_t GetOutputReportLength(HidDevice& device) {
  auto caps = ReadCaps(device);
  return caps ? caps->OutputReportByteLength : 0;
}

uint32_t GetInputReportLength(HidDevice& device) {
  auto caps = ReadCaps(device);
  return caps ? caps->InputReportByteLength : 0;
}

uint32_t WriteRegister(HidDevice& device, uint16_t address, uint8_t value) {
  const uint32_t length = GetOutputReportLength(device);
  // A shorter buffer could not hold bytes 1 to 4. Unreadable capabilities give length 0 and so end
  // here too.
  if (length < CommandBytes) return WriteRegisterResult::NoOutputLength;
  Report report(length, 0);
  SetAddressReport(report, address);
  if (!device.SetOutputReport(report)) return WriteRegisterResult::AddressRefused;
  // The same buffer becomes the data report.
  report[2] = value;
  // Byte 1 still holds CommandMark from the address report, so only bytes 2 to 4 are replaced.
  report[3] = DataByteCount;
  report[4] = WriteData;
  if (!device.SetOutputReport(report)) return WriteRegisterResult::DataRefused;
  return WriteRegisterResult::Ok;
}

uint32_t ReadRegister(HidDevice& device, uint16_t address, uint8_t& value) {
  const uint32_t length = GetOutputReportLength(device);
  if (length < CommandBytes) return ReadRegisterResult::NoOutputLength;
  Report report(length, 0);
  SetAddressReport(report, address);
  if (!device.SetOutputReport(report)) return ReadRegisterResult::AddressRefused;
  // Asked only after the address has gone out, so a failure from here on leaves the device with
  // the new address selected.
  const uint32_t inputLength = GetInputReportLength(device);
  if (inputLength < RegisterAnswerBytes) return ReadRegisterResult::NoInputLength;
  Report answer(inputLength, 0);
  if (!device.GetInputReport(answer)) return ReadRegisterResult::InputNotRead;
  value = answer[2];
  return ReadRegisterResult::Ok;
}

uint32_t SendEndOfSequence(HidDevice& device) {
  const uint32_t length = GetOutputReportLength(device);
  if (length < CommandBytes) return EndOfSequenceResult::NoOutputLength;
  Report report(length, 0);
  // Unlike a command, this report has no CommandMark in byte 1, since nothing is filled in after
  // the buffer is zeroed.
  if (!device.SetOutputReport(report)) return EndOfSequenceResult::Refused;
  return EndOfSequenceResult::Ok;
}

uint32_t WriteGpio(HidDevice& device, const GpioPins& pins) {
  const uint32_t length = GetOutputReportLength(device);
  // Unreadable capabilities are told apart from a short report here, where the register functions
  // use one code for both.
  if (length == 0) return WriteGpioResult::NoOutputLength;
  if (length < CommandBytes) return WriteGpioResult::OutputTooShort;
  uint8_t low = 0;
  for (int pin = 0; pin < 8; ++pin) {
    // Any nonzero state counts as on. Pins 0 and 3 on give 0x09.
    if (pins[pin] != 0) low |= static_cast<uint8_t>(1u << pin);
  }
  // Pins 8 and 9 do not fit in the low byte and travel in the command code: pin 8 off and pin 9 on
  // give 0x3E.
  const uint8_t code = WritePins | (pins[8] != 0 ? 0x01 : 0x00) | (pins[9] != 0 ? 0x02 : 0x00);
  Report report(length, 0);
  SetCommand(report, low, AllPinsMask, code);
  if (!device.SetOutputReport(report)) return WriteGpioResult::Refused;
  return WriteGpioResult::Ok;
}

uint32_t ReadGpio(HidDevice& device, GpioPins& pins) {
  const uint32_t length = GetOutputReportLength(device);
  if (length == 0) return ReadGpioResult::NoOutputLength;
  if (length < CommandBytes) return ReadGpioResult::OutputTooShort;
  Report report(length, 0);
  SetCommand(report, 0, 0, ReadPins);
  if (!device.SetOutputReport(report)) return ReadGpioResult::Refused;
  const uint32_t inputLength = GetInputReportLength(device);
  if (inputLength == 0) return ReadGpioResult::NoInputLength;
  // The answer uses bytes 2 and 3, but a report below the full command size is refused.
  if (inputLength < CommandBytes) return ReadGpioResult::InputTooShort;
  Report answer(inputLength, 0);
  if (!device.GetInputReport(answer)) return ReadGpioResult::InputNotRead;
  // Nothing was stored before this point, so a failure leaves the caller's pins alone. An answer
  // byte of 0x09 sets pins 0 and 3 to 1 and the other six to 0.
  for (int pin = 0; pin < 8; ++pin) pins[pin] = (answer[2] >> pin) & 1;
  pins[8] = answer[3] & 1;
  pins[9] = (answer[3] >> 1) & 1;
  return ReadGpioResult::Ok;
}

}  // namespace tonvex
