#pragma once
// The operations of the pages that come with their own controllers (3D sound,
// room effects, microphone, virtual 7.1, profiles, the about window, the level
// meter). The press dispatch calls them at their place in its steps; each
// controller sets its entries when it is built. An entry not set is skipped:
// the press still does what is its own (the device guard, the pictures and
// colours, the switch's setting).

#include <cstdint>
#include <functional>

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
};

}  // namespace tonvex::features
