#pragma once
// The operations of the pages that come with their own controllers (3D sound,
// room effects, microphone, virtual 7.1, profiles, the about window, the level
// meter). The press dispatch calls them at their place in its steps; each
// controller sets its entries when it is built. An entry not set is skipped:
// the press still does what is its own (the device guard, the pictures and
// colours, the switch's setting).

#include <cstdint>
#include <functional>

#include "device/SoundParams.h"
#include "gui/Control.h"
#include "ui/ControlTag.h"

namespace tonvex::features {

struct PanelActions {
  // 3D sound.
  std::function<void()> Toggle3DEnable;                   // Tag 8
  std::function<void(int32_t fbm)> SetFbm;                // Tag 13, after its switch
  std::function<void(ui::ControlTag link)> CycleLinkMode;  // Tags 14 (alpha), 15 (beta)
  std::function<void()> Reset3D;                          // click on Tag 6
  std::function<void(int32_t on)> Apply3DEngine;          // opening the 3D page
  // Room effects: effect 1 to 5 (Tags 16 to 20).
  std::function<void(int32_t effect)> SelectEffect;
  // Microphone, after their switches (Tags 21, 22).
  std::function<void(int32_t boost)> ApplyMicBoost;
  std::function<void(int32_t mute)> ApplyMicMute;
  // Virtual 7.1.
  std::function<void()> ToggleVirtual71;                          // Tag 47
  std::function<void(ui::ControlTag motion)> ToggleLayoutMotion;  // Tags 49, 50, 52, 53
  std::function<void()> ResetSpeakerLayout;                       // click on Tag 48
  // Profiles, on the release of Save (Tag 2) and Load (Tag 3).
  std::function<void()> SaveProfileDialog;
  std::function<void()> LoadProfileDialog;
  // The about window, on the release of About (Tag 4) with a device active.
  std::function<void()> ShowAboutWindow;
  // The level meter of the Mic page.
  std::function<bool()> LevelMeterOpen;
  std::function<void()> OpenLevelMeter;
  std::function<void()> CloseLevelMeter;

  // --- What one page asks of another ------------------------------------------
  // The slider tracking's drag of a 3D slider: the partner follows the new
  // top, both sides are committed (with DeviceSync) and the values shown.
  std::function<void(gui::TControl& slider, int32_t top)> Link3DSliders;
  std::function<void(int32_t sync)> Commit3DLeft;
  std::function<void(int32_t sync)> Commit3DRight;
  std::function<void()> Show3DValues;
  // The 3D record a profile stores.
  std::function<Sound3DParams()> Current3DParams;
  // One room effect shown on the Effect page, and sent to the driver extension.
  std::function<void(int32_t effect)> ShowEffect;
  std::function<void(int32_t effect)> SendEffect;
  // The microphone volume from its slider, in percent, and its read-back onto
  // the slider and the value label.
  std::function<void(int32_t percent)> ApplyMicVolume;
  std::function<void()> ReadMicVolume;
  // The capture endpoint found, and with it (or on the mixer road) the meter
  // opened, the microphone state read and the meter closed; the endpoint is
  // dropped afterwards (start-up and device arrival).
  std::function<void()> RefreshMicState;
  // The device went away: the endpoint dropped and the meter's stream let go
  // without closing it.
  std::function<void()> DetachMicOnRemoval;
  // Virtual 7.1: the payload computed from the speaker pictures and sent with
  // the enable switch (profile load); one animation step of the 20 ms timer;
  // every speaker placed again at its distance times a factor (a new skin).
  std::function<void()> SendSpeakerLayout;
  std::function<void()> AnimateSpeakers;
  std::function<void(double factor)> RescaleSpeakerLayout;
};

}  // namespace tonvex::features
