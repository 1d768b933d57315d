#pragma once
// The Effect page: five room effects (nothing, theater, bathroom, living
// room, stone gallery), one selected at a time. The driver extension computes
// the effect; the panel tells it the effect's number and shows the selected
// button with a picture of the room.

#include <cstdint>

#include "device/DriverChannel.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"

namespace tonvex::features {

inline constexpr int32_t kEffectCount = 5;

class CRoomEffects {
 public:
  CRoomEffects(PanelContext& context, DriverChannel& driver);

  // An effect button (n = 1 to 5): CurrentEffect, the pictures, the driver.
  void SelectEffect(int32_t n);
  // The five buttons with effect n selected and its room picture; no effect
  // outside 1 to 5 is drawn selected, and the room picture then stays.
  void ShowEffect(int32_t n);
  // Effect n to the driver extension as n - 1 (0 is none). A number outside
  // 1 to 5 goes as it is, less one.
  void SendEffect(int32_t n);

  void FillPanelActions(PanelActions& actions);

 private:
  PanelContext& context_;
  DriverChannel& driver_;
};

}  // namespace tonvex::features
