#pragma once
// The 3D page: the device's 3D engine, switched by "3D-EN" on the EQ page and
// tuned by "FBM", the left and right alpha and beta sliders (0 to 15), the two
// link buttons that tie a left slider to its right partner, and RESET. The
// page is hidden in the window's design; only a skin that gives its pictures
// shows its controls, and its tab stays disabled.
//
// The 3D record lives here; its bytes in the parameter image, and the 3D flag
// of the equalizer block, are the equalizer's, reached through it.

#include <cstdint>

#include "device/SoundParams.h"
#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "gui/Control.h"
#include "ui/ControlTag.h"

namespace tonvex::features {

enum class Sound3DChannel { Left, Right };

class CSound3D {
 public:
  CSound3D(PanelContext& context, CEqualizer& equalizer);

  // Start-up: 3D off, FBM on (and so shown), the record from the parameter
  // image (the defaults at this point). The sliders stay where the skin put them.
  void Init3D();
  // 3D-EN pressed (the device guard has passed): the switch, the sound
  // engine's bit while the equalizer is off, the 3D engine, the equalizer
  // block's 3D flag.
  void Toggle3DEnable();
  // The 3D engine on (the enable bit, then the whole record, whatever
  // DeviceSync is) or off (0x18A keeps its bit 2 alone, only while the
  // device is present).
  void Apply3DEngine(int32_t on);
  // FBM into the record, the image and bit 0 of 0x18A (whatever DeviceSync is).
  void SetFbm(int32_t fbm);
  // The next link mode of the alpha (Tag 14) or beta (Tag 15) pair, and its
  // picture from the skin's "3D" sub-folder. Nothing goes to the device.
  void CycleLinkMode(ui::ControlTag link);
  // RESET: the default record, FBM on, the sliders, the FBM switch and the
  // values shown, the record to the device with DeviceSync. 3D-EN and the
  // link modes stay.
  void Reset3D();
  // The four sliders where the record says.
  void Place3DSliders();
  // A 3D slider dragged to `top`: its partner follows as the pair's link mode
  // says. Any other control moves nothing.
  void Link3DSliders(gui::TControl& slider, int32_t top);
  // One channel's values from its two sliders into the record, and with
  // `sync` 1 to the device. A slider off its travel (a value outside 0 to 15)
  // leaves the channel's values as they were and is refused by the device.
  void Commit3DLeft(int32_t sync);
  void Commit3DRight(int32_t sync);
  // The four value labels: each its slider's value in decimal.
  void Show3DValues();

  // The entries of the dispatch and of the other pages that this page serves.
  void FillPanelActions(PanelActions& actions);

  tonvex::Sound3DParams Sound3DParams;

 private:
  void Commit(Sound3DChannel channel, int32_t sync);
  // Bit 0 of 0x18A as the record's fbm says, the rest as the chip holds it.
  bool WriteFbmBit(HidDevice& device) const;

  PanelContext& context_;
  CEqualizer& equalizer_;
};

}  // namespace tonvex::features
