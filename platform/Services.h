#pragma once
// Services port: the service control manager of the local machine. A service has
// states and takes time to change them: callers poll its status, waiting between
// polls with the Environment port's Sleep.

#include <cstdint>
#include <memory>
#include <string_view>

namespace tonvex {

// SERVICE_* states of SERVICE_STATUS.dwCurrentState.
namespace ServiceState {
inline constexpr uint32_t Stopped = 1;
inline constexpr uint32_t StartPending = 2;
inline constexpr uint32_t StopPending = 3;
inline constexpr uint32_t Running = 4;
inline constexpr uint32_t ContinuePending = 5;
inline constexpr uint32_t PausePending = 6;
inline constexpr uint32_t Paused = 7;
}  // namespace ServiceState

// SERVICE_CONTROL_* codes; 128 to 255 are a service's own.
namespace ServiceControlCode {
inline constexpr uint32_t Stop = 1;
inline constexpr uint32_t Interrogate = 4;
}  // namespace ServiceControlCode

// The Windows error codes a service call leaves.
namespace ServiceError {
inline constexpr uint32_t AccessDenied = 5;
inline constexpr uint32_t InvalidHandle = 6;
inline constexpr uint32_t DependentServicesRunning = 1051;
inline constexpr uint32_t RequestTimeout = 1053;       // ERROR_SERVICE_REQUEST_TIMEOUT
inline constexpr uint32_t AlreadyRunning = 1056;       // ERROR_SERVICE_ALREADY_RUNNING
inline constexpr uint32_t Disabled = 1058;             // ERROR_SERVICE_DISABLED
inline constexpr uint32_t DoesNotExist = 1060;         // ERROR_SERVICE_DOES_NOT_EXIST
inline constexpr uint32_t CannotAcceptControl = 1061;  // ERROR_SERVICE_CANNOT_ACCEPT_CTRL
inline constexpr uint32_t NotActive = 1062;            // ERROR_SERVICE_NOT_ACTIVE
}  // namespace ServiceError

// SERVICE_STATUS.
struct ServiceStatus {
  uint32_t ServiceType = 0;
  uint32_t CurrentState = 0;
  uint32_t ControlsAccepted = 0;
  uint32_t Win32ExitCode = 0;
  uint32_t ServiceSpecificExitCode = 0;
  uint32_t CheckPoint = 0;
  uint32_t WaitHint = 0;
};

// A service opened with all access; the destructor is CloseServiceHandle.
// Failing calls leave their Windows error code in `error`.
class Service {
 public:
  virtual ~Service() = default;
  // QueryServiceStatus.
  virtual bool QueryStatus(ServiceStatus& status, uint32_t& error) = 0;
  // ControlService: the status the service reports back.
  virtual bool Control(uint32_t code, ServiceStatus& status, uint32_t& error) = 0;
  // StartServiceW without arguments.
  virtual bool Start(uint32_t& error) = 0;
};

// The service control manager opened with all access; the destructor is
// CloseServiceHandle.
class ServiceManager {
 public:
  virtual ~ServiceManager() = default;
  // OpenServiceW with all access; nullptr (and the error) when it fails.
  virtual std::unique_ptr<Service> OpenService(std::u16string_view name, uint32_t& error) = 0;
};

class Services {
 public:
  virtual ~Services() = default;
  // OpenSCManagerW of the local machine's active database, all access; nullptr
  // (and the error) when it fails.
  virtual std::unique_ptr<ServiceManager> OpenManager(uint32_t& error) = 0;
};

}  // namespace tonvex
