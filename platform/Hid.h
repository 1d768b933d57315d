#pragma once
// HID port: an interface path opened as a file, its attributes and capabilities,
// and output and input reports as the HID class driver's set-report and
// get-report requests (HidD_SetOutputReport, HidD_GetInputReport).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Devices.h"

namespace tonvex {

// HIDD_ATTRIBUTES.
struct HidAttributes {
  uint16_t VendorId = 0;
  uint16_t ProductId = 0;
  uint16_t VersionNumber = 0;
};

// The part of HIDP_CAPS the programs read. Report lengths count the report-ID byte.
struct HidCaps {
  uint16_t Usage = 0;
  uint16_t UsagePage = 0;
  uint16_t InputReportByteLength = 0;
  uint16_t OutputReportByteLength = 0;
  uint16_t FeatureReportByteLength = 0;
};

// HIDP_STATUS_SUCCESS, what HidP_GetCaps returns when it could read the caps.
inline constexpr uint32_t HidpStatusSuccess = 0x00110000;

// Preparsed data of an open interface; the destructor is HidD_FreePreparsedData.
class HidPreparsedData {
 public:
  virtual ~HidPreparsedData() = default;
  // HidP_GetCaps: its NTSTATUS, HidpStatusSuccess when `out` was filled.
  virtual uint32_t GetCaps(HidCaps& out) = 0;
};

// An open HID interface; the destructor is CloseHandle.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  // HidD_GetAttributes.
  virtual bool GetAttributes(HidAttributes& out) = 0;
  // HidD_GetPreparsedData; nullptr on failure.
  virtual std::unique_ptr<HidPreparsedData> GetPreparsedData() = 0;
  // HidD_SetOutputReport with the whole buffer (byte 0 the report ID).
  virtual bool SetOutputReport(std::span<const uint8_t> report) = 0;
  // HidD_GetInputReport into the whole buffer (byte 0 the report ID on entry).
  virtual bool GetInputReport(std::span<uint8_t> report) = 0;
};

class Hid {
 public:
  virtual ~Hid() = default;
  // HidD_GetHidGuid.
  virtual Guid GetHidGuid() = 0;
  // CreateFileW for reading and writing, sharing reading and writing, existing
  // only, overlapped; nullptr when the open fails (no such path, or the interface
  // is held exclusively, as the system holds keyboards and mice).
  virtual std::unique_ptr<HidDevice> Open(std::u16string_view path) = 0;
};

}  // namespace tonvex
