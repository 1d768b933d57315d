#include "platform/win32/devices/DeviceApi.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::win32 {

namespace {

class Win32PreparsedData : public HidPreparsedData {
 public:
  explicit Win32PreparsedData(PHIDP_PREPARSED_DATA data) : data_(data) {}
  ~Win32PreparsedData() override { HidD_FreePreparsedData(data_); }

  uint32_t GetCaps(HidCaps& out) override {
    HIDP_CAPS caps{};
    const NTSTATUS status = HidP_GetCaps(data_, &caps);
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
  PHIDP_PREPARSED_DATA data_;
};

class Win32HidDevice : public HidDevice {
 public:
  explicit Win32HidDevice(HANDLE handle) : file_(handle) {}

  bool GetAttributes(HidAttributes& out) override {
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(file_.get(), &attributes)) return false;
    out = {attributes.VendorID, attributes.ProductID, attributes.VersionNumber};
    return true;
  }

  std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
    PHIDP_PREPARSED_DATA data = nullptr;
    if (!HidD_GetPreparsedData(file_.get(), &data)) return nullptr;
    return std::make_unique<Win32PreparsedData>(data);
  }

  bool SetOutputReport(std::span<const uint8_t> report) override {
    // The call only reads the buffer; its prototype is not const.
    return HidD_SetOutputReport(file_.get(), const_cast<uint8_t*>(report.data()), static_cast<ULONG>(report.size()));
  }

  bool GetInputReport(std::span<uint8_t> report) override {
    return HidD_GetInputReport(file_.get(), report.data(), static_cast<ULONG>(report.size()));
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
    HANDLE handle = OpenDevicePath(path, FILE_FLAG_OVERLAPPED);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32HidDevice>(handle);
  }
};

}  // namespace

std::unique_ptr<Hid> MakeWin32Hid() { return std::make_unique<Win32Hid>(); }

}  // namespace tonvex::win32
