/*
 * Holds the fixed tables that say what the buttons, switches and tabs of the main window do, and
 * looks rows up by Tag. A row of the Tag table ties a control's image and label to its pictures,
 * label colours, setting and actions. Switches, presets, effects and page tabs act on the press
 * and do nothing on release, while push buttons do their work on the release or the click.
 * PressNeedsDevice judges a Tag without consulting that table. The tables are compile-time
 * constants, and two static_asserts stop the build when a row breaks their rules.
 */
#include "features/TagTable.h"

#include <algorithm>

namespace tonvex::features {

namespace {

using C = ui::MainFormControls;
using P = PressAction;
using R = ReleaseAction;
using S = settings::SoundSettings;
using T = ui::ControlTag;

// Sliders, slider tracks and speakers (Tags 29 to 46, 129 to 133, 138) are
// served by the application's mouse hook and are not here. The 3D link
// buttons' three pictures belong to the 3D page's controller.
constexpr TagEntry kTagTable[] = {
    {T::HideToTray, &C::CloseImage, nullptr, u"CloseImageUp", u"CloseImageDown", {}, nullptr, P::ShowDown, R::ShowUp},
    {T::Minimize, &C::MinimizeImage, nullptr, u"MinimizeImageUp", u"MinimizeImageDown", {}, nullptr, P::ShowDown,
     R::ShowUp},
    {T::SaveProfile, &C::Menu1Image, &C::Menu1Label, u"Menu1ImageUp", u"Menu1ImageDown", u"LabelMenu1", nullptr,
     P::PushButton, R::SaveProfile},
    {T::LoadProfile, &C::Menu2Image, &C::Menu2Label, u"Menu2ImageUp", u"Menu2ImageDown", u"LabelMenu2", nullptr,
     P::PushButton, R::LoadProfile},
    {T::About, &C::Menu3Image, &C::Menu3Label, u"Menu3ImageUp", u"Menu3ImageDown", u"LabelMenu3", nullptr,
     P::PushButton, R::About},
    {T::EqReset, &C::EQResetImage, &C::EQResetLabel, u"EQResetImageUp", u"EQResetImageDown", u"LabelEQReset", nullptr,
     P::PushButton, R::PushButtonUp, ClickAction::EqReset},
    {T::Reset3D, &C::D3ResetImage, &C::D3ResetLabel, u"D3ResetImageUp", u"D3ResetImageDown", u"Label3DReset", nullptr,
     P::PushButton, R::PushButtonUp, ClickAction::Reset3D},
    {T::EqEnable, &C::EQEQENImage, &C::EQEQENLabel, u"EQEQENImageUp", u"EQEQENImageDown", u"LabelEQEnable",
     &S::EqEnabled, P::EqEnable, R::None},
    {T::Sound3DEnable, &C::EQ3DENImage, &C::EQ3DENLabel, u"EQ3DENImageUp", u"EQ3DENImageDown", u"LableEQ3DEnable",
     &S::Sound3DEnabled, P::Sound3DEnable, R::None},
    {T::EqPreset1, &C::EQS1Image, &C::EQS1Label, u"EQS1ImageUp", u"EQS1ImageDown", u"LabelEQS1", nullptr,
     P::SelectPreset, R::None, ClickAction::None, 1},
    {T::EqPreset2, &C::EQS2Image, &C::EQS2Label, u"EQS2ImageUp", u"EQS2ImageDown", u"LabelEQS1", nullptr,
     P::SelectPreset, R::None, ClickAction::None, 2},
    {T::EqPreset3, &C::EQS3Image, &C::EQS3Label, u"EQS3ImageUp", u"EQS3ImageDown", u"LabelEQS1", nullptr,
     P::SelectPreset, R::None, ClickAction::None, 3},
    {T::EqPreset4, &C::EQS4Image, &C::EQS4Label, u"EQS4ImageUp", u"EQS4ImageDown", u"LabelEQS1", nullptr,
     P::SelectPreset, R::None, ClickAction::None, 4},
    {T::Fbm, &C::D3FBMImage, &C::D3FBMLabel, u"D3FBMImageUp", u"D3FBMImageDown", u"Label3DFBM", &S::FbmEnabled, P::Fbm,
     R::None},
    {T::AlphaLink, &C::D3AlphaImage, nullptr, {}, {}, {}, nullptr, P::LinkMode, R::None},
    {T::BetaLink, &C::D3BetaImage, nullptr, {}, {}, {}, nullptr, P::LinkMode, R::None},
    {T::EffectNone, &C::EffectButtonNonImage, &C::EffectNonLabel, u"EffectButtonNonImageUp",
     u"EffectButtonNonImageDown", u"LabelEffectNothing", nullptr, P::SelectEffect, R::None, ClickAction::None, 1},
    {T::EffectTheater, &C::EffectButtonTheaterImage, &C::EffectTheaterLabel, u"EffectButtonTheaterImageUp",
     u"EffectButtonTheaterImageDown", u"LabelEffectNothing", nullptr, P::SelectEffect, R::None, ClickAction::None, 2},
    {T::EffectBathroom, &C::EffectButtonBathroomImage, &C::EffectBathroomLabel, u"EffectButtonBathroomImageUp",
     u"EffectButtonBathroomImageDown", u"LabelEffectNothing", nullptr, P::SelectEffect, R::None, ClickAction::None,
     3},
    {T::EffectLivingroom, &C::EffectButtonLivingroomImage, &C::EffectLivingroomLabel,
     u"EffectButtonLivingroomImageUp", u"EffectButtonLivingroomImageDown", u"LabelEffectNothing", nullptr,
     P::SelectEffect, R::None, ClickAction::None, 4},
    {T::EffectStoneGallery, &C::EffectButtonStoneGalleryImage, &C::EffectStoneGalleryLabel,
     u"EffectButtonStoneGalleryImageUp", u"EffectButtonStoneGalleryImageDown", u"LabelEffectNothing", nullptr,
     P::SelectEffect, R::None, ClickAction::None, 5},
    {T::MicBoost, &C::MicBoostImage, &C::MicBoostLabel, u"MicBoostImageUp", u"MicBoostImageDown", u"LabelMicBoost",
     &S::MicBoost, P::MicBoost, R::None},
    {T::MicMute, &C::MicMuteImage, &C::MicMuteLabel, u"MicMuteImageUp", u"MicMuteImageDown", u"LabelMicMute",
     &S::MicMute, P::MicMute, R::None},
    {T::PageEq, &C::PageEQImage, &C::PageEQLabel, u"PageEQUpImage", u"PageEQDownImage", kPageLabelColors, nullptr,
     P::PageTab, R::None, ClickAction::None, 1},
    {T::Page3D, &C::Page3DImage, &C::Page3DLabel, {}, {}, kPageLabelColors, nullptr, P::None, R::None},
    {T::PageEffect, &C::PageEffectImage, &C::PageEffectLabel, u"PageEffectUpImage", u"PageEffectDownImage",
     kPageLabelColors, nullptr, P::PageTab, R::None, ClickAction::None, 3},
    {T::PageMic, &C::PageMicImage, &C::PageMicLabel, u"PageMicUpImage", u"PageMicDownImage", kPageLabelColors, nullptr,
     P::PageTab, R::None, ClickAction::None, 4},
    {T::PageVirtual71, &C::PageVirtual7p1Image, &C::PageVirtual7p1Label, u"PageVirtual7p1UpImage",
     u"PageVirtual7p1DownImage", kPageLabelColors, nullptr, P::PageTab, R::None, ClickAction::None, 5},
    {T::Sync, &C::SyncImage, &C::SyncLabel, {}, {}, {}, nullptr, P::None, R::None},
    {T::Virtual71Enable, &C::VirtualEnableImage, &C::VirtualENLabel, u"VirtualEnableImageUp",
     u"VirtualEnableImageDown", u"Label7ch1Enable", &S::Virtual71Enabled, P::Virtual71Enable, R::None},
    {T::SpeakerLayoutReset, &C::VirtualResetImage, &C::VirtualResetLabel, u"VirtualResetUpImage",
     u"VirtualResetDownImage", u"Label7ch1Reset", nullptr, P::PushButton, R::PushButtonUp,
     ClickAction::SpeakerLayoutReset},
    {T::RotateClockwise, &C::VirtualClockwiseImage, &C::VirtualClockwiseLabel, u"VirtualClockwiseUpImage",
     u"VirtualClockwiseDownImage", u"LabelVirtualClockwise", &S::RotateClockwise, P::LayoutMotion, R::None},
    {T::RotateCounterclockwise, &C::VirtualCounterclockwiseImage, &C::VirtualCounterclockwiseLabel,
     u"VirtualCounterclockwiseUpImage", u"VirtualCounterclockwiseDownImage", u"LabelVirtualCounterclockwise",
     &S::RotateCounterclockwise, P::LayoutMotion, R::None},
    {T::Led, &C::LEDImage, nullptr, u"LedImageUp", u"LedImageDown", {}, &S::LedOn, P::Led, R::None},
    {T::NarrowLayout, &C::VirtualNarrowImage, &C::VirtualNarrowLabel, u"VirtualNarrowUpImage",
     u"VirtualNarrowDownImage", u"LabelVirtualNarrow", &S::NarrowLayout, P::LayoutMotion, R::None},
    {T::EnlargeLayout, &C::VirtualEnlargeImage, &C::VirtualEnlargeLabel, u"VirtualEnlargeUpImage",
     u"VirtualEnlargeDownImage", u"LabelVirtualEnlarge", &S::EnlargeLayout, P::LayoutMotion, R::None},
};

// Tags that a press without a device still serves.
constexpr T kWithoutDevice[] = {T::About, T::AlphaLink, T::BetaLink, T::Sync, T::RotateClockwise,
                                T::RotateCounterclockwise};

// Page 2 has no image member and no picture names, so a loop over the tabs must test the member
// pointer before using it. The picture names of the other four pages also stand in the Tag table,
// and a renamed picture has to be changed in both places.
constexpr PageTab kPageTabs[] = {
    {1, &C::PageEQImage, &C::PageEQLabel, u"PageEQUpImage", u"PageEQDownImage"},
    {2, nullptr, &C::Page3DLabel, {}, {}},
    {3, &C::PageEffectImage, &C::PageEffectLabel, u"PageEffectUpImage", u"PageEffectDownImage"},
    {4, &C::PageMicImage, &C::PageMicLabel, u"PageMicUpImage", u"PageMicDownImage"},
    {5, &C::PageVirtual7p1Image, &C::PageVirtual7p1Label, u"PageVirtual7p1UpImage", u"PageVirtual7p1DownImage"},
};

using M = LevelMeterStep;
// The second number is the page number of kPageTabs; the first is a different numbering, in which
// the 3D page comes last: Page3D has 5 and 2, PageEffect 2 and 3. Taking one for the other selects
// the wrong page. Only the microphone page opens the level meter; the other rows close it.
constexpr PageSwitch kPageSwitches[] = {
    {T::PageEq, 1, 1, M::Close, true, false},
    {T::Page3D, 5, 2, M::Close, true, true},
    {T::PageEffect, 2, 3, M::Close, false, false},
    {T::PageMic, 3, 4, M::Open, false, false},
    {T::PageVirtual71, 4, 5, M::Close, false, false},
};

// The table holds each Tag once, so that a Tag names one entry.
constexpr bool TagsUnique() {
  // Compares each pair once: j starts behind i, so no row meets itself. The static_assert runs
  // this in the compiler, at no cost to the start-up.
  for (size_t i = 0; i < std::size(kTagTable); ++i) {
    for (size_t j = i + 1; j < std::size(kTagTable); ++j) {
      if (kTagTable[i].Tag == kTagTable[j].Tag) return false;
    }
  }
  return true;
}
// FindTagEntry stops at its first match, so a second row with the same Tag would never be reached.
static_assert(TagsUnique(), "a Tag appears twice in the Tag table");

// A switch's action flips the setting it names; a push button and the page
// tabs have none.
constexpr bool SwitchesNameTheirSetting() {
  for (const TagEntry& entry : kTagTable) {
    // This list has to grow with each new switch action. A switch left out of it fails the check
    // if its row names a setting, but passes unnoticed if the row names none.
    const bool isSwitch = entry.Press == P::EqEnable || entry.Press == P::Sound3DEnable || entry.Press == P::Fbm ||
                          entry.Press == P::MicBoost || entry.Press == P::MicMute || entry.Press == P::Led ||
                          entry.Press == P::Virtual71Enable || entry.Press == P::LayoutMotion;
    // Both directions are checked: P::Fbm with a null Field gives true != false and fails, and a
    // push button with a Field gives false != true and fails too.
    if (isSwitch != (entry.Field != nullptr)) return false;
  }
  return true;
}
static_assert(SwitchesNameTheirSetting(), "a switch of the Tag table names no setting, or a button names one");

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const TagEntry> TagTable() { return kTagTable; }

// Takes a plain integer, since a control's Tag may have no row: sliders and speakers are absent by
// design, so the caller must check for nullptr. A returned pointer stays valid for the whole run.
const TagEntry* FindTagEntry(int32_t tag) {
  for (const TagEntry& entry : kTagTable) {
    if (ui::TagValue(entry.Tag) == tag) return &entry;
  }
  return nullptr;
}

bool PressNeedsDevice(int32_t tag) {
  // The order of the Tag values matters here: a new Tag placed below SaveProfile is exempt without
  // being listed in kWithoutDevice.
  if (tag < ui::TagValue(T::SaveProfile)) return false;
  // Whatever is not listed needs the device, even a Tag that has no row in the table. The two
  // rotation switches are listed but NarrowLayout and EnlargeLayout are not, although all four
  // share P::LayoutMotion.
  return std::none_of(std::begin(kWithoutDevice), std::end(kWithoutDevice),
                      [tag](T exempt) { return ui::TagValue(exempt) == tag; });
}

std::span<const PageTab> PageTabs() { return kPageTabs; }

// Gives nullptr for a Tag that is no page tab. Page3D does have a row here, although its press
// action in the Tag table is P::None, so finding a row does not mean that the Tag table sends a
// press there.
const PageSwitch* FindPageSwitch(int32_t tag) {
  for (const PageSwitch& entry : kPageSwitches) {
    if (ui::TagValue(entry.Tag) == tag) return &entry;
  }
  return nullptr;
}

}  // namespace tonvex::features
