#pragma once
// The microphone boost: the automatic gain control of the first subunit of the
// endpoint's adapter that offers one. The way there: the endpoint's topology,
// its connector 0, the device that connector leads to, that device's topology,
// its subunits. Each operation initialises COM for the calling thread and undoes
// it before it returns, and gives back every interface it obtained.

#include <cstdint>

#include "platform/Audio.h"

namespace tonvex {

namespace MicBoostResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoEnumerator = 2;
inline constexpr uint32_t NoEndpointTopology = 3;
inline constexpr uint32_t NoConnector = 4;
inline constexpr uint32_t NoConnectedDeviceId = 5;
inline constexpr uint32_t ConnectedDeviceNotFound = 6;
inline constexpr uint32_t NoDeviceTopology = 7;
inline constexpr uint32_t NoSubunitCount = 8;
inline constexpr uint32_t NoSubunit = 9;
inline constexpr uint32_t NoPart = 10;
// No subunit offers the gain control (or there is no subunit): nothing was
// read or written, so the caller keeps what it shows.
inline constexpr uint32_t NoGainControl = 11;
}  // namespace MicBoostResult
// A gain control that was found but refused the read or the write gives that
// call's HRESULT.

// `boost` (0 or 1) is set only on success.
uint32_t GetMicBoost(Audio& audio, AudioDevice& endpoint, uint32_t& boost);
uint32_t SetMicBoost(Audio& audio, AudioDevice& endpoint, uint32_t boost);

}  // namespace tonvex
