#pragma once
// The EQ page: five bands set by slider pictures, four user presets S1 to S4
// (all flat at start), the equalizer switch "EQ-EN" and RESET. The panel only
// writes the chip's equalizer; it never reads it back.
//
// The equalizer owns the working record of the selected preset, the
// parameter image whose slots hold the four presets, and the sliders'
// positions per preset; the profiles read and write them.

#include <array>
#include <cstdint>

#include "device/SoundParams.h"
#include "features/PanelContext.h"

namespace tonvex::features {

inline constexpr int32_t kEqBandCount = 5;
inline constexpr int32_t kEqPresetCount = 4;

// Pixel offsets of each band's slider below EqSliderTop, per preset (row n - 1 for Sn).
using EqSliderPositions = std::array<std::array<int32_t, kEqBandCount>, kEqPresetCount>;

class CEqualizer {
 public:
  explicit CEqualizer(PanelContext& context);

  // Start-up: the parameter image with every preset flat, EQ off, the
  // sliders of every preset placed; nothing goes to the device.
  void InitEqualizer();
  // The S1 to S4 buttons (n = 1 to 4): the buttons, the preset's bands to
  // the device, the sliders, the equalizer and 3D switches to the device.
  void SelectPreset(int32_t n);
  // Draws the preset buttons with Sn selected and names Sn beside the
  // current-settings text.
  void ShowPresetButtons(int32_t n);
  // EQ-EN pressed (the device guard has passed).
  void ToggleEqEnable();
  // RESET: the selected preset flat, on the sliders and the device; the
  // other presets, EqEnabled and EqPreset stay.
  void ResetEqualizer();
  // A band slider (Tag 29 to 33) has moved: its band takes the value of the
  // slider's place and goes to the device.
  void SetBandFromSlider(int32_t tag);
  // Packs the working record into the slot of preset slot + 1 (slot 0 to 3).
  void StorePreset(int32_t slot);
  // Unpacks preset n into the working record and writes it to the device.
  void LoadPreset(int32_t n);
  // Unpacks preset slot + 1, places the five sliders and their value labels,
  // redraws EQ-EN.
  void ShowPreset(int32_t slot);
  // The equalizer switch (bit 7 of 0x129 is set while the equalizer is off).
  void WriteEqBypass(int32_t on);
  // The 3D flag of the equalizer block (bit 4 of 0x129).
  void WriteEq3DFlag(int32_t on);
  // The sound engine's bit of 0x100: on also writes the equalizer block.
  void ApplyEqEngine(int32_t on);

  // The record of the preset last unpacked (after every user operation, the
  // selected one), the image holding the four presets, the sliders' places.
  tonvex::EqParams EqParams;
  tonvex::ParamImage ParamImage{};
  EqSliderPositions SliderPositions{};

 private:
  gui::TImage* Slider(int32_t band) const;
  gui::TLabel* ValueLabel(int32_t band) const;
  // Sets or clears a switch bit of 0x129 as the chip holds it.
  void WriteEqSwitchBit(uint8_t bit, bool set);

  PanelContext& context_;
};

}  // namespace tonvex::features
