/*
 * Restarts the audio service by stopping it, polling until it reports stopped, and starting it
 * through the same service handle. A refused or overlong stop ends the restart before the start is
 * tried.
 */
#include "device/audio/AudioService.h"

namespace tonvex {

namespace {

uint32_t StopAndWait(Service& service, Environment& environment) {
  ServiceStatus status;
  uint32_t error = 0;
  // A failed query or any state but Running, paused and pending included, skips the stop and leads
  // straight to Start.
  if (!service.QueryStatus(status, error) || status.CurrentState != ServiceState::Running) {
    return RestartAudioServiceResult::Done;  // not running: nothing to stop
  }
  if (!service.Control(ServiceControlCode::Stop, status, error)) return RestartAudioServiceResult::StopRefused;
  for (uint32_t poll = 0; poll < AudioServicePolls; ++poll) {
    environment.Sleep(AudioServicePollMs);
    // A failed query only uses up one poll, so a passing error does not end the wait.
    if (service.QueryStatus(status, error) && status.CurrentState == ServiceState::Stopped) {
      return RestartAudioServiceResult::Done;
    }
  }
  return RestartAudioServiceResult::NotStoppedInTime;
}

}  // namespace

uint32_t RestartAudioService(Services& services, Environment& environment) {
  uint32_t error = 0;
  auto manager = services.OpenManager(error);
  if (!manager) return RestartAudioServiceResult::StartFailed;
  auto service = manager->OpenService(AudioServiceName, error);
  if (!service) return RestartAudioServiceResult::StartFailed;
  const uint32_t result = StopAndWait(*service, environment);
  if (result != RestartAudioServiceResult::Done) return result;
  return service->Start(error) ? RestartAudioServiceResult::Done : RestartAudioServiceResult::StartFailed;
}

}  // namespace tonvex
