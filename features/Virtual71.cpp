/*
 * Converts the pixel places of eight speaker pictures into driver payloads, and moves those
 * pictures for a reset, a drag, a timer tick or a new scale. The layout is held twice, as picture
 * places and as SpeakerPolar. A reset or a drag sets the pictures first and derives SpeakerPolar
 * from them; the motions and the rescale change SpeakerPolar and place the pictures from it. The
 * payload is computed from the pictures, so they must be in place before anything is sent.
 */
#include "features/Virtual71.h"

#include <cmath>
#include <cstdlib>

#include "features/ToggleSwitch.h"
#include "gui/Image.h"
#include "ui/MainFormTable.h"

namespace tonvex::features {

namespace {

using C = ui::MainFormControls;
using T = ui::ControlTag;

// In payload order.
constexpr ui::ImageMember kSpeakerImages[kSpeakerCount] = {
    &C::VirtualLImage,  &C::VirtualRImage,  &C::VirtualCImage,  &C::VirtualSUBImage,
    &C::VirtualLSImage, &C::VirtualRSImage, &C::VirtualLBImage, &C::VirtualRBImage,
};

// The older window layout put one speaker a pixel off its place.
constexpr gui::TPoint kOldVersionMisplaced{664, 355};
constexpr gui::TPoint kOldVersionPlace{665, 356};

// A value the driver could not take goes as 0.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// (x - cx)² + (y - cy)² > radius², without overflow for any 32-bit values.
bool OutsideCircle(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t radius) {
  const auto square = [](int64_t v) {
    const uint64_t a = static_cast<uint64_t>(v < 0 ? -v : v);
    return a * a;  // below 2^64: |v| < 2^32
  };
  // With radius 5 and offsets 3 and 4, limit is 25 and across 9, and 16 > 16 is false, so a point
  // on the circle counts as inside. Testing across first keeps limit - across from wrapping below
  // zero.
  const uint64_t limit = square(radius);
  const uint64_t across = square(int64_t{x} - cx);
  if (across > limit) return true;
  return square(int64_t{y} - cy) > limit - across;
}

}  // namespace

CVirtual71::CVirtual71(PanelContext& context, DriverChannel& driver) : context_(context), driver_(driver) {}

gui::TImage* CVirtual71::SpeakerImage(int32_t speaker) const {
  if (speaker < 0 || speaker >= kSpeakerCount) return nullptr;
  return context_.Controls.*kSpeakerImages[speaker];
}

int32_t CVirtual71::SpeakerIndex(const gui::TControl& control) const {
  for (int32_t i = 0; i < kSpeakerCount; ++i) {
    if (SpeakerImage(i) == &control) return i;
  }
  return -1;
}

void CVirtual71::ComputeSpeakerPayload(SpeakerPolarTable& polar, SpeakerPayload& payload) {
  const settings::SoundSettings& settings = context_.Settings;
  const int32_t cx = settings.VirtualCenterX;
  const int32_t cy = settings.VirtualCenterY;
  std::array<float, kSpeakerCount> gains{};
  std::array<float, kSpeakerCount> angles{};
  for (int32_t i = 0; i < kSpeakerCount; ++i) {
    gui::TImage* image = SpeakerImage(i);
    // A missing picture leaves its polar entry as it was and goes to the driver with gain 0 and
    // angle 0.
    if (image == nullptr) continue;
    // A speaker exactly on the centre has no direction, so it skips the polar conversion and is
    // sent with gain 0 and angle 0.
    if (image->Left() == cx && image->Top() == cy) {
      polar[i] = {};
      continue;
    }
    // Moves the picture itself before it is measured, so the polar entry and the payload already
    // describe the corrected place.
    if (settings.OldVersion != 0 && image->Left() == kOldVersionMisplaced.X && image->Top() == kOldVersionMisplaced.Y) {
      image->SetBounds(kOldVersionPlace.X, kOldVersionPlace.Y, image->Width(), image->Height());
    }
    polar[i] = SpeakerPolarOf(image->Left(), image->Top(), cx, cy);
    gains[i] = Finite(SpeakerGain(polar[i].Distance));
    angles[i] = Finite(polar[i].Angle);
  }
  payload = PackSpeakerPayload(gains, angles);
}

void CVirtual71::SendSpeakerLayout(const SpeakerPayload& payload) {
  driver_.SetSpeakerLayout(context_.Settings.Virtual71Enabled != 0 ? 1 : 0, payload);
}

// Working in a scratch table leaves SpeakerPolar alone, so a running motion keeps its own angles
// and distances instead of ones read back from whole pixels.
void CVirtual71::SendFromScratch() {
  SpeakerPolarTable scratch{};
  SpeakerPayload payload{};
  ComputeSpeakerPayload(scratch, payload);
  SendSpeakerLayout(payload);
}

void CVirtual71::SendCurrentLayout() {
  SpeakerPayload payload{};
  ComputeSpeakerPayload(SpeakerPolar, payload);
  SendSpeakerLayout(payload);
}

void CVirtual71::InitSpeakerLayout() { ComputeSpeakerPayload(SpeakerPolar, StartPayload); }

void CVirtual71::ResetSpeakerLayout() {
  const settings::SoundSettings& settings = context_.Settings;
  const auto places = DefaultSpeakerPositions(settings.VirtualCenterX, settings.VirtualCenterY, settings.VirtualRadius);
  for (int32_t i = 0; i < kSpeakerCount; ++i) {
    if (gui::TImage* image = SpeakerImage(i)) image->SetBounds(places[i].X, places[i].Y, image->Width(), image->Height());
  }
  SendCurrentLayout();
}

void CVirtual71::ToggleVirtual71() {
  // The switch flips first because SendSpeakerLayout reads the setting it changes.
  ToggleSwitch(context_, T::Virtual71Enable, context_.Settings.Virtual71Enabled);
  SendFromScratch();
}

void CVirtual71::SwitchOff(ui::ControlTag tag, int32_t& field) {
  // Without this test the toggle would turn on a motion that is off.
  if (field == 1) ToggleSwitch(context_, tag, field);
}

void CVirtual71::ToggleLayoutMotion(ui::ControlTag motion) {
  settings::SoundSettings& s = context_.Settings;
  // With Narrow on, a press on CW sets CW to 1 and Narrow to 0. A second press on CW sets it to 0
  // and leaves no motion on.
  switch (motion) {
    case T::RotateClockwise:
      ToggleSwitch(context_, T::RotateClockwise, s.RotateClockwise);
      SwitchOff(T::RotateCounterclockwise, s.RotateCounterclockwise);
      SwitchOff(T::NarrowLayout, s.NarrowLayout);
      SwitchOff(T::EnlargeLayout, s.EnlargeLayout);
      return;
    case T::RotateCounterclockwise:
      ToggleSwitch(context_, T::RotateCounterclockwise, s.RotateCounterclockwise);
      SwitchOff(T::RotateClockwise, s.RotateClockwise);
      SwitchOff(T::NarrowLayout, s.NarrowLayout);
      SwitchOff(T::EnlargeLayout, s.EnlargeLayout);
      return;
    case T::NarrowLayout:
      ToggleSwitch(context_, T::NarrowLayout, s.NarrowLayout);
      SwitchOff(T::EnlargeLayout, s.EnlargeLayout);
      SwitchOff(T::RotateClockwise, s.RotateClockwise);
      SwitchOff(T::RotateCounterclockwise, s.RotateCounterclockwise);
      return;
    case T::EnlargeLayout:
      ToggleSwitch(context_, T::EnlargeLayout, s.EnlargeLayout);
      SwitchOff(T::NarrowLayout, s.NarrowLayout);
      SwitchOff(T::RotateClockwise, s.RotateClockwise);
      SwitchOff(T::RotateCounterclockwise, s.RotateCounterclockwise);
      return;
    default:
      return;
  }
}

void CVirtual71::PlaceSpeaker(int32_t speaker, int32_t step) {
  gui::TImage* image = SpeakerImage(speaker);
  // Has to come before SpeakerPolar is indexed: a number out of range also gives nullptr here.
  if (image == nullptr) return;
  const settings::SoundSettings& settings = context_.Settings;
  SpeakerPolarEntry& entry = SpeakerPolar[speaker];
  const gui::TPoint place = PlacedPosition(entry, settings.VirtualCenterX, settings.VirtualCenterY);
  image->SetBounds(place.X, place.Y, image->Width(), image->Height());
  // The picture was placed from the angle before this step, so the new angle shows at the next
  // placement.
  if (step > 0) entry.Angle = static_cast<float>(Rounded(entry.Angle + kOneDegree));
  if (step < 0) entry.Angle = static_cast<float>(Rounded(entry.Angle - kOneDegree));
}

void CVirtual71::AnimateSpeakers() {
  const settings::SoundSettings& s = context_.Settings;
  if (s.DeviceActive == 0) return;
  if (s.RotateClockwise == 1) {
    for (int32_t i = 0; i < kSpeakerCount; ++i) PlaceSpeaker(i, +1);
  } else if (s.RotateCounterclockwise == 1) {
    for (int32_t i = 0; i < kSpeakerCount; ++i) PlaceSpeaker(i, -1);
  } else if (s.NarrowLayout == 1 || s.EnlargeLayout == 1) {
    const bool narrow = s.NarrowLayout == 1;
    bool atLimit = false;
    for (const SpeakerPolarEntry& entry : SpeakerPolar) {
      // One speaker at the limit holds back all eight, which keeps the shape of the layout. Narrow
      // still moves a speaker from 10 to 9 and then stops; Enlarge moves one from 110 to 111 and
      // then stops.
      atLimit = atLimit || (narrow ? entry.Distance < kNarrowestDistance : entry.Distance >= kWidestDistance);
    }
    if (!atLimit) {
      for (int32_t i = 0; i < kSpeakerCount; ++i) {
        SpeakerPolar[i].Distance += narrow ? -1.0 : 1.0;
        PlaceSpeaker(i, 0);
      }
    }
  }
  if (s.RotateClockwise == 1 || s.RotateCounterclockwise == 1 || s.NarrowLayout == 1 || s.EnlargeLayout == 1) {
    SendFromScratch();
  }
}

void CVirtual71::MoveSpeaker(gui::TImage& image, int32_t left, int32_t top) {
  const settings::SoundSettings& s = context_.Settings;
  if (OutsideCircle(left, top, s.VirtualCenterX, s.VirtualCenterY, s.VirtualRadius)) return;
  if (const gui::TImage* panel = context_.Controls.VirtualPicImage) {
    const int64_t x = left;
    const int64_t y = top;
    int32_t newLeft = image.Left();
    int32_t newTop = image.Top();
    // The sums are 64-bit so that extreme coordinates cannot overflow. For a panel at left 100,
    // 400 wide, and a speaker 20 wide, 111 to 470 is accepted. An axis that fails keeps its old
    // value, so the speaker slides along the edge.
    if (int64_t{panel->Left()} + 10 < x && x + image.Width() <= int64_t{panel->Left()} + panel->Width() - 10) {
      newLeft = left;
    }
    if (y >= int64_t{panel->Top()} + 10 && y + image.Height() <= int64_t{panel->Top()} + panel->Height() - 10) {
      newTop = top;
    }
    image.SetBounds(newLeft, newTop, image.Width(), image.Height());
  }
  SendCurrentLayout();
}

void CVirtual71::RescaleSpeakerLayout(double factor) {
  if (!std::isfinite(factor) || factor < 0) return;
  for (int32_t i = 0; i < kSpeakerCount; ++i) {
    // The factor applies to the stored distance, so calls add up: 40 times 1.5 gives 60, and a
    // further 2 gives 120. Nothing is sent from here.
    SpeakerPolar[i].Distance *= factor;
    PlaceSpeaker(i, 0);
  }
}

}  // namespace tonvex::features
