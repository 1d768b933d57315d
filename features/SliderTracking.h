#pragma once
// The sliders of the EQ, 3D and Mic pages and the speakers of the Virtual
// 7.1 page have no mouse handlers of their own: the application-wide message
// hook sees every left-button press, mouse move and release first, knows
// these controls by name, and drags them. A press on a track jumps its
// slider there. What a position means is the pages' business; the drag
// state and the limits of travel are kept here.

#include <cstdint>

#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "features/Virtual71.h"
#include "gui/Messages.h"
#include "gui/Types.h"

namespace tonvex::features {

// What a drag moves; the last one stays after the drag ends.
enum class DragModeKind : int32_t { None = 0, EqualizerBand = 1, Microphone = 2, Speaker = 3, Slider3D = 4 };

// The travel of the 3D sliders, as Top values.
inline constexpr int32_t k3DSliderTopmost = 105;
inline constexpr int32_t k3DSliderLowest = 225;

class CSliderTracking {
 public:
  CSliderTracking(PanelContext& context, CEqualizer& equalizer, CVirtual71& virtual71, PanelActions& actions);

  // The hook: presses, moves and releases of the left button; every other
  // message is left alone, and none is marked handled.
  void TrackMouse(const gui::TMessage& message);
  void BeginPress();
  void DragMove();
  void EndDrag();
  // The start-up's cleared state.
  void ClearDragState();

  // --- The drag state ------------------------------------------------------------
  bool Dragging = false;
  gui::TPoint PressCursor;  // screen coordinates
  gui::TControl* DragControl = nullptr;
  int32_t DragStartLeft = 0;
  int32_t DragStartTop = 0;
  DragModeKind DragMode = DragModeKind::None;

 private:
  // A press without a device: the warning (and, for the equalizer, the
  // pending messages at once).
  void Refuse(bool processMessages);
  void JumpEqSlider(int32_t sliderTag, int32_t pressY);
  void JumpMicSlider(int32_t pressY);
  // An equalizer slider at `top` (within its travel): its band, the preset's
  // slider place, the preset stored and shown again.
  void MoveEqSlider(gui::TControl& slider, int32_t top);
  // The microphone slider at `top`: the volume from it, read back.
  void MoveMicSlider(gui::TControl& slider, int32_t top);

  PanelContext& context_;
  CEqualizer& equalizer_;
  CVirtual71& virtual71_;
  PanelActions& actions_;
};

// A proposed Top within a travel: at most `top` + `length`, then at least `top`.
int32_t LimitToTravel(int64_t proposed, int32_t top, int32_t length);

}  // namespace tonvex::features
