#pragma once
// The HID report channel to the chip: find its vendor HID interface by vendor
// and product ID, and exchange the 5-byte command reports that read and write
// its registers and pins. Every buffer is sized from the handle's report lengths.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Devices.h"
#include "platform/Hid.h"
#include "platform/Platform.h"

namespace tonvex {

// Pin states 0..9, each 0 or 1.
using GpioPins = std::array<uint8_t, 10>;

namespace WriteRegisterResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoOutputLength = 1;
inline constexpr uint32_t AddressRefused = 2;
inline constexpr uint32_t DataRefused = 3;
}  // namespace WriteRegisterResult

namespace ReadRegisterResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoOutputLength = 1;
inline constexpr uint32_t AddressRefused = 2;
inline constexpr uint32_t NoInputLength = 3;
inline constexpr uint32_t InputNotRead = 4;
}  // namespace ReadRegisterResult

namespace EndOfSequenceResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoOutputLength = 1;
inline constexpr uint32_t Refused = 2;
}  // namespace EndOfSequenceResult

namespace WriteGpioResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoOutputLength = 1;
inline constexpr uint32_t OutputTooShort = 2;
inline constexpr uint32_t Refused = 3;
}  // namespace WriteGpioResult

namespace ReadGpioResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoOutputLength = 1;
inline constexpr uint32_t OutputTooShort = 2;
inline constexpr uint32_t Refused = 3;
inline constexpr uint32_t NoInputLength = 4;
inline constexpr uint32_t InputTooShort = 5;
inline constexpr uint32_t InputNotRead = 6;
}  // namespace ReadGpioResult

// The first present HID interface, in enumeration order, whose attributes carry
// both IDs; nullptr when there is none. Interfaces that cannot be opened (held
// exclusively by the system) are passed over.
std::unique_ptr<HidDevice> OpenHidDevice(Devices& devices, Hid& hid, uint16_t vendorId, uint16_t productId);
inline std::unique_ptr<HidDevice> OpenHidDevice(Platform& platform, uint16_t vendorId, uint16_t productId) {
  return OpenHidDevice(platform.Devices, platform.Hid, vendorId, productId);
}

// Report lengths from the capabilities (report-ID byte included); 0 when they
// cannot be read.
uint32_t GetOutputReportLength(HidDevice& device);
uint32_t GetInputReportLength(HidDevice& device);

uint32_t WriteRegister(HidDevice& device, uint16_t address, uint8_t value);
// `value` is set only on success.
uint32_t ReadRegister(HidDevice& device, uint16_t address, uint8_t& value);
// The all-zero report that ends an exchange.
uint32_t SendEndOfSequence(HidDevice& device);
uint32_t WriteGpio(HidDevice& device, const GpioPins& pins);
// `pins` is set only on success.
uint32_t ReadGpio(HidDevice& device, GpioPins& pins);

}  // namespace tonvex
