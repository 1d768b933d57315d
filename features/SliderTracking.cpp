/*
 * Turns raw mouse messages into slider and speaker moves. A press finds the control under the
 * cursor and looks up its role by name; sliders and speakers start a drag, while a press on a
 * track moves its slider at once. Each mouse move then works out a new place from the values saved
 * at the press, limits it where the control has a travel, and hands it to the equalizer, the 3D or
 * microphone callbacks, or the speaker layout. The release ends the drag.
 */
#include "features/SliderTracking.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "features/ControlLookup.h"
#include "features/DeviceWarning.h"
#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Image.h"
#include "ui/ControlTag.h"

namespace tonvex::features {

namespace {

enum class PressRole { EqSlider, EqTrack, Slider3D, MicSlider, MicTrack, Speaker };

struct NamedRole {
  std::u16string_view Name;
  PressRole Role;
};

// The names must match the form's component names exactly; a control missing here is ignored by
// BeginPress.
constexpr std::array<NamedRole, 24> kRoles = {{
    {u"EQ60HzSliderImage", PressRole::EqSlider},
    {u"EQ300HzSliderImage", PressRole::EqSlider},
    {u"EQ1200HzSliderImage", PressRole::EqSlider},
    {u"EQ3600HzSliderImage", PressRole::EqSlider},
    {u"EQ12000HzSliderImage", PressRole::EqSlider},
    {u"EQ60HzBarImage", PressRole::EqTrack},
    {u"EQ300HzBarImage", PressRole::EqTrack},
    {u"EQ1200HzBarImage", PressRole::EqTrack},
    {u"EQ3600HzBarImage", PressRole::EqTrack},
    {u"EQ12000HzBarImage", PressRole::EqTrack},
    {u"D3LBetaSliderImage", PressRole::Slider3D},
    {u"D3LAlphaSliderImage", PressRole::Slider3D},
    {u"D3RAlphaSliderImage", PressRole::Slider3D},
    {u"D3RBetaSliderImage", PressRole::Slider3D},
    {u"MicSliderImage", PressRole::MicSlider},
    {u"MicBarImage", PressRole::MicTrack},
    {u"VirtualCImage", PressRole::Speaker},
    {u"VirtualSUBImage", PressRole::Speaker},
    {u"VirtualLSImage", PressRole::Speaker},
    {u"VirtualRSImage", PressRole::Speaker},
    {u"VirtualLImage", PressRole::Speaker},
    {u"VirtualRImage", PressRole::Speaker},
    {u"VirtualLBImage", PressRole::Speaker},
    {u"VirtualRBImage", PressRole::Speaker},
}};

const NamedRole* RoleOf(const gui::TControl& control) {
  for (const NamedRole& entry : kRoles) {
    if (entry.Name == control.Name) return &entry;
  }
  return nullptr;
}

// Pins a value beyond 32 bits to the nearest limit, where a plain cast would make it jump to the
// other end.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// With top 100 and length 200, 350 becomes 300 and 40 becomes 100. The top is checked last, so it
// wins if a skin gives a negative length.
int32_t LimitToTravel(int64_t proposed, int32_t top, int32_t length) {
  const int64_t lowest = int64_t{top} + length;
  if (proposed > lowest) proposed = lowest;
  if (proposed < top) proposed = top;
  return Saturate(proposed);
}

CSliderTracking::CSliderTracking(PanelContext& context, CEqualizer& equalizer, CVirtual71& virtual71,
                                 PanelActions& actions)
    : context_(context), equalizer_(equalizer), virtual71_(virtual71), actions_(actions) {}

void CSliderTracking::ClearDragState() {
  Dragging = false;
  PressCursor = {};
  DragControl = nullptr;
  DragStartLeft = 0;
  DragStartTop = 0;
  DragMode = DragModeKind::None;
}

void CSliderTracking::TrackMouse(const gui::TMessage& message) {
  switch (message.Msg) {
    case gui::Msg::WM_MOUSEMOVE:
      DragMove();
      return;
    case gui::Msg::WM_LBUTTONDOWN:
      BeginPress();
      return;
    case gui::Msg::WM_LBUTTONUP:
      EndDrag();
      return;
    default:
      return;
  }
}

// Callers return straight after this, before Dragging is set, so a refused press starts no drag.
void CSliderTracking::Refuse(bool processMessages) {
  ShowDeviceWarning(context_);
  if (processMessages) context_.Application.ProcessMessages();
}

// DragControl is set before the role is known and may stay set after a press that starts no drag.
// Dragging is therefore the flag that counts, and it is set at the end, once the mode is settled.
void CSliderTracking::BeginPress() {
  PressCursor = context_.Application.GetBackend().CursorPos();
  const gui::TPoint pt = context_.Form.ScreenToClient(PressCursor);
  DragControl = context_.Form.FindControlAtPoint(pt);
  if (DragControl == nullptr) return;
  const NamedRole* named = RoleOf(*DragControl);
  if (named == nullptr) return;
  const bool active = context_.Settings.DeviceActive != 0;
  DragModeKind mode = DragModeKind::None;
  switch (named->Role) {
    case PressRole::EqSlider:
      if (!active) return Refuse(true);
      mode = DragModeKind::EqualizerBand;
      break;
    case PressRole::EqTrack:
      if (!active) return Refuse(true);
      // A track's Tag lies a fixed offset above its slider's, so the subtraction names the slider
      // to move.
      return JumpEqSlider(DragControl->Tag - ui::kTrackTagOffset, pt.Y);
    case PressRole::Slider3D:
      if (!active) return Refuse(false);
      mode = DragModeKind::Slider3D;
      break;
    case PressRole::MicSlider:
      if (!active) return Refuse(false);
      mode = DragModeKind::Microphone;
      break;
    case PressRole::MicTrack:
      if (!active) return Refuse(false);
      return JumpMicSlider(pt.Y);
    case PressRole::Speaker:
      if (!active) return Refuse(false);
      mode = DragModeKind::Speaker;
      break;
  }
  Dragging = true;
  DragStartLeft = DragControl->Left();
  DragStartTop = DragControl->Top();
  DragMode = mode;
}

void CSliderTracking::DragMove() {
  if (!Dragging || DragControl == nullptr) return;
  const gui::TPoint cursor = context_.Application.GetBackend().CursorPos();
  // Measured from the press and not from the last move, so a cursor that overshoots the travel and
  // returns finds the slider under it again. A start top of 120, a press at Y 300 and a cursor at
  // 330 give 150.
  const int64_t left = int64_t{DragStartLeft} + (int64_t{cursor.X} - PressCursor.X);
  const int64_t top = int64_t{DragStartTop} + (int64_t{cursor.Y} - PressCursor.Y);
  const settings::SoundSettings& s = context_.Settings;
  switch (DragMode) {
    case DragModeKind::EqualizerBand:
      MoveEqSlider(*DragControl, LimitToTravel(top, s.EqSliderTop, s.EqSliderLength));
      return;
    case DragModeKind::Slider3D: {
      const int32_t y = Saturate(std::max<int64_t>(std::min<int64_t>(top, k3DSliderLowest), k3DSliderTopmost));
      DragControl->SetTop(y);
      // The partner slider must have moved before the two sides are committed, and the values are
      // shown last. A callback that is not set is skipped.
      if (actions_.Link3DSliders) actions_.Link3DSliders(*DragControl, y);
      if (actions_.Commit3DLeft) actions_.Commit3DLeft(s.DeviceSync);
      if (actions_.Commit3DRight) actions_.Commit3DRight(s.DeviceSync);
      if (actions_.Show3DValues) actions_.Show3DValues();
      return;
    }
    case DragModeKind::Microphone:
      MoveMicSlider(*DragControl, LimitToTravel(top, s.MicSliderTop, s.MicSliderLength));
      return;
    case DragModeKind::Speaker:
      // MoveSpeaker needs an image; a control of another type is left where it is.
      if (auto* speaker = dynamic_cast<gui::TImage*>(DragControl)) {
        virtual71_.MoveSpeaker(*speaker, Saturate(left), Saturate(top));
      }
      return;
    case DragModeKind::None:
      return;
  }
}

// The start values and the mode stay behind, but DragMove tests Dragging first and the next drag
// overwrites them.
void CSliderTracking::EndDrag() {
  Dragging = false;
  DragControl = nullptr;
}

// The order matters: the band is taken from the slider's new top, the working record is then
// packed into the preset, and ShowPreset unpacks that same slot. Showing before storing would
// overwrite the new band with the old one.
void CSliderTracking::MoveEqSlider(gui::TControl& slider, int32_t top) {
  const settings::SoundSettings& s = context_.Settings;
  slider.SetTop(top);
  equalizer_.SetBandFromSlider(slider.Tag);
  const int32_t slot = s.EqPreset - 1;
  const int32_t band = slider.Tag - ui::TagValue(ui::ControlTag::Eq60HzSlider);
  // Outside presets 1 to 4 or the five bands there is no place to store to, so the move ends after
  // the band was set.
  if (slot < 0 || slot >= kEqPresetCount || band < 0 || band >= kEqBandCount) return;
  // Stored relative to the top of travel: a slider at 150 with EqSliderTop 100 is kept as 50.
  equalizer_.SliderPositions[slot][band] = Saturate(int64_t{top} - s.EqSliderTop);
  equalizer_.StorePreset(slot);
  equalizer_.ShowPreset(slot);
}

void CSliderTracking::JumpEqSlider(int32_t sliderTag, int32_t pressY) {
  gui::TImage* slider = FindImageByTag(context_.Form, sliderTag);
  if (slider == nullptr) return;
  const settings::SoundSettings& s = context_.Settings;
  // Half the height is taken off so that the slider is centred on the press: a press at 200 on a
  // slider 20 high proposes 190.
  MoveEqSlider(*slider, LimitToTravel(int64_t{pressY} - slider->Height() / 2, s.EqSliderTop, s.EqSliderLength));
}

void CSliderTracking::MoveMicSlider(gui::TControl& slider, int32_t top) {
  const settings::SoundSettings& s = context_.Settings;
  slider.SetTop(top);
  // A skin without travel gives the slider no volume to stand for.
  if (s.MicSliderLength == 0) return;
  const int64_t percent = (int64_t{s.MicSliderTop} + s.MicSliderLength - top) * 100 / s.MicSliderLength;
  if (actions_.ApplyMicVolume) actions_.ApplyMicVolume(Saturate(percent));
  // Reading back after the write puts the slider and label at the volume the system reports, which
  // may differ from the place dragged to.
  if (actions_.ReadMicVolume) actions_.ReadMicVolume();
}

// Goes through MoveMicSlider like a drag, so a press on the track also writes the volume and reads
// it back.
void CSliderTracking::JumpMicSlider(int32_t pressY) {
  gui::TImage* slider = context_.Controls.MicSliderImage;
  if (slider == nullptr) return;
  const settings::SoundSettings& s = context_.Settings;
  MoveMicSlider(*slider, LimitToTravel(int64_t{pressY} - slider->Height() / 2, s.MicSliderTop, s.MicSliderLength));
}

}  // namespace tonvex::features
