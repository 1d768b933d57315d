/*
 * Opens the service manager, then the service, then reads its state, and returns a separate result
 * for whichever of these fails first. Only after that does the request decide the path: a start or
 * stop is skipped if the state already fits and otherwise followed by polling, while other codes
 * are sent without waiting.
 */
#include "uninstaller/ServiceControl.h"

namespace tonvex::uninstaller {

namespace {

// Polls until the service reaches `state`.
bool WaitForState(Service& service, Environment& environment, uint32_t state) {
  // A failed query counts as a miss like a wrong state. With 30 polls and 300 ms after each miss,
  // a service that never gets there costs about 9 seconds.
  for (uint32_t poll = 0; poll < kServicePolls; ++poll) {
    ServiceStatus status;
    uint32_t error = 0;
    if (service.QueryStatus(status, error) && status.CurrentState == state) return true;
    environment.Sleep(kServicePollWaitMs);
  }
  return false;
}

}  // namespace

int32_t ServiceControl(Services& services, Environment& environment, std::u16string_view name, uint32_t request) {
  uint32_t error = 0;
  auto manager = services.OpenManager(error);
  if (!manager) return ServiceControlResult::NoManager;
  auto service = manager->OpenService(name, error);
  if (!service) return ServiceControlResult::NoService;
  ServiceStatus status;
  if (!service->QueryStatus(status, error)) return ServiceControlResult::NoStatus;

  if (request == ServiceRequest::Stop) {
    // Windows refuses a stop code for a service that is not running, so this case must return
    // before Control is called.
    if (status.CurrentState == ServiceState::Stopped) return ServiceControlResult::Done;
    if (!service->Control(ServiceControlCode::Stop, status, error)) return ServiceControlResult::StopRefused;
    return WaitForState(*service, environment, ServiceState::Stopped) ? ServiceControlResult::Done
                                                                       : ServiceControlResult::NotStopped;
  }
  if (request == ServiceRequest::Start) {
    if (status.CurrentState == ServiceState::Running) return ServiceControlResult::Done;
    if (!service->Start(error)) return ServiceControlResult::StartRefused;
    return WaitForState(*service, environment, ServiceState::Running) ? ServiceControlResult::Done
                                                                       : ServiceControlResult::NotRunning;
  }
  // The answer is not looked at, so Done here does not tell whether the service accepted the code.
  service->Control(request, status, error);
  return ServiceControlResult::Done;
}

}  // namespace tonvex::uninstaller
