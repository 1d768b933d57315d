#pragma once
// The Tags of the main window's controls, named after what a press does. A
// picture's label carries the picture's Tag, and a press on the label goes
// to the picture with that Tag.

#include <cstdint>

namespace tonvex::ui {

enum class ControlTag : int32_t {
  // Controls that react to nothing keep the default Tag, which is also the
  // close button's; only the close button is wired to the press handlers.
  None = 0,
  HideToTray = 0,  // CloseImage
  Minimize = 1,
  SaveProfile = 2,  // Menu1
  LoadProfile = 3,  // Menu2
  About = 4,        // Menu3
  EqReset = 5,
  Reset3D = 6,
  EqEnable = 7,
  Sound3DEnable = 8,
  // Preset S1 to S4: preset number = Tag - 8.
  EqPreset1 = 9,
  EqPreset2 = 10,
  EqPreset3 = 11,
  EqPreset4 = 12,
  Fbm = 13,
  AlphaLink = 14,
  BetaLink = 15,
  // Room effects: effect number = Tag - 15.
  EffectNone = 16,
  EffectTheater = 17,
  EffectBathroom = 18,
  EffectLivingroom = 19,
  EffectStoneGallery = 20,
  MicBoost = 21,
  MicMute = 22,
  PageEq = 23,
  Page3D = 24,
  PageEffect = 25,
  PageMic = 26,
  PageVirtual71 = 27,
  Sync = 28,  // hidden, no action
  // Sliders and speakers are served by the mouse hook, not the press handlers.
  Eq60HzSlider = 29,
  Eq300HzSlider = 30,
  Eq1200HzSlider = 31,
  Eq3600HzSlider = 32,
  Eq12000HzSlider = 33,
  LeftBeta3DSlider = 34,
  LeftAlpha3DSlider = 35,
  RightBeta3DSlider = 36,
  RightAlpha3DSlider = 37,
  MicVolumeSlider = 38,
  SpeakerL = 39,
  SpeakerR = 40,
  SpeakerC = 41,
  SpeakerSub = 42,
  SpeakerLS = 43,
  SpeakerRS = 44,
  SpeakerLB = 45,
  SpeakerRB = 46,
  Virtual71Enable = 47,
  SpeakerLayoutReset = 48,
  RotateClockwise = 49,
  RotateCounterclockwise = 50,
  Led = 51,
  NarrowLayout = 52,
  EnlargeLayout = 53,
  // Slider tracks: a click moves the slider of Tag - 100 there.
  Eq60HzTrack = 129,
  Eq300HzTrack = 130,
  Eq1200HzTrack = 131,
  Eq3600HzTrack = 132,
  Eq12000HzTrack = 133,
  MicVolumeTrack = 138,
};

constexpr int32_t TagValue(ControlTag tag) { return static_cast<int32_t>(tag); }

// The offsets the dispatch computes with.
inline constexpr int32_t kPresetTagOffset = 8;
inline constexpr int32_t kEffectTagOffset = 15;
inline constexpr int32_t kTrackTagOffset = 100;

static_assert(TagValue(ControlTag::EqPreset1) - kPresetTagOffset == 1 &&
              TagValue(ControlTag::EqPreset4) - kPresetTagOffset == 4);
static_assert(TagValue(ControlTag::EffectNone) - kEffectTagOffset == 1 &&
              TagValue(ControlTag::EffectStoneGallery) - kEffectTagOffset == 5);
static_assert(TagValue(ControlTag::Eq60HzTrack) - kTrackTagOffset == TagValue(ControlTag::Eq60HzSlider) &&
              TagValue(ControlTag::Eq12000HzTrack) - kTrackTagOffset == TagValue(ControlTag::Eq12000HzSlider) &&
              TagValue(ControlTag::MicVolumeTrack) - kTrackTagOffset == TagValue(ControlTag::MicVolumeSlider));

}  // namespace tonvex::ui
