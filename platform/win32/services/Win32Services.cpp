/*
 * Opens the service control manager, then services by name, and queries, controls and starts them.
 * The manager and each service own their handles and close them when destroyed. A failed call
 * returns false or null and puts the Windows error in error; a successful one leaves error as it
 * was.
 */
#include "platform/win32/services/Win32Services.h"

#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {

namespace {

struct ServiceHandleTraits {
  static SC_HANDLE Invalid() { return nullptr; }
  static void Close(SC_HANDLE handle) { CloseServiceHandle(handle); }
};
using ServiceHandle = UniqueHandle<SC_HANDLE, ServiceHandleTraits>;

// The values are matched by position, so their order must follow the fields of ServiceStatus.
ServiceStatus FromStatus(const SERVICE_STATUS& status) {
  return {status.dwServiceType,           status.dwCurrentState, status.dwControlsAccepted, status.dwWin32ExitCode,
          status.dwServiceSpecificExitCode, status.dwCheckPoint,   status.dwWaitHint};
}

class Win32Service final : public Service {
 public:
  explicit Win32Service(SC_HANDLE service) : service_(service) {}

  bool QueryStatus(ServiceStatus& status, uint32_t& error) override {
    SERVICE_STATUS raw{};
    if (!QueryServiceStatus(service_.Get(), &raw)) {
      error = GetLastError();
      return false;
    }
    status = FromStatus(raw);
    return true;
  }

  // Success means the service took the control, not that it has finished: after a stop, status may
  // still say stop pending, and QueryStatus tells when it is over.
  bool Control(uint32_t code, ServiceStatus& status, uint32_t& error) override {
    SERVICE_STATUS raw{};
    if (!ControlService(service_.Get(), code, &raw)) {
      error = GetLastError();
      return false;
    }
    status = FromStatus(raw);
    return true;
  }

  // Returns once the start is under way, with no arguments passed to the service; QueryStatus
  // shows when it is running.
  bool Start(uint32_t& error) override {
    if (!StartServiceW(service_.Get(), 0, nullptr)) {
      error = GetLastError();
      return false;
    }
    return true;
  }

 private:
  ServiceHandle service_;
};

class Win32ServiceManager final : public ServiceManager {
 public:
  explicit Win32ServiceManager(SC_HANDLE manager) : manager_(manager) {}

  std::unique_ptr<Service> OpenService(std::u16string_view name, uint32_t& error) override {
    const std::wstring wide = ToWide(name);
    // All rights are asked for at once so that one handle serves every method; if any of them is
    // denied, the open fails.
    SC_HANDLE service = OpenServiceW(manager_.Get(), wide.c_str(), SERVICE_ALL_ACCESS);
    if (!service) {
      error = GetLastError();
      return nullptr;
    }
    return std::make_unique<Win32Service>(service);
  }

 private:
  ServiceHandle manager_;
};

}  // namespace

std::unique_ptr<ServiceManager> Win32Services::OpenManager(uint32_t& error) {
  // The two nulls select the local machine and its active services database. Full access normally
  // needs an elevated process, and without it this fails with access denied.
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (!manager) {
    error = GetLastError();
    return nullptr;
  }
  return std::make_unique<Win32ServiceManager>(manager);
}

}  // namespace tonvex::win32
