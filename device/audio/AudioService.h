#pragma once
// Restarting the system's audio service, so that it reads the endpoint
// properties anew (listen-to-device). The stop is polled every 100 ms, for at
// most 100 seconds; the waits are the Environment port's Sleep.

#include <cstdint>
#include <string_view>

#include "platform/Environment.h"
#include "platform/Services.h"

namespace tonvex {

inline constexpr std::u16string_view AudioServiceName = u"audiosrv";

namespace RestartAudioServiceResult {
inline constexpr uint32_t Done = 0;
inline constexpr uint32_t StopRefused = 1;
inline constexpr uint32_t NotStoppedInTime = 2;
// Also when the manager or the service cannot be opened: nothing was started.
inline constexpr uint32_t StartFailed = 3;
}  // namespace RestartAudioServiceResult

inline constexpr uint32_t AudioServicePollMs = 100;
inline constexpr uint32_t AudioServicePolls = 1000;

// Stops the service if it runs, waits until it has stopped, and starts it; a
// service that was not running is started at once.
uint32_t RestartAudioService(Services& services, Environment& environment);

}  // namespace tonvex
