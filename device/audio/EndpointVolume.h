#pragma once
// The capture endpoint's volume and mute, through its endpoint-volume interface.
// Each operation initialises COM for the calling thread and undoes it before it
// returns, and gives back every interface it obtained.

#include <cstdint>

#include "platform/Audio.h"

namespace tonvex {

namespace MicVolumeResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoVolumeInterface = 2;
inline constexpr uint32_t NoStepInfo = 3;  // GetMicVolume: not read, or fewer than two steps
}  // namespace MicVolumeResult

// The mute operations give NoVolumeInterface, or else the HRESULT of the call.
namespace MicMuteResult {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t NoVolumeInterface = 2;
}  // namespace MicMuteResult

// The current step as a percentage of the step range, truncated: 50 of 101
// steps is 50 %, 7 of 16 is 46 %. Set only on success.
uint32_t GetMicVolume(Audio& audio, AudioDevice& endpoint, uint32_t& percent);
// Sets the level scalar to percent / 100. A refused level gives the call's
// HRESULT.
uint32_t SetMicVolume(Audio& audio, AudioDevice& endpoint, uint32_t percent);
// `mute` (0 or 1) is set only on success.
uint32_t GetMicMute(Audio& audio, AudioDevice& endpoint, uint32_t& mute);
uint32_t SetMicMute(Audio& audio, AudioDevice& endpoint, uint32_t mute);

}  // namespace tonvex
