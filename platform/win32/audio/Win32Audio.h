#pragma once
// The audio port over the real Windows audio API: Core Audio (mmdevapi),
// DirectSound's capture enumeration and private property set, and the winmm
// mixer and wave-in functions. The Windows types stay inside the sources.

#include "platform/Audio.h"

namespace tonvex::win32 {

class Win32Audio final : public Audio {
 public:
  std::unique_ptr<tonvex::ComApartment> InitializeCom() override;
  int32_t EnumerateCaptureDevices(std::vector<CaptureDeviceInfo>& out) override;
  ComResult<AudioDeviceEnumerator> CreateDeviceEnumerator() override;
  uint32_t MixerDeviceCount() override;
  std::unique_ptr<MixerDevice> OpenMixer(uint32_t index, uint32_t& result) override;
  std::unique_ptr<WaveInStream> OpenWaveIn(const WaveFormat& format, WindowHandle window, uint32_t& result) override;
};

}  // namespace tonvex::win32
