#pragma once
// ServiceControl: start, stop, or send a control code to a service of the
// local machine, waiting for the start and the stop.

#include <cstdint>
#include <string_view>

#include "platform/Environment.h"
#include "platform/Services.h"

namespace tonvex::uninstaller {

namespace ServiceRequest {
inline constexpr uint32_t Start = 0;
inline constexpr uint32_t Stop = 1;  // SERVICE_CONTROL_STOP; any other value is sent as it is
}  // namespace ServiceRequest

namespace ServiceControlResult {
inline constexpr int32_t Done = 0;  // also when the service already was in the wanted state
inline constexpr int32_t NoManager = 1;
inline constexpr int32_t NoService = 2;
inline constexpr int32_t NoStatus = 3;
inline constexpr int32_t StopRefused = 4;
inline constexpr int32_t NotStopped = 5;
inline constexpr int32_t StartRefused = 6;
inline constexpr int32_t NotRunning = 7;
}  // namespace ServiceControlResult

// Polls of the state after a start or stop, and the wait after each miss.
inline constexpr uint32_t kServicePolls = 30;
inline constexpr uint32_t kServicePollWaitMs = 300;

int32_t ServiceControl(Services& services, Environment& environment, std::u16string_view name, uint32_t request);

}  // namespace tonvex::uninstaller
