/*
 * Opens a device by its path and sends it control codes, one DeviceIoControl call for each
 * request. Input and output share the caller's buffer, so a reply may overwrite what was sent. The
 * constructor of the object that holds all three device ports is here too.
 */
#include "platform/win32/devices/DeviceApi.h"
#include "platform/win32/devices/Win32DevicePorts.h"

namespace tonvex::win32 {

namespace {

class Win32ControlDevice : public ControlDevice {
 public:
  explicit Win32ControlDevice(FileHandle file) : file_(std::move(file)) {}

  bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
               uint32_t& bytesReturned) override {
    bytesReturned = 0;
    // Each size is checked against the whole buffer, not their sum: 64 bytes may carry 64 in and
    // 64 out.
    if (inputBytes > buffer.size() || outputBytes > buffer.size()) return false;
    DWORD returned = 0;
    const BOOL done = DeviceIoControl(file_.Get(), code, inputBytes ? buffer.data() : nullptr, inputBytes,
                                      outputBytes ? buffer.data() : nullptr, outputBytes, &returned, nullptr);
    if (!done) return false;
    bytesReturned = returned;
    return true;
  }

 private:
  FileHandle file_;
};

class Win32ControlRequests : public ControlRequests {
 public:
  std::unique_ptr<ControlDevice> Open(std::u16string_view path) override {
    // Not opened overlapped, because Request passes no OVERLAPPED and relies on the call finishing
    // before it returns.
    FileHandle file = OpenDevicePath(path, 0);
    if (!file) return nullptr;
    return std::make_unique<Win32ControlDevice>(std::move(file));
  }
};

}  // namespace

std::unique_ptr<ControlRequests> MakeWin32ControlRequests() { return std::make_unique<Win32ControlRequests>(); }

Win32DevicePorts::Win32DevicePorts()
    : devices_(MakeWin32Devices()), hid_(MakeWin32Hid()), control_(MakeWin32ControlRequests()) {}

Win32DevicePorts::~Win32DevicePorts() = default;

}  // namespace tonvex::win32
