#pragma once
// The sound settings of the panel's main window: every switch, selection and
// page that its controls change, the device presence that gates them, and the
// slider geometry the skin gives. All are plain 32-bit integers; switches
// hold 0 (off) or 1 (on).
//
// A value-initialised record holds what the window's constructor gives
// before the features start: the feature start-ups then set FbmEnabled and
// CurrentEffect to 1, the profile load and the skin the rest.

#include <cstdint>

namespace tonvex::settings {

struct SoundSettings {
  // Device presence: a supported device and its driver extension are there;
  // most equalizer and 3D register writes reach the device only with DeviceSync.
  int32_t DeviceActive = 0;
  int32_t DeviceSync = 0;

  int32_t EqEnabled = 0;       // "EQ-EN"
  int32_t Sound3DEnabled = 0;  // "3D-EN"
  int32_t FbmEnabled = 0;      // the 3D engine's "FBM"
  // How the left and right alpha (beta) sliders move together: -1, 0, 1, 2.
  int32_t AlphaLinkMode = -1;
  int32_t BetaLinkMode = -1;
  int32_t EqPreset = 1;       // S1 to S4
  int32_t CurrentEffect = 0;  // room effect 1 to 5
  int32_t MicBoost = 0;
  int32_t MicMute = 0;
  int32_t MicVolume = 0;  // last volume read back, in percent
  int32_t Virtual71Enabled = 0;  // "7ch1-EN"
  // The latched speaker-layout motions; at most one is 1.
  int32_t RotateClockwise = 0;
  int32_t RotateCounterclockwise = 0;
  int32_t NarrowLayout = 0;
  int32_t EnlargeLayout = 0;
  int32_t LedOn = 1;
  // 1 while a profile is written: preset reloads then leave the device alone.
  int32_t SavingProfile = 0;
  int32_t CurrentPage = 1;  // 1 EQ, 2 Effect, 3 Mic, 4 Virtual 7.1, 5 3D
  // Non-zero selects the older window layout ([Version] OldVersion).
  int32_t OldVersion = 0;

  // Slider geometry from the skin's description; 0 until a skin is loaded.
  int32_t EqSliderTop = 0;
  int32_t EqSliderLength = 0;
  int32_t Slider3DLength = 0;  // the 3D sliders' travel (their top is fixed)
  int32_t MicSliderTop = 0;
  int32_t MicSliderLength = 0;
  int32_t MicMeterLength = 0;  // full width of the level meter
  int32_t VirtualCenterX = 0;
  int32_t VirtualCenterY = 0;
  int32_t VirtualRadius = 0;
  // The radius before the latest skin load: a new skin rescales the speaker
  // layout by VirtualRadius / PreviousVirtualRadius.
  int32_t PreviousVirtualRadius = 0;
};

}  // namespace tonvex::settings
