/*
 * Puts the pictures of the current skin on the main window's controls by walking one fixed table
 * from top to bottom. For each row, KeyOf turns the row's rule and the current setting into a
 * record name, and ApplySkin applies that record to the row's control. The settings are only read;
 * the one skin record written here is the level meter's. The window shape comes after the table,
 * so an error raised by a picture leaves the earlier rows applied, and the later rows and the
 * shape untouched.
 */
#include "skins/ApplySkin.h"

#include "skins/LoadSkin.h"
#include "skins/WindowRegion.h"
#include "ui/ApplySkinImage.h"
#include "ui/MainFormTable.h"

namespace tonvex::skins {

namespace {

using C = ui::MainFormControls;
using S = settings::SoundSettings;

// How a row picks among its keys. KeyOf handles Single, Up and Meter alike, by taking the first
// key; Up only tells the reader that the control is a push button, while Meter sends the row down
// its own path in ApplySkin. A new rule needs a case in KeyOf, or it falls through to the first
// key.
enum class Look {
  Single,    // Keys[0]
  Up,        // a push button: its Up picture
  Switch,    // Keys[1] while the setting is not 0
  Radio,     // Keys[1] while the setting equals Value
  Choice,    // Keys[setting - 1] (Keys[0] outside 1 to 5)
  LinkMode,  // -1 and 0 Keys[0] (Indep), 1 Keys[1] (Dep), 2 Keys[2] (Inv)
  Meter,     // the level meter: its record at width 0
};

// One row of the table, made of pointers to members, so the same constant table serves whichever
// context is passed in. Setting may be null only under Single, Up and Meter; the other rules read
// through it without a check. Value counts only for Radio and is 0 elsewhere. Keys not listed in a
// row are empty views, so a row must list as many keys as its rule can select: two for Switch and
// Radio, three for LinkMode, five for Choice.
struct ApplyStep {
  ui::ImageMember Control;
  Look Rule;
  ui::SettingField Setting;
  int32_t Value;
  std::u16string_view Keys[5];
};

// Keys are looked up as written, and their word order varies: EQS1ImageUp, but PageEQUpImage and
// VirtualClockwiseUpImage. A key can therefore not be derived from the control's name. In rows
// with two keys the Up picture comes first and the Down picture second, as KeyOf selects them by
// index. One setting may drive several rows: Sound3DEnabled sets the 3D button on both the EQ and
// the 3D page, and CurrentEffect sets five buttons and the effect picture, so these agree after a
// full pass.
constexpr ApplyStep kApplySteps[] = {
    // 1. The main window.
    {&C::MainFormImage, Look::Single, nullptr, 0, {u"MainFormImage"}},
    {&C::CloseImage, Look::Up, nullptr, 0, {u"CloseImageUp"}},
    {&C::MinimizeImage, Look::Up, nullptr, 0, {u"MinimizeImageUp"}},
    {&C::Menu1Image, Look::Up, nullptr, 0, {u"Menu1ImageUp"}},
    {&C::Menu2Image, Look::Up, nullptr, 0, {u"Menu2ImageUp"}},
    {&C::Menu3Image, Look::Up, nullptr, 0, {u"Menu3ImageUp"}},
    {&C::DeviceActiveImage, Look::Single, nullptr, 0, {u"DeviceActiveImage"}},
    {&C::LogoImage, Look::Single, nullptr, 0, {u"LogoImage"}},
    {&C::LEDImage, Look::Switch, &S::LedOn, 0, {u"LedImageUp", u"LedImageDown"}},
    // 2. EQ page.
    {&C::Back_EQImage, Look::Single, nullptr, 0, {u"Back_EQImage"}},
    {&C::EQEQENImage, Look::Switch, &S::EqEnabled, 0, {u"EQEQENImageUp", u"EQEQENImageDown"}},
    {&C::EQ3DENImage, Look::Switch, &S::Sound3DEnabled, 0, {u"EQ3DENImageUp", u"EQ3DENImageDown"}},
    {&C::EQResetImage, Look::Up, nullptr, 0, {u"EQResetImageUp"}},
    {&C::EQS1Image, Look::Radio, &S::EqPreset, 1, {u"EQS1ImageUp", u"EQS1ImageDown"}},
    {&C::EQS2Image, Look::Radio, &S::EqPreset, 2, {u"EQS2ImageUp", u"EQS2ImageDown"}},
    {&C::EQS3Image, Look::Radio, &S::EqPreset, 3, {u"EQS3ImageUp", u"EQS3ImageDown"}},
    {&C::EQS4Image, Look::Radio, &S::EqPreset, 4, {u"EQS4ImageUp", u"EQS4ImageDown"}},
    {&C::EQButtonLineImage1, Look::Single, nullptr, 0, {u"EQButtonLineImage1"}},
    {&C::EQButtonLineImage2, Look::Single, nullptr, 0, {u"EQButtonLineImage2"}},
    {&C::EQButtonLineImage3, Look::Single, nullptr, 0, {u"EQButtonLineImage3"}},
    {&C::EQButtonLineImage4, Look::Single, nullptr, 0, {u"EQButtonLineImage4"}},
    {&C::EQButtonLineImage5, Look::Single, nullptr, 0, {u"EQButtonLineImage5"}},
    {&C::EQGraduationImage, Look::Single, nullptr, 0, {u"EQGraduationImage"}},
    {&C::EQ60HzBarImage, Look::Single, nullptr, 0, {u"EQ60HzBarImage"}},
    {&C::EQ300HzBarImage, Look::Single, nullptr, 0, {u"EQ300HzBarImage"}},
    {&C::EQ1200HzBarImage, Look::Single, nullptr, 0, {u"EQ1200HzBarImage"}},
    {&C::EQ3600HzBarImage, Look::Single, nullptr, 0, {u"EQ3600HzBarImage"}},
    {&C::EQ12000HzBarImage, Look::Single, nullptr, 0, {u"EQ12000HzBarImage"}},
    {&C::EQ60HzSliderImage, Look::Single, nullptr, 0, {u"EQ60HzSliderImage"}},
    {&C::EQ300HzSliderImage, Look::Single, nullptr, 0, {u"EQ300HzSliderImage"}},
    {&C::EQ1200HzSliderImage, Look::Single, nullptr, 0, {u"EQ1200HzSliderImage"}},
    {&C::EQ3600HzSliderImage, Look::Single, nullptr, 0, {u"EQ3600HzSliderImage"}},
    {&C::EQ12000HzSliderImage, Look::Single, nullptr, 0, {u"EQ12000HzSliderImage"}},
    // 3. 3D page.
    {&C::Back_3DImage, Look::Single, nullptr, 0, {u"Back_3DImage"}},
    {&C::D33DENImage, Look::Switch, &S::Sound3DEnabled, 0, {u"D33DENImageUp", u"D33DENImageDown"}},
    {&C::D3FBMImage, Look::Switch, &S::FbmEnabled, 0, {u"D3FBMImageUp", u"D3FBMImageDown"}},
    {&C::D3ResetImage, Look::Up, nullptr, 0, {u"D3ResetImageUp"}},
    {&C::D3LChannelImage, Look::Single, nullptr, 0, {u"D3LChannelImage"}},
    {&C::D3RChannelImage, Look::Single, nullptr, 0, {u"D3RChannelImage"}},
    {&C::D3ConnectionImage, Look::Single, nullptr, 0, {u"D3ConnectionImage"}},
    {&C::D3AlphaImage, Look::LinkMode, &S::AlphaLinkMode, 0,
     {u"D3AlphaIndepImage", u"D3AlphaDepImage", u"D3AlphaInvImage"}},
    {&C::D3BetaImage, Look::LinkMode, &S::BetaLinkMode, 0,
     {u"D3BetaIndepImage", u"D3BetaDepImage", u"D3BetaInvImage"}},
    {&C::D3ButtonLineImage1, Look::Single, nullptr, 0, {u"D3ButtonLineImage1"}},
    {&C::D3ButtonLineImage2, Look::Single, nullptr, 0, {u"D3ButtonLineImage2"}},
    {&C::D3LAlphaGraduationImage, Look::Single, nullptr, 0, {u"D3LAlphaGraduationImage"}},
    {&C::D3LBetaGraduationImage, Look::Single, nullptr, 0, {u"D3LBetaGraduationImage"}},
    {&C::D3RAlphaGraduationImage, Look::Single, nullptr, 0, {u"D3RAlphaGraduationImage"}},
    {&C::D3RBetaGraduationImage, Look::Single, nullptr, 0, {u"D3RBetaGraduationImage"}},
    {&C::D3LAlphaBarImage, Look::Single, nullptr, 0, {u"D3LAlphaBarImage"}},
    {&C::D3LBetaBarImage, Look::Single, nullptr, 0, {u"D3LBetaBarImage"}},
    {&C::D3RAlphaBarImage, Look::Single, nullptr, 0, {u"D3RAlphaBarImage"}},
    {&C::D3RBetaBarImage, Look::Single, nullptr, 0, {u"D3RBetaBarImage"}},
    {&C::D3LAlphaSliderImage, Look::Single, nullptr, 0, {u"D3LAlphaSliderImage"}},
    {&C::D3LBetaSliderImage, Look::Single, nullptr, 0, {u"D3LBetaSliderImage"}},
    {&C::D3RAlphaSliderImage, Look::Single, nullptr, 0, {u"D3RAlphaSliderImage"}},
    {&C::D3RBetaSliderImage, Look::Single, nullptr, 0, {u"D3RBetaSliderImage"}},
    // 4. Effect page.
    {&C::Back_EffectImage, Look::Single, nullptr, 0, {u"Back_EffectImage"}},
    {&C::EffectButtonNonImage, Look::Radio, &S::CurrentEffect, 1,
     {u"EffectButtonNonImageUp", u"EffectButtonNonImageDown"}},
    {&C::EffectButtonTheaterImage, Look::Radio, &S::CurrentEffect, 2,
     {u"EffectButtonTheaterImageUp", u"EffectButtonTheaterImageDown"}},
    {&C::EffectButtonBathroomImage, Look::Radio, &S::CurrentEffect, 3,
     {u"EffectButtonBathroomImageUp", u"EffectButtonBathroomImageDown"}},
    {&C::EffectButtonLivingroomImage, Look::Radio, &S::CurrentEffect, 4,
     {u"EffectButtonLivingroomImageUp", u"EffectButtonLivingroomImageDown"}},
    {&C::EffectButtonStoneGalleryImage, Look::Radio, &S::CurrentEffect, 5,
     {u"EffectButtonStoneGalleryImageUp", u"EffectButtonStoneGalleryImageDown"}},
    {&C::EffectButtonLineImage1, Look::Single, nullptr, 0, {u"EffectButtonLineImage1"}},
    {&C::EffectButtonLineImage2, Look::Single, nullptr, 0, {u"EffectButtonLineImage2"}},
    {&C::EffectButtonLineImage3, Look::Single, nullptr, 0, {u"EffectButtonLineImage3"}},
    {&C::EffectButtonLineImage4, Look::Single, nullptr, 0, {u"EffectButtonLineImage4"}},
    {&C::EffectPicImage, Look::Choice, &S::CurrentEffect, 0,
     {u"EffectPicNonImage", u"EffectPicTheaterImage", u"EffectPicBathroomImage", u"EffectPicLivingroomImage",
      u"EffectPicStoneGalleryImage"}},
    // 5. Mic page.
    {&C::Back_MicImage, Look::Single, nullptr, 0, {u"Back_MicImage"}},
    {&C::MicBoostImage, Look::Switch, &S::MicBoost, 0, {u"MicBoostImageUp", u"MicBoostImageDown"}},
    {&C::MicMuteImage, Look::Switch, &S::MicMute, 0, {u"MicMuteImageUp", u"MicMuteImageDown"}},
    {&C::MicButtonLineImage, Look::Single, nullptr, 0, {u"MicButtonLineImage"}},
    {&C::MicPicImage, Look::Single, nullptr, 0, {u"MicPicImage"}},
    {&C::MicProgressImage, Look::Meter, nullptr, 0, {u"MicProgressImage"}},
    {&C::MicGainImage, Look::Single, nullptr, 0, {u"MicGainImage"}},
    {&C::MicGraduationImage, Look::Single, nullptr, 0, {u"MicGraduationImage"}},
    {&C::MicBarImage, Look::Single, nullptr, 0, {u"MicBarImage"}},
    {&C::MicSliderImage, Look::Single, nullptr, 0, {u"MicSliderImage"}},
    {&C::MicValueImage, Look::Single, nullptr, 0, {u"MicValueImage"}},
    // 6. Virtual 7.1 page.
    {&C::Back_Virtual7p1Image, Look::Single, nullptr, 0, {u"Back_Virtual7p1Image"}},
    {&C::VirtualEnableImage, Look::Switch, &S::Virtual71Enabled, 0,
     {u"VirtualEnableImageUp", u"VirtualEnableImageDown"}},
    {&C::VirtualClockwiseImage, Look::Switch, &S::RotateClockwise, 0,
     {u"VirtualClockwiseUpImage", u"VirtualClockwiseDownImage"}},
    {&C::VirtualCounterclockwiseImage, Look::Switch, &S::RotateCounterclockwise, 0,
     {u"VirtualCounterclockwiseUpImage", u"VirtualCounterclockwiseDownImage"}},
    {&C::VirtualEnlargeImage, Look::Switch, &S::EnlargeLayout, 0,
     {u"VirtualEnlargeUpImage", u"VirtualEnlargeDownImage"}},
    {&C::VirtualNarrowImage, Look::Switch, &S::NarrowLayout, 0, {u"VirtualNarrowUpImage", u"VirtualNarrowDownImage"}},
    {&C::VirtualResetImage, Look::Up, nullptr, 0, {u"VirtualResetUpImage"}},
    {&C::VirtualPicImage, Look::Single, nullptr, 0, {u"VirtualPicImage"}},
    {&C::VirtualCImage, Look::Single, nullptr, 0, {u"VirtualCImage"}},
    {&C::VirtualLImage, Look::Single, nullptr, 0, {u"VirtualLImage"}},
    {&C::VirtualLSImage, Look::Single, nullptr, 0, {u"VirtualLSImage"}},
    {&C::VirtualLBImage, Look::Single, nullptr, 0, {u"VirtualLBImage"}},
    {&C::VirtualRBImage, Look::Single, nullptr, 0, {u"VirtualRBImage"}},
    {&C::VirtualRSImage, Look::Single, nullptr, 0, {u"VirtualRSImage"}},
    {&C::VirtualRImage, Look::Single, nullptr, 0, {u"VirtualRImage"}},
    {&C::VirtualSUBImage, Look::Single, nullptr, 0, {u"VirtualSUBImage"}},
    // 7. Page tabs.
    {&C::PageEQImage, Look::Radio, &S::CurrentPage, 1, {u"PageEQUpImage", u"PageEQDownImage"}},
    {&C::PageEffectImage, Look::Radio, &S::CurrentPage, 2, {u"PageEffectUpImage", u"PageEffectDownImage"}},
    {&C::PageMicImage, Look::Radio, &S::CurrentPage, 3, {u"PageMicUpImage", u"PageMicDownImage"}},
    {&C::PageVirtual7p1Image, Look::Radio, &S::CurrentPage, 4, {u"PageVirtual7p1UpImage", u"PageVirtual7p1DownImage"}},
};

// Returns a view of one of the row's literals, which stays valid for the whole run. Radio rows
// work as a group although each is decided alone: with EqPreset 3 the EQS3 row finds 3 == 3 and
// takes EQS3ImageDown, while the rows for 1, 2 and 4 take their Up pictures. A value that matches
// no row, such as 0, leaves the whole group Up.
std::u16string_view KeyOf(const ApplyStep& step, const settings::SoundSettings& settings) {
  switch (step.Rule) {
    case Look::Single:
    case Look::Up:
    case Look::Meter:
      return step.Keys[0];
    case Look::Switch:
      // Anything but 0 counts as on, negative values included.
      return step.Keys[settings.*step.Setting != 0 ? 1 : 0];
    case Look::Radio:
      return step.Keys[settings.*step.Setting == step.Value ? 1 : 0];
    case Look::Choice: {
      // Settings of this rule count from 1, the keys from 0. CurrentEffect 4 gives index 3,
      // EffectPicLivingroomImage; CurrentEffect 0 gives -1 and 6 gives 5, both outside the array,
      // so they fall back to the first key instead of reading past it.
      const int32_t index = settings.*step.Setting - 1;
      return index >= 0 && index < 5 ? step.Keys[index] : step.Keys[0];
    }
    case Look::LinkMode: {
      // Here the setting is the index itself, with no shift by one. Only 1 and 2 are let through;
      // -1, which would index before the array, and 3 or more end at the first key with 0.
      const int32_t mode = settings.*step.Setting;
      return mode == 1 || mode == 2 ? step.Keys[mode] : step.Keys[0];
    }
  }
  // Reached only by a rule without a case above; every rule listed in Look has returned by now.
  return step.Keys[0];
}

}  // namespace

// The shape file is located the same way as the skin's pictures, through the skin location's
// PicturePath, so it follows the skin when the location changes.
std::u16string WindowShapePath(const ui::CSkinLocation& skin) { return skin.PicturePath(kWindowShapeFile); }

// Needs the controls the table names to exist, since each is dereferenced unchecked. Calling it
// again after a setting or the skin has changed is enough to bring the pictures in line, because
// the keys are worked out anew from the settings on each pass. With regionCut 0 the window's shape
// is not touched, so a shape set by an earlier call is not taken back here.
void ApplySkin(features::PanelContext& context, int32_t regionCut) {
  for (const ApplyStep& step : kApplySteps) {
    const std::u16string_view key = KeyOf(step, context.Settings);
    gui::TImage& control = *(context.Controls.*step.Control);
    if (step.Rule != Look::Meter) {
      ui::ApplySkinImage(context.Skin.Get(key), control, context.SkinLocation);
      continue;
    }
    // Taken by reference, not as a copy: the width and height set below stay in the skin's record
    // after this call, for whatever reads it next.
    ui::SkinImage& meter = context.Skin.Images[std::u16string(key)];
    // Both fields go in before the record is applied. The 0 must be marked as given, or it could
    // not be told from a width the skin left out.
    meter.width = 0;
    meter.widthGiven = true;
    ui::ApplySkinImage(meter, control, context.SkinLocation);
    // A given width and no height leave the meter without automatic sizing:
    // it takes its picture's height, or the level it is widened to would
    // stay invisible.
    if (!meter.heightGiven && !control.Picture().Empty()) {
      // Only possible after ApplySkinImage, as the picture must be loaded for its height to be
      // known. A picture 12 pixels high puts 12 in the record and on the control. The record was
      // applied before it had this height, hence the separate SetHeight. As heightGiven is now
      // set, a later pass over the same record skips this block and keeps the 12; a height the
      // skin gives itself is never replaced.
      meter.height = control.Picture().Height();
      meter.heightGiven = true;
      control.SetHeight(meter.height);
    }
  }
  // 8. The window shape.
  if (regionCut != 0) {
    // Kept after the loop because MainFormImage, passed along here, gets its picture from the
    // table's first row.
    ApplyWindowRegion(context.Form, context.Platform.Files, WindowShapePath(context.SkinLocation),
                      *context.Controls.MainFormImage);
  }
}

}  // namespace tonvex::skins
