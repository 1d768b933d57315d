/*
 * Reads and sets the volume and mute of a capture endpoint the caller supplies. Each operation
 * enters COM, activates the volume interface anew and makes one call on it, so nothing is kept
 * between calls.
 */
#include "device/audio/EndpointVolume.h"

namespace tonvex {

namespace {

// Success codes other than zero, such as S_FALSE for a mute already in the wanted state, become 0.
// A failure keeps its HRESULT bits.
uint32_t StatusResult(int32_t status) { return ComSucceeded(status) ? 0u : static_cast<uint32_t>(status); }

}  // namespace

// In each operation the apartment is declared first, so it is undone after every
// interface has been given back.

uint32_t GetMicVolume(Audio& audio, AudioDevice& endpoint, uint32_t& percent) {
  auto com = audio.InitializeCom();
  auto volume = endpoint.ActivateEndpointVolume();
  if (!volume) return MicVolumeResult::NoVolumeInterface;
  uint32_t step = 0, count = 0;
  // With fewer than two steps, the division below would have a zero or wrapped divisor.
  if (!ComSucceeded(volume.Object->GetVolumeStepInfo(step, count)) || count < 2) return MicVolumeResult::NoStepInfo;
  // Steps run from 0 to count - 1, so the top one gives 100. The 64-bit product cannot overflow.
  percent = static_cast<uint32_t>(uint64_t{step} * 100 / (count - 1));
  return MicVolumeResult::Ok;
}

uint32_t SetMicVolume(Audio& audio, AudioDevice& endpoint, uint32_t percent) {
  auto com = audio.InitializeCom();
  auto volume = endpoint.ActivateEndpointVolume();
  if (!volume) return MicVolumeResult::NoVolumeInterface;
  return StatusResult(volume.Object->SetMasterVolumeLevelScalar(static_cast<float>(percent * 0.01)));
}

uint32_t GetMicMute(Audio& audio, AudioDevice& endpoint, uint32_t& mute) {
  auto com = audio.InitializeCom();
  auto volume = endpoint.ActivateEndpointVolume();
  if (!volume) return MicMuteResult::NoVolumeInterface;
  bool muted = false;
  const int32_t status = volume.Object->GetMute(muted);
  if (ComSucceeded(status)) mute = muted ? 1 : 0;
  return StatusResult(status);
}

uint32_t SetMicMute(Audio& audio, AudioDevice& endpoint, uint32_t mute) {
  auto com = audio.InitializeCom();
  auto volume = endpoint.ActivateEndpointVolume();
  if (!volume) return MicMuteResult::NoVolumeInterface;
  return StatusResult(volume.Object->SetMute(mute != 0));
}

}  // namespace tonvex
