#pragma once
// The Virtual 7.1 page: eight speaker pictures on a circle whose places are
// the stored state. Every change turns the places into a gain and an angle
// per speaker and sends them, with the "7ch1-EN" switch, to the driver
// extension. The latched motions (CW, CCW, Narrow, Enlarge) move the layout
// one step per timer tick while a device is active.

#include <cstdint>

#include "device/DriverChannel.h"
#include "features/PanelContext.h"
#include "features/SpeakerLayout.h"
#include "ui/ControlTag.h"

namespace tonvex::features {

// Narrow stops once a speaker is nearer than this, Enlarge once one is this far.
inline constexpr double kNarrowestDistance = 10.0;
inline constexpr double kWidestDistance = 111.0;

class CVirtual71 {
 public:
  CVirtual71(PanelContext& context, DriverChannel& driver);

  // The angle, distance and gain of every speaker from its picture's place:
  // into `polar` (SpeakerPolar for the drag, the reset, the profile load and
  // the start-up; a scratch table for the switch and the animation) and
  // `payload`.
  void ComputeSpeakerPayload(SpeakerPolarTable& polar, SpeakerPayload& payload);
  // The layout request with Virtual71Enabled; a failure is not reported.
  void SendSpeakerLayout(const SpeakerPayload& payload);
  // The pictures at their default places, SpeakerPolar and the payload from
  // them, sent. The switch and the motions stay.
  void ResetSpeakerLayout();
  // "7ch1-EN" pressed.
  void ToggleVirtual71();
  // CW (49), CCW (50), Narrow (52) or Enlarge (53) pressed: at most one
  // stays on. Nothing is sent; the timer moves the layout.
  void ToggleLayoutMotion(ui::ControlTag motion);
  // One timer tick of the latched motion.
  void AnimateSpeakers();
  // Speaker i's picture where SpeakerPolar puts it; then its angle steps by
  // `step` degrees (+1, -1 or 0).
  void PlaceSpeaker(int32_t speaker, int32_t step);
  // A dragged speaker's proposed place: refused outside the circle, taken
  // along each axis that stays inside the panel picture, then sent.
  void MoveSpeaker(gui::TImage& image, int32_t left, int32_t top);
  // Start-up: SpeakerPolar and StartPayload from the places the skin gave.
  void InitSpeakerLayout();
  // A profile has set the places: SpeakerPolar from them, sent.
  void SendCurrentLayout();
  // A new skin: every speaker at its distance times `factor`, around the new
  // centre. A factor that is not a finite number of zero or more (a previous
  // skin without radius) leaves the layout as it is.
  void RescaleSpeakerLayout(double factor);

  // The speaker picture of a payload index (nullptr past the eight).
  gui::TImage* SpeakerImage(int32_t speaker) const;
  // The payload index of a speaker picture, -1 for any other control.
  int32_t SpeakerIndex(const gui::TControl& control) const;

  SpeakerPolarTable SpeakerPolar{};
  // The payload of the start-up, sent with the switch off.
  SpeakerPayload StartPayload{};

 private:
  // Payload from the pictures into a scratch table, then sent.
  void SendFromScratch();
  void SwitchOff(ui::ControlTag tag, int32_t& field);

  PanelContext& context_;
  DriverChannel& driver_;
};

}  // namespace tonvex::features
