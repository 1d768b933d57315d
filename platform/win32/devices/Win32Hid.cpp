/*
 * Opens HID devices by path, reads their attributes and capabilities, and exchanges reports
 * through hid.dll. An opened device owns its file, and the preparsed data it hands out is a
 * separate object that frees its own block. Capabilities are read from that block, not from the
 * device.
 */
#include "platform/win32/devices/DeviceApi.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::win32 {

namespace {

struct PreparsedDataTraits {
  static constexpr std::nullptr_t Invalid() { return nullptr; }
  static void Close(PHIDP_PREPARSED_DATA data) { HidD_FreePreparsedData(data); }
};
using PreparsedDataHandle = UniqueHandle<PHIDP_PREPARSED_DATA, PreparsedDataTraits>;

class Win32PreparsedData : public HidPreparsedData {
 public:
  explicit Win32PreparsedData(PreparsedDataHandle data) : data_(std::move(data)) {}

  // Returns the raw HidP status, and out is written only on success.
  uint32_t GetCaps(HidCaps& out) override {
    HIDP_CAPS caps{};
    const NTSTATUS status = HidP_GetCaps(data_.Get(), &caps);
    // The HidP success code is not zero, so the status is compared with the constant, as unsigned
    // because NTSTATUS is signed.
    if (static_cast<uint32_t>(status) == HidpStatusSuccess) {
      out.Usage = caps.Usage;
      out.UsagePage = caps.UsagePage;
      out.InputReportByteLength = caps.InputReportByteLength;
      out.OutputReportByteLength = caps.OutputReportByteLength;
      out.FeatureReportByteLength = caps.FeatureReportByteLength;
    }
    return static_cast<uint32_t>(status);
  }

 private:
  PreparsedDataHandle data_;
};

class Win32HidDevice : public HidDevice {
 public:
  explicit Win32HidDevice(FileHandle file) : file_(std::move(file)) {}

  bool GetAttributes(HidAttributes& out) override {
    HIDD_ATTRIBUTES attributes{};
    // The caller must set Size before the call, which uses it to tell the structure's layout.
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(file_.Get(), &attributes)) return false;
    out = {attributes.VendorID, attributes.ProductID, attributes.VersionNumber};
    return true;
  }

  std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
    PreparsedDataHandle data;
    if (!HidD_GetPreparsedData(file_.Get(), data.Put())) return nullptr;
    return std::make_unique<Win32PreparsedData>(std::move(data));
  }

  // The first byte of the report is its ID, or 0 when the device uses no report IDs.
  bool SetOutputReport(std::span<const uint8_t> report) override {
    // The call only reads the buffer; its prototype is not const.
    return HidD_SetOutputReport(file_.Get(), const_cast<uint8_t*>(report.data()), static_cast<ULONG>(report.size()));
  }

  // The first byte must hold the wanted report ID on entry; the call then fills the same buffer
  // with the report.
  bool GetInputReport(std::span<uint8_t> report) override {
    return HidD_GetInputReport(file_.Get(), report.data(), static_cast<ULONG>(report.size()));
  }

 private:
  FileHandle file_;
};

class Win32Hid : public Hid {
 public:
  Guid GetHidGuid() override {
    GUID guid{};
    HidD_GetHidGuid(&guid);
    return FromGuid(guid);
  }

  std::unique_ptr<HidDevice> Open(std::u16string_view path) override {
    // Opened overlapped, so a ReadFile or WriteFile added on this handle would need an OVERLAPPED
    // structure. The HidD calls used here take none.
    FileHandle file = OpenDevicePath(path, FILE_FLAG_OVERLAPPED);
    if (!file) return nullptr;
    return std::make_unique<Win32HidDevice>(std::move(file));
  }
};

}  // namespace

std::unique_ptr<Hid> MakeWin32Hid() { return std::make_unique<Win32Hid>(); }

}  // namespace tonvex::win32
