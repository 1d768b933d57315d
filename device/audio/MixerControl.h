#pragma once
// The microphone's volume, mute and boost on the legacy mixer road: the mixer
// whose wave-in destination records from the capture device (its product name
// equal to the capture device name but for case), and on it the control of the
// wanted type, on that destination or else on its first microphone (or
// undefined) source that has one.

#include <cstdint>

#include "platform/Audio.h"

namespace tonvex {

namespace MixerKind {
inline constexpr uint32_t GetVolume = 0;
inline constexpr uint32_t SetVolume = 1;
inline constexpr uint32_t GetMute = 2;
inline constexpr uint32_t SetMute = 3;
inline constexpr uint32_t GetBoost = 4;
inline constexpr uint32_t SetBoost = 5;
}  // namespace MixerKind

namespace MixerControlResult {
inline constexpr uint32_t Failed = 0;
inline constexpr uint32_t Done = 1;
}  // namespace MixerControlResult

// The control type a kind looks for: a volume fader, a mute switch, or the
// boost as a multiplexer list (a boost shown as an on/off control is not it).
uint32_t MixerControlTypeOf(uint32_t kind);

// Kinds 0, 2, 4 read into `value` (kind 0 also gives the control's bounds);
// kinds 1, 3, 5 write `value`. The outputs are set only on success; any other
// kind fails without a call.
uint32_t MixerControl(Audio& audio, uint32_t kind, uint32_t& value, uint32_t& minimum, uint32_t& maximum,
                      uint16_t vendorId, uint16_t productId);

}  // namespace tonvex
