#pragma once
// The settings of the main window that decide which record of a two-state
// (or multi-state) control is current.

#include <cstdint>
#include <functional>

namespace tonvex::ui {

enum class Setting {
  None,
  LedOn,
  EqEnabled,
  Sound3DEnabled,
  FbmEnabled,
  EqPreset,
  CurrentEffect,
  MicBoost,
  MicMute,
  Virtual71Enabled,
  RotateClockwise,
  RotateCounterclockwise,
  EnlargeLayout,
  NarrowLayout,
  CurrentPage,
  DeviceActive,
};

// The current value of a setting (the main window answers from its fields).
using SettingReader = std::function<int32_t(Setting)>;

}  // namespace tonvex::ui
