#pragma once
// The Mic page: the microphone's capture volume ("Mic Gain" slider and its
// value label), mute and boost, read from and written to Windows audio rather
// than the chip, and the level meter that runs while the page is shown.
//
// Two roads lead to the three values: from Windows Vista on (OsGeneration 6)
// the capture endpoint, found for each operation and dropped when it ends;
// before that the legacy mixer. A failed lookup, read or write leaves the
// settings and the pictures as they were.
//
// The main window owns the capture state (CaptureEndpoint and the meter with
// its WaveInHandle) and hands it to the page, which works on it.

#include <cstdint>
#include <memory>
#include <optional>

#include "device/audio/LevelMeter.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "platform/Audio.h"

namespace tonvex::features {

// The OsGeneration whose microphone is reached through its capture endpoint.
inline constexpr uint8_t kEndpointRoadGeneration = 6;
// How long the listen-to-device switch waits after the audio service's restart.
inline constexpr uint32_t kListenToDeviceSettleMs = 300;

// The main window's capture state.
struct CaptureState {
  // The device's capture endpoint, held for one operation only.
  std::unique_ptr<AudioDevice>& CaptureEndpoint;
  // The level meter's stream (its WaveInHandle) and last level.
  tonvex::LevelMeter& LevelMeter;
  // Set by the start-up before the page is first used.
  const uint8_t& OsGeneration;
};

// The slider's place as a volume: its top of travel is 100 %, its bottom 0 %
// (truncating); nullopt for a skin that gives the slider no travel.
std::optional<int32_t> MicSliderPercent(const settings::SoundSettings& settings, int32_t sliderTop);

class CMicrophone {
 public:
  CMicrophone(PanelContext& context, CaptureState state);

  // Start-up: boost and mute off, the meter empty.
  void ClearMicState();
  // The volume, then boost and mute, from the system.
  void ReadMicState();
  // The volume as a percentage onto MicVolume, the value label and the slider.
  void ReadMicVolume();
  // Boost, then mute, onto their settings and switches; a failed read ends it.
  void ReadMicSwitches();
  // Writes the volume (0 to 100 %) after a slider move.
  void ApplyMicVolume(int32_t percent);
  // The switch presses, after the press has flipped the setting and its
  // picture: the new setting is written. A boost that could not be written
  // is flipped back, setting and picture, since the system kept its own.
  void ApplyMicMute(int32_t mute);
  void ApplyMicBoost(int32_t boost);

  // The capture endpoint looked for and, when found or on the mixer road, the
  // microphone state read with the meter open around it; the endpoint is
  // dropped afterwards (start-up and device arrival).
  void RefreshMicState();
  // The device went away: the endpoint dropped, and the meter's stream let go
  // without closing it, so its buffers are not queued again and the meter
  // keeps its last width until it is opened anew.
  void DetachMicOnRemoval();

  // The level meter of the page, its notices to the main window.
  bool LevelMeterOpen() const;
  void OpenLevelMeter();
  void CloseLevelMeter();
  // MM_WIM_DATA: the returned buffer measured onto MicProgressImage's width
  // (MicMeterLength wide at full scale) and queued again.
  void OnWaveInData(uintptr_t wParam, intptr_t lParam);

  // The hidden "Listen to this device" box: the playback of the device's
  // microphone switched as the box is ticked, then the audio service restarted.
  void ListenToDeviceCheckBoxClick(bool checked);

  // Fills the page's entries of the seams between the pages.
  void FillPanelActions(PanelActions& actions);

 private:
  bool EndpointRoad() const;
  // Runs `operation` on the capture endpoint, found first when none is held;
  // nothing when none is found. The endpoint is dropped afterwards.
  template <class Operation>
  void WithEndpoint(Operation operation);
  // The three values on either road; false when they could not be read or written.
  bool ReadVolumePercent(int32_t& percent);
  bool ReadBoost(int32_t& boost, bool& noControl);
  bool ReadMute(int32_t& mute);
  bool WriteBoost(int32_t boost);
  void WriteMute(int32_t mute);
  // The meter's picture at a width, when the meter is narrower than its first step it stays.
  void ShowMeterWidth(std::optional<int32_t> width);

  PanelContext& context_;
  CaptureState state_;
};

}  // namespace tonvex::features
