/*
 * Holds the main window's design as constant tables and builds the window from them. One table
 * lists the controls to create, a second gives pictures a rule for choosing their skin record, and
 * a third gives labels their language record; static assertions stop the build when the tables
 * disagree. CreateMainFormDesign sets up the form and its helper components, then calls
 * CreateMainFormControls, which walks the control table from first to last, so row order is also
 * stacking order. After that, CurrentPictureKey turns a picture row, the current settings and the
 * pressed state into the record key to show.
 */
#include "ui/MainFormTable.h"

#include <string>
#include <type_traits>
#include <vector>

#include "ui/MainFormDesignCheck.h"

namespace tonvex::ui {

namespace {

using C = MainFormControls;
using R = PictureRule;
using S = settings::SoundSettings;
using T = ControlTag;

// A control's member and its name, the one spelling of both.
#define CONTROL(member) &C::member, u"" #member

// Bounds other than the background's come from the skin and the language.
// The 3D page is hidden in the design (its tab label disabled too): only a
// skin that gives its pictures shows it.
constexpr ControlDesign kDesign[] = {
    // Main
    {CONTROL(MainFormImage), T::None, {0, 0, 800, 500}, {}},
    {CONTROL(CloseImage), T::HideToTray, {}, {}},
    {CONTROL(MinimizeImage), T::Minimize, {}, {}},
    {CONTROL(DeviceActiveImage), T::None, {}, {}},
    {CONTROL(Menu1Image), T::SaveProfile, {}, {}},
    {CONTROL(Menu2Image), T::LoadProfile, {}, {}},
    {CONTROL(Menu3Image), T::About, {}, {}},
    {CONTROL(LogoImage), T::None, {}, {}},
    {CONTROL(LEDImage), T::Led, {}, {}},
    {CONTROL(PageEQImage), T::PageEq, {}, {}},
    {CONTROL(Page3DImage), T::Page3D, {}, {}, false},
    {CONTROL(PageEffectImage), T::PageEffect, {}, {}},
    {CONTROL(PageMicImage), T::PageMic, {}, {}},
    {CONTROL(PageVirtual7p1Image), T::PageVirtual71, {}, {}},
    {CONTROL(SyncImage), T::Sync, {}, {}, false},
    // EQ
    {CONTROL(Back_EQImage), T::None, {}, {}},
    {CONTROL(EQEQENImage), T::EqEnable, {}, {}},
    {CONTROL(EQ3DENImage), T::Sound3DEnable, {}, {}},
    {CONTROL(EQResetImage), T::EqReset, {}, {}},
    {CONTROL(EQS1Image), T::EqPreset1, {}, {}},
    {CONTROL(EQS2Image), T::EqPreset2, {}, {}},
    {CONTROL(EQS3Image), T::EqPreset3, {}, {}},
    {CONTROL(EQS4Image), T::EqPreset4, {}, {}},
    {CONTROL(EQButtonLineImage1), T::None, {}, {}},
    {CONTROL(EQButtonLineImage2), T::None, {}, {}},
    {CONTROL(EQButtonLineImage3), T::None, {}, {}},
    {CONTROL(EQButtonLineImage4), T::None, {}, {}},
    {CONTROL(EQButtonLineImage5), T::None, {}, {}},
    {CONTROL(EQGraduationImage), T::None, {}, {}},
    {CONTROL(EQ60HzBarImage), T::Eq60HzTrack, {}, {}},
    {CONTROL(EQ300HzBarImage), T::Eq300HzTrack, {}, {}},
    {CONTROL(EQ1200HzBarImage), T::Eq1200HzTrack, {}, {}},
    {CONTROL(EQ3600HzBarImage), T::Eq3600HzTrack, {}, {}},
    {CONTROL(EQ12000HzBarImage), T::Eq12000HzTrack, {}, {}},
    {CONTROL(EQ60HzSliderImage), T::Eq60HzSlider, {}, {}},
    {CONTROL(EQ300HzSliderImage), T::Eq300HzSlider, {}, {}},
    {CONTROL(EQ1200HzSliderImage), T::Eq1200HzSlider, {}, {}},
    {CONTROL(EQ3600HzSliderImage), T::Eq3600HzSlider, {}, {}},
    {CONTROL(EQ12000HzSliderImage), T::Eq12000HzSlider, {}, {}},
    // 3D
    {CONTROL(Back_3DImage), T::None, {}, {}, false},
    {CONTROL(D33DENImage), T::None, {}, {}, false},
    {CONTROL(D3FBMImage), T::Fbm, {}, {}, false},
    {CONTROL(D3ResetImage), T::Reset3D, {}, {}, false},
    {CONTROL(D3LChannelImage), T::None, {}, {}, false},
    {CONTROL(D3RChannelImage), T::None, {}, {}, false},
    {CONTROL(D3ConnectionImage), T::None, {}, {}, false},
    {CONTROL(D3AlphaImage), T::AlphaLink, {}, {}, false},
    {CONTROL(D3BetaImage), T::BetaLink, {}, {}, false},
    {CONTROL(D3ButtonLineImage1), T::None, {}, {}, false},
    {CONTROL(D3ButtonLineImage2), T::None, {}, {}, false},
    {CONTROL(D3LAlphaGraduationImage), T::None, {}, {}, false},
    {CONTROL(D3LBetaGraduationImage), T::None, {}, {}, false},
    {CONTROL(D3RAlphaGraduationImage), T::None, {}, {}, false},
    {CONTROL(D3RBetaGraduationImage), T::None, {}, {}, false},
    {CONTROL(D3LAlphaBarImage), T::None, {}, {}, false},
    {CONTROL(D3LBetaBarImage), T::None, {}, {}, false},
    {CONTROL(D3RAlphaBarImage), T::None, {}, {}, false},
    {CONTROL(D3RBetaBarImage), T::None, {}, {}, false},
    {CONTROL(D3LBetaSliderImage), T::LeftBeta3DSlider, {}, {}, false},
    {CONTROL(D3LAlphaSliderImage), T::LeftAlpha3DSlider, {}, {}, false},
    {CONTROL(D3RBetaSliderImage), T::RightBeta3DSlider, {}, {}, false},
    {CONTROL(D3RAlphaSliderImage), T::RightAlpha3DSlider, {}, {}, false},
    // Effect
    {CONTROL(Back_EffectImage), T::None, {}, {}},
    {CONTROL(EffectButtonNonImage), T::EffectNone, {}, {}},
    {CONTROL(EffectButtonTheaterImage), T::EffectTheater, {}, {}},
    {CONTROL(EffectButtonBathroomImage), T::EffectBathroom, {}, {}},
    {CONTROL(EffectButtonLivingroomImage), T::EffectLivingroom, {}, {}},
    {CONTROL(EffectButtonStoneGalleryImage), T::EffectStoneGallery, {}, {}},
    {CONTROL(EffectButtonLineImage1), T::None, {}, {}},
    {CONTROL(EffectButtonLineImage2), T::None, {}, {}},
    {CONTROL(EffectButtonLineImage3), T::None, {}, {}},
    {CONTROL(EffectButtonLineImage4), T::None, {}, {}},
    {CONTROL(EffectPicImage), T::None, {}, {}},
    // Mic
    {CONTROL(Back_MicImage), T::None, {}, {}},
    {CONTROL(MicBoostImage), T::MicBoost, {}, {}},
    {CONTROL(MicMuteImage), T::MicMute, {}, {}},
    {CONTROL(MicButtonLineImage), T::None, {}, {}},
    {CONTROL(MicPicImage), T::None, {}, {}},
    {CONTROL(MicProgressImage), T::None, {}, {}},
    {CONTROL(MicGainImage), T::None, {}, {}},
    {CONTROL(MicGraduationImage), T::None, {}, {}},
    {CONTROL(MicBarImage), T::MicVolumeTrack, {}, {}},
    {CONTROL(MicSliderImage), T::MicVolumeSlider, {}, {}},
    {CONTROL(MicValueImage), T::None, {}, {}},
    // Virtual 7.1
    {CONTROL(Back_Virtual7p1Image), T::None, {}, {}},
    {CONTROL(VirtualEnableImage), T::Virtual71Enable, {}, {}},
    {CONTROL(VirtualClockwiseImage), T::RotateClockwise, {}, {}},
    {CONTROL(VirtualCounterclockwiseImage), T::RotateCounterclockwise, {}, {}},
    {CONTROL(VirtualEnlargeImage), T::EnlargeLayout, {}, {}},
    {CONTROL(VirtualNarrowImage), T::NarrowLayout, {}, {}},
    {CONTROL(VirtualResetImage), T::SpeakerLayoutReset, {}, {}},
    {CONTROL(VirtualPicImage), T::None, {}, {}},
    {CONTROL(VirtualCImage), T::SpeakerC, {}, {}},
    {CONTROL(VirtualLImage), T::SpeakerL, {}, {}},
    {CONTROL(VirtualLSImage), T::SpeakerLS, {}, {}},
    {CONTROL(VirtualLBImage), T::SpeakerLB, {}, {}},
    {CONTROL(VirtualRBImage), T::SpeakerRB, {}, {}},
    {CONTROL(VirtualRSImage), T::SpeakerRS, {}, {}},
    {CONTROL(VirtualRImage), T::SpeakerR, {}, {}},
    {CONTROL(VirtualSUBImage), T::SpeakerSub, {}, {}},
    // Page-tab separators
    {CONTROL(Bevel2), T::None, {}, {}},
    {CONTROL(Bevel3), T::None, {}, {}},
    {CONTROL(Bevel4), T::None, {}, {}},
    // Labels over the pictures, with the Tags of their pictures
    {CONTROL(Menu1Label), T::SaveProfile, {}, u"Save"},
    {CONTROL(Menu2Label), T::LoadProfile, {}, u"Load"},
    {CONTROL(Menu3Label), T::About, {}, u"About"},
    {CONTROL(PageEQLabel), T::PageEq, {}, u"EQ"},
    {CONTROL(Page3DLabel), T::Page3D, {}, u"3D", false, false},
    {CONTROL(PageEffectLabel), T::PageEffect, {}, u"Effect"},
    {CONTROL(PageMicLabel), T::PageMic, {}, u"Mic"},
    {CONTROL(PageVirtual7p1Label), T::PageVirtual71, {}, u"Virtual7.1"},
    {CONTROL(DeviceActiveLabel), T::None, {}, u"Device Unactive"},
    {CONTROL(SyncLabel), T::Sync, {}, u"Synchronization", false},
    {CONTROL(SettingLabel), T::None, {}, u"Current Sound Settings : "},
    {CONTROL(SXLabel), T::None, {}, {}},
    {CONTROL(FeaturesLabel), T::None, {}, {}},
    {CONTROL(CompanyNameLabel), T::None, {}, {}},
    {CONTROL(EQEQENLabel), T::EqEnable, {}, u"EQ-EN"},
    {CONTROL(EQ3DENLabel), T::Sound3DEnable, {}, u"3D-EN"},
    {CONTROL(EQResetLabel), T::EqReset, {}, u"RESET"},
    {CONTROL(EQS1Label), T::EqPreset1, {}, u"S1"},
    {CONTROL(EQS2Label), T::EqPreset2, {}, u"S2"},
    {CONTROL(EQS3Label), T::EqPreset3, {}, u"S3"},
    {CONTROL(EQS4Label), T::EqPreset4, {}, u"S4"},
    {CONTROL(EQ60HzLabel), T::None, {}, u"60HZ"},
    {CONTROL(EQ300HzLabel), T::None, {}, u"300HZ"},
    {CONTROL(EQ1200HzLabel), T::None, {}, u"1200HZ"},
    {CONTROL(EQ3600HzLabel), T::None, {}, u"3600HZ"},
    {CONTROL(EQ12000HzLabel), T::None, {}, u"12000HZ"},
    {CONTROL(EQ60HzValueLabel), T::Eq60HzSlider, {}, {}, false},
    {CONTROL(EQ300HzValueLabel), T::Eq300HzSlider, {}, {}, false},
    {CONTROL(EQ1200HzValueLabel), T::Eq1200HzSlider, {}, {}, false},
    {CONTROL(EQ3600HzValueLabel), T::Eq3600HzSlider, {}, {}, false},
    {CONTROL(EQ12000HzValueLabel), T::Eq12000HzSlider, {}, {}, false},
    {CONTROL(D33DENLabel), T::None, {}, u"3D-EN", false},
    {CONTROL(D3FBMLabel), T::Fbm, {}, u"FBM", false},
    {CONTROL(D3ResetLabel), T::Reset3D, {}, u"RESET", false},
    {CONTROL(D3LChannelLabel), T::None, {}, u"L CHANNEL", false},
    {CONTROL(D3RChannelLabel), T::None, {}, u"R CHANNEL", false},
    {CONTROL(D3ConnectLabel), T::None, {}, u"CONNECTION", false},
    {CONTROL(D3LBetaValueLabel), T::LeftBeta3DSlider, {}, {}, false},
    {CONTROL(D3LAlphaValueLabel), T::LeftAlpha3DSlider, {}, {}, false},
    {CONTROL(D3RBetaValueLabel), T::RightBeta3DSlider, {}, {}, false},
    {CONTROL(D3RAlphaValueLabel), T::RightAlpha3DSlider, {}, {}, false},
    {CONTROL(EffectNonLabel), T::EffectNone, {}, u"Nothing"},
    {CONTROL(EffectTheaterLabel), T::EffectTheater, {}, u"Theater"},
    {CONTROL(EffectBathroomLabel), T::EffectBathroom, {}, u"Bathroom"},
    {CONTROL(EffectLivingroomLabel), T::EffectLivingroom, {}, u"Living room"},
    {CONTROL(EffectStoneGalleryLabel), T::EffectStoneGallery, {}, u"StoneGallery"},
    {CONTROL(MicBoostLabel), T::MicBoost, {}, u"Mic Boost"},
    {CONTROL(MicMuteLabel), T::MicMute, {}, u"Mic Mute"},
    {CONTROL(MicGainLabel), T::None, {}, u"Mic Gain"},
    {CONTROL(MicValueLabel), T::MicVolumeSlider, {}, {}},
    {CONTROL(VirtualENLabel), T::Virtual71Enable, {}, u"7ch1-EN"},
    {CONTROL(VirtualClockwiseLabel), T::RotateClockwise, {}, u"CW"},
    {CONTROL(VirtualCounterclockwiseLabel), T::RotateCounterclockwise, {}, u"CCW"},
    {CONTROL(VirtualEnlargeLabel), T::EnlargeLayout, {}, u"Enlarge"},
    {CONTROL(VirtualNarrowLabel), T::NarrowLayout, {}, u"Narrow"},
    {CONTROL(VirtualResetLabel), T::SpeakerLayoutReset, {}, u"RESET"},
    // Hidden helpers
    {CONTROL(ListenToDeviceCheckBox), T::None, {600, 470, 780, 487}, u"Listen to this device", false, false},
    {CONTROL(ListBoxLanguageMap), T::None, {}, {}, false},
    {CONTROL(DirectoryListBox), T::None, {}, {}, false},
};

// The rule decides how the later fields are read by CurrentPictureKey: Single uses one key,
// PushButton, Switch and Radio use an up key then a down key, and Choice uses one key per setting
// value. Record names are spelled out because they cannot be derived from the member: CloseImage
// has CloseImageUp, but PageEQImage has PageEQUpImage. The D3 pictures must stay out, or
// CheckPageLayout reports ThreeDPictureLaidOut; Page3DImage and SyncImage have no row either, and
// the check does not demand one.
constexpr PictureLayout kPageLayout[] = {
    {&C::MainFormImage, R::Single, nullptr, 0, {u"MainFormImage"}},
    {&C::CloseImage, R::PushButton, nullptr, 0, {u"CloseImageUp", u"CloseImageDown"}},
    {&C::MinimizeImage, R::PushButton, nullptr, 0, {u"MinimizeImageUp", u"MinimizeImageDown"}},
    {&C::DeviceActiveImage, R::Single, nullptr, 0, {u"DeviceActiveImage"}},
    {&C::Menu1Image, R::PushButton, nullptr, 0, {u"Menu1ImageUp", u"Menu1ImageDown"}},
    {&C::Menu2Image, R::PushButton, nullptr, 0, {u"Menu2ImageUp", u"Menu2ImageDown"}},
    {&C::Menu3Image, R::PushButton, nullptr, 0, {u"Menu3ImageUp", u"Menu3ImageDown"}},
    {&C::LogoImage, R::Single, nullptr, 0, {u"LogoImage"}},
    {&C::PageEQImage, R::Radio, &S::CurrentPage, 1, {u"PageEQUpImage", u"PageEQDownImage"}, true},
    {&C::PageEffectImage, R::Radio, &S::CurrentPage, 2, {u"PageEffectUpImage", u"PageEffectDownImage"}, true},
    {&C::PageMicImage, R::Radio, &S::CurrentPage, 3, {u"PageMicUpImage", u"PageMicDownImage"}, true},
    {&C::PageVirtual7p1Image, R::Radio, &S::CurrentPage, 4, {u"PageVirtual7p1UpImage", u"PageVirtual7p1DownImage"},
     true},
    {&C::LEDImage, R::Switch, &S::LedOn, 0, {u"LedImageUp", u"LedImageDown"}},
    // EQ page
    {&C::Back_EQImage, R::Single, nullptr, 0, {u"Back_EQImage"}},
    {&C::EQEQENImage, R::Switch, &S::EqEnabled, 0, {u"EQEQENImageUp", u"EQEQENImageDown"}},
    {&C::EQ3DENImage, R::Switch, &S::Sound3DEnabled, 0, {u"EQ3DENImageUp", u"EQ3DENImageDown"}},
    {&C::EQResetImage, R::PushButton, nullptr, 0, {u"EQResetImageUp", u"EQResetImageDown"}},
    {&C::EQS1Image, R::Radio, &S::EqPreset, 1, {u"EQS1ImageUp", u"EQS1ImageDown"}},
    {&C::EQS2Image, R::Radio, &S::EqPreset, 2, {u"EQS2ImageUp", u"EQS2ImageDown"}},
    {&C::EQS3Image, R::Radio, &S::EqPreset, 3, {u"EQS3ImageUp", u"EQS3ImageDown"}},
    {&C::EQS4Image, R::Radio, &S::EqPreset, 4, {u"EQS4ImageUp", u"EQS4ImageDown"}},
    {&C::EQButtonLineImage1, R::Single, nullptr, 0, {u"EQButtonLineImage1"}},
    {&C::EQButtonLineImage2, R::Single, nullptr, 0, {u"EQButtonLineImage2"}},
    {&C::EQButtonLineImage3, R::Single, nullptr, 0, {u"EQButtonLineImage3"}},
    {&C::EQButtonLineImage4, R::Single, nullptr, 0, {u"EQButtonLineImage4"}},
    {&C::EQButtonLineImage5, R::Single, nullptr, 0, {u"EQButtonLineImage5"}},
    {&C::EQGraduationImage, R::Single, nullptr, 0, {u"EQGraduationImage"}},
    {&C::EQ60HzBarImage, R::Single, nullptr, 0, {u"EQ60HzBarImage"}},
    {&C::EQ300HzBarImage, R::Single, nullptr, 0, {u"EQ300HzBarImage"}},
    {&C::EQ1200HzBarImage, R::Single, nullptr, 0, {u"EQ1200HzBarImage"}},
    {&C::EQ3600HzBarImage, R::Single, nullptr, 0, {u"EQ3600HzBarImage"}},
    {&C::EQ12000HzBarImage, R::Single, nullptr, 0, {u"EQ12000HzBarImage"}},
    {&C::EQ60HzSliderImage, R::Single, nullptr, 0, {u"EQ60HzSliderImage"}},
    {&C::EQ300HzSliderImage, R::Single, nullptr, 0, {u"EQ300HzSliderImage"}},
    {&C::EQ1200HzSliderImage, R::Single, nullptr, 0, {u"EQ1200HzSliderImage"}},
    {&C::EQ3600HzSliderImage, R::Single, nullptr, 0, {u"EQ3600HzSliderImage"}},
    {&C::EQ12000HzSliderImage, R::Single, nullptr, 0, {u"EQ12000HzSliderImage"}},
    // Effect page
    {&C::Back_EffectImage, R::Single, nullptr, 0, {u"Back_EffectImage"}},
    {&C::EffectButtonNonImage, R::Radio, &S::CurrentEffect, 1,
     {u"EffectButtonNonImageUp", u"EffectButtonNonImageDown"}},
    {&C::EffectButtonTheaterImage, R::Radio, &S::CurrentEffect, 2,
     {u"EffectButtonTheaterImageUp", u"EffectButtonTheaterImageDown"}},
    {&C::EffectButtonBathroomImage, R::Radio, &S::CurrentEffect, 3,
     {u"EffectButtonBathroomImageUp", u"EffectButtonBathroomImageDown"}},
    {&C::EffectButtonLivingroomImage, R::Radio, &S::CurrentEffect, 4,
     {u"EffectButtonLivingroomImageUp", u"EffectButtonLivingroomImageDown"}},
    {&C::EffectButtonStoneGalleryImage, R::Radio, &S::CurrentEffect, 5,
     {u"EffectButtonStoneGalleryImageUp", u"EffectButtonStoneGalleryImageDown"}},
    {&C::EffectButtonLineImage1, R::Single, nullptr, 0, {u"EffectButtonLineImage1"}},
    {&C::EffectButtonLineImage2, R::Single, nullptr, 0, {u"EffectButtonLineImage2"}},
    {&C::EffectButtonLineImage3, R::Single, nullptr, 0, {u"EffectButtonLineImage3"}},
    {&C::EffectButtonLineImage4, R::Single, nullptr, 0, {u"EffectButtonLineImage4"}},
    {&C::EffectPicImage, R::Choice, &S::CurrentEffect, 0,
     {u"EffectPicNonImage", u"EffectPicTheaterImage", u"EffectPicBathroomImage", u"EffectPicLivingroomImage",
      u"EffectPicStoneGalleryImage"}},
    // Mic page
    {&C::Back_MicImage, R::Single, nullptr, 0, {u"Back_MicImage"}},
    {&C::MicBoostImage, R::Switch, &S::MicBoost, 0, {u"MicBoostImageUp", u"MicBoostImageDown"}},
    {&C::MicMuteImage, R::Switch, &S::MicMute, 0, {u"MicMuteImageUp", u"MicMuteImageDown"}},
    {&C::MicButtonLineImage, R::Single, nullptr, 0, {u"MicButtonLineImage"}},
    {&C::MicPicImage, R::Single, nullptr, 0, {u"MicPicImage"}},
    {&C::MicProgressImage, R::Single, nullptr, 0, {u"MicProgressImage"}},
    {&C::MicGainImage, R::Single, nullptr, 0, {u"MicGainImage"}},
    {&C::MicGraduationImage, R::Single, nullptr, 0, {u"MicGraduationImage"}},
    {&C::MicBarImage, R::Single, nullptr, 0, {u"MicBarImage"}},
    {&C::MicSliderImage, R::Single, nullptr, 0, {u"MicSliderImage"}},
    {&C::MicValueImage, R::Single, nullptr, 0, {u"MicValueImage"}},
    // Virtual 7.1 page
    {&C::Back_Virtual7p1Image, R::Single, nullptr, 0, {u"Back_Virtual7p1Image"}},
    {&C::VirtualEnableImage, R::Switch, &S::Virtual71Enabled, 0, {u"VirtualEnableImageUp", u"VirtualEnableImageDown"}},
    {&C::VirtualClockwiseImage, R::Switch, &S::RotateClockwise, 0,
     {u"VirtualClockwiseUpImage", u"VirtualClockwiseDownImage"}},
    {&C::VirtualCounterclockwiseImage, R::Switch, &S::RotateCounterclockwise, 0,
     {u"VirtualCounterclockwiseUpImage", u"VirtualCounterclockwiseDownImage"}},
    {&C::VirtualEnlargeImage, R::Switch, &S::EnlargeLayout, 0, {u"VirtualEnlargeUpImage", u"VirtualEnlargeDownImage"}},
    {&C::VirtualNarrowImage, R::Switch, &S::NarrowLayout, 0, {u"VirtualNarrowUpImage", u"VirtualNarrowDownImage"}},
    {&C::VirtualResetImage, R::PushButton, nullptr, 0, {u"VirtualResetUpImage", u"VirtualResetDownImage"}},
    {&C::VirtualPicImage, R::Single, nullptr, 0, {u"VirtualPicImage"}},
    {&C::VirtualCImage, R::Single, nullptr, 0, {u"VirtualCImage"}},
    {&C::VirtualLImage, R::Single, nullptr, 0, {u"VirtualLImage"}},
    {&C::VirtualLSImage, R::Single, nullptr, 0, {u"VirtualLSImage"}},
    {&C::VirtualLBImage, R::Single, nullptr, 0, {u"VirtualLBImage"}},
    {&C::VirtualRBImage, R::Single, nullptr, 0, {u"VirtualRBImage"}},
    {&C::VirtualRSImage, R::Single, nullptr, 0, {u"VirtualRSImage"}},
    {&C::VirtualRImage, R::Single, nullptr, 0, {u"VirtualRImage"}},
    {&C::VirtualSUBImage, R::Single, nullptr, 0, {u"VirtualSUBImage"}},
};

// A row is a label, its key and optionally a second key for the inactive state, which only
// DeviceActiveLabel has. An omitted second key is empty and is skipped when keys are compared,
// while a key used by two rows stops the build. Labels without a row pass the check: the five EQ
// value labels and the four D3 value labels have none.
constexpr LabelLayout kLabelLayout[] = {
    {&C::Menu1Label, u"LabelMenu1"},
    {&C::Menu2Label, u"LabelMenu2"},
    {&C::Menu3Label, u"LabelMenu3"},
    {&C::PageEQLabel, u"LabelPageEQ"},
    {&C::Page3DLabel, u"LabelPage3D"},
    {&C::PageEffectLabel, u"LabelPageEffect"},
    {&C::PageMicLabel, u"LabelPageMic"},
    {&C::PageVirtual7p1Label, u"LabelPageVirtual7ch1"},
    {&C::DeviceActiveLabel, u"LabelActive", u"LabelUnactive"},
    {&C::SyncLabel, u"LabelSync"},
    {&C::SettingLabel, u"LabelSetting"},
    {&C::SXLabel, u"LabelSX"},
    {&C::FeaturesLabel, u"LabelFeatures"},
    {&C::CompanyNameLabel, u"LabelCompanyName"},
    {&C::EQEQENLabel, u"LabelEQEnable"},
    {&C::EQ3DENLabel, u"LableEQ3DEnable"},
    {&C::EQResetLabel, u"LabelEQReset"},
    {&C::EQS1Label, u"LabelEQS1"},
    {&C::EQS2Label, u"LabelEQS2"},
    {&C::EQS3Label, u"LabelEQS3"},
    {&C::EQS4Label, u"LabelEQS4"},
    {&C::EQ60HzLabel, u"LabelEQ60Hz"},
    {&C::EQ300HzLabel, u"LabelEQ300Hz"},
    {&C::EQ1200HzLabel, u"LabelEQ1200Hz"},
    {&C::EQ3600HzLabel, u"LabelEQ3600Hz"},
    {&C::EQ12000HzLabel, u"LabelEQ12000Hz"},
    {&C::D33DENLabel, u"Label3DEnable"},
    {&C::D3FBMLabel, u"Label3DFBM"},
    {&C::D3ResetLabel, u"Label3DReset"},
    {&C::D3LChannelLabel, u"Label3DLeftChannel"},
    {&C::D3RChannelLabel, u"Label3DRightChannel"},
    {&C::D3ConnectLabel, u"Label3DConnection"},
    {&C::EffectNonLabel, u"LabelEffectNothing"},
    {&C::EffectTheaterLabel, u"LabelEffectTheater"},
    {&C::EffectBathroomLabel, u"LabelEffectBathroom"},
    {&C::EffectLivingroomLabel, u"LabelEffectLivingroom"},
    {&C::EffectStoneGalleryLabel, u"LabelEffectStoneGallery"},
    {&C::MicBoostLabel, u"LabelMicBoost"},
    {&C::MicMuteLabel, u"LabelMicMute"},
    {&C::MicGainLabel, u"LabelMicGain"},
    {&C::MicValueLabel, u"LabelMicValue"},
    {&C::VirtualENLabel, u"Label7ch1Enable"},
    {&C::VirtualClockwiseLabel, u"LabelVirtualClockwise"},
    {&C::VirtualCounterclockwiseLabel, u"LabelVirtualCounterclockwise"},
    {&C::VirtualEnlargeLabel, u"LabelVirtualEnlarge"},
    {&C::VirtualNarrowLabel, u"LabelVirtualNarrow"},
    {&C::VirtualResetLabel, u"Label7ch1Reset"},
};

#undef CONTROL

// A fault names itself and its entry in the compiler's message.
template <DesignFault Fault, size_t Entry>
struct SoundTable {
  // The condition depends on the template arguments, so it is tested only when a particular
  // SoundTable is instantiated, and the failing instantiation carries the fault and the row index
  // as its arguments.
  static_assert(Fault == DesignFault::None, "a table of the main window breaks a rule: see DesignFault");
  // Naming this member in the assertions below is what forces the instantiation; without such a
  // use the assertion inside the struct would not run.
  static constexpr bool value = true;
};
// Entry is a zero-based row of kDesign. A member added to MainFormControls without a row here
// gives MissingControl with Entry equal to the row count, while a row placed wrongly gives its own
// index.
constexpr DesignCheck kDesignCheck = CheckControlDesign(kDesign);
static_assert(SoundTable<kDesignCheck.Fault, kDesignCheck.Entry>::value);
// Looks up each row's member in kDesign, so removing a control there breaks the build here until
// its picture row goes too. A Switch row with a null setting, for example, yields
// RuleWithoutSetting at that row, which is what lets CurrentPictureKey read the setting without a
// null test.
constexpr DesignCheck kPageLayoutCheck = CheckPageLayout(kPageLayout, kDesign);
static_assert(SoundTable<kPageLayoutCheck.Fault, kPageLayoutCheck.Entry>::value);
// Uses the same lookup in kDesign for labels, and proves that no language record feeds two of
// them.
constexpr DesignCheck kLabelLayoutCheck = CheckLabelLayout(kLabelLayout, kDesign);
static_assert(SoundTable<kLabelLayoutCheck.Fault, kLabelLayoutCheck.Entry>::value);

// One overload per control type, picked at compile time from the type of the member being filled.
// A new control type in MainFormControls needs an overload of its own. Pictures take nothing from
// the row here; their records come through the page layout.
void Prepare(gui::TImage& image, const ControlDesign&) { image.SetTransparent(true); }
// Labels lie over pictures, so they are transparent to let the picture show. The caption is the
// text until a language record replaces it; value labels have none in the table and start empty.
void Prepare(gui::TLabel& label, const ControlDesign& entry) {
  label.SetTransparent(true);
  label.SetCaption(std::u16string(entry.Caption));
}
// Does nothing, but must exist: the creating lambda is compiled for each control type and calls
// Prepare in every case.
void Prepare(gui::TBevel&, const ControlDesign&) {}
// The check box is the one hidden helper with a caption, so it is the one whose overload reads the
// row.
void Prepare(gui::TCheckBox& box, const ControlDesign& entry) { box.SetCaption(std::u16string(entry.Caption)); }
void Prepare(gui::TListBox&, const ControlDesign&) {}
void Prepare(gui::TDirectoryListBox&, const ControlDesign&) {}

// A 16 x 16 icon of 32-bit pixels: a round blue badge with a white bar, on a
// clear ground. The file: directory, bitmap header, pixels bottom-up, then the
// AND mask (all 0: the alpha channel says what shows).
std::vector<uint8_t> MakeDesignTimeIcon() {
  // The drawing below assumes 16: the centre, the radius and the bar are written as plain numbers
  // and would not follow a change of this size.
  constexpr int32_t kSize = 16;
  constexpr uint32_t kMaskBytes = kSize * 4;  // rows of 16 bits padded to 32
  // Counts the bitmap header, the pixels and the mask, but not the directory: 40 + 1024 + 64 =
  // 1128. With the 22 bytes of directory the whole file is 1150 bytes.
  constexpr uint32_t kImageBytes = 40 + kSize * kSize * 4 + kMaskBytes;
  std::vector<uint8_t> out;
  // Appends the low byte first, as the icon format requires whatever the byte order of the
  // machine. Bits above the lowest 16 are dropped by the casts.
  auto le16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Writes the low half before the high half, so 1128, which is 0x468, becomes the bytes 68 04 00
  // 00.
  auto le32 = [&](uint32_t v) {
    le16(v & 0xFFFF);
    le16(v >> 16);
  };
  // The directory begins with a reserved word that must be 0. The pushes from here on are the file
  // layout itself, so their order and widths cannot change.
  le16(0);
  le16(1);  // an icon
  le16(1);  // one image
  // Width, then height. Each has a single byte in the directory entry, where 0 would stand for
  // 256, so 16 can be stored as it is.
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(0);  // no palette
  // The entry's reserved byte.
  out.push_back(0);
  le16(1);   // planes
  le16(32);  // bits per pixel
  // A reader takes this many bytes from the offset that follows, so it must match exactly what is
  // appended after the directory.
  le32(kImageBytes);
  // The directory is a 6-byte header plus one 16-byte entry. A second image would add another
  // entry and move this offset.
  le32(22);  // right after the directory
  // The bitmap header starts here with its own size.
  le32(40);
  le32(kSize);
  le32(kSize * 2);  // the colour rows and the mask rows
  // Planes and bits per pixel again, since the bitmap header carries its own copy of what the
  // directory entry says.
  le16(1);
  le16(32);
  // Compression, image size, two resolutions and two colour counts. Zero means uncompressed with
  // no palette, and these 24 bytes complete the 40 of the header.
  for (int i = 0; i < 6; ++i) le32(0);
  // Counts down because the bottom row is stored first; within a row the pixels go from left to
  // right.
  for (int32_t y = kSize - 1; y >= 0; --y) {
    for (int32_t x = 0; x < kSize; ++x) {
      // The centre of the icon falls between pixels, at 7.5. Doubling the coordinates keeps the
      // distance in whole numbers, from -15 to 15 in odd steps.
      const int32_t dx = 2 * x - 15;
      const int32_t dy = 2 * y - 15;
      // Both sides are in doubled units. Pixel (7, 1) gives 1 + 169 = 170 and is inside; pixel (7,
      // 0) gives 1 + 225 = 226, just above 225, so the outermost rows and columns stay clear and
      // the badge is 14 pixels across.
      const bool badge = dx * dx + dy * dy <= 15 * 15;
      // Eight pixels wide and two high, centred on 7.5 both ways, and wholly inside the badge.
      const bool bar = x >= 4 && x <= 11 && y >= 7 && y <= 8;
      const uint32_t argb = !badge ? 0x00000000u : bar ? 0xFFFFFFFFu : 0xFF1E5AA8u;
      // Writing the low byte first puts blue in front: 0xFF1E5AA8 is stored as A8 5A 1E FF.
      le32(argb);  // stored as B, G, R, A
    }
  }
  // The mask follows the last pixel row and is part of the size given in the directory, so it has
  // to be present even though it is all zero.
  out.insert(out.end(), kMaskBytes, 0);
  return out;
}

}  // namespace

// The three tables have static storage, so the spans handed out here and below stay valid for the
// whole run and can be kept without copying.
std::span<const ControlDesign> MainFormDesign() { return kDesign; }
std::span<const PictureLayout> MainFormPageLayout() { return kPageLayout; }
std::span<const LabelLayout> MainFormLabelLayout() { return kLabelLayout; }

// Creates one control per row and returns plain pointers to them. The controls are made through
// the form and nothing here frees them, so the pointers must not be used once the form has
// destroyed its controls.
MainFormControls CreateMainFormControls(gui::TForm& form) {
  // The loop fills every member, because the build check proves that kDesign names each one
  // exactly once. No pointer is left unset on return.
  MainFormControls controls;
  // The order matters: backgrounds come before the pictures of their page and pictures before
  // labels, so each later control lies on top of what it should cover.
  for (const ControlDesign& entry : kDesign) {
    // WithMember passes the row's typed member pointer, so the lambda is compiled once per control
    // type. The stated return type brings all of them back as TControl pointers for the common
    // settings below.
    gui::TControl* control = entry.WithMember([&](auto member) -> gui::TControl* {
      using Control = std::remove_pointer_t<std::remove_reference_t<decltype(controls.*member)>>;
      // The class to create is taken from the member's own type, so a row for CloseImage makes a
      // TImage and a row for Menu1Label a TLabel. The table needs no separate type field that
      // could disagree with the struct.
      Control& created = form.Create<Control>(std::u16string(entry.name));
      Prepare(created, entry);
      controls.*member = &created;
      return &created;
    });
    // A label and the picture beneath it carry the same non-zero value, such as SaveProfile on
    // Menu1Image and Menu1Label. This is how a press on the label can be traced to its picture.
    control->Tag = TagValue(entry.Tag);
    // Visible and Enabled are independent: Page3DLabel is both hidden and disabled, while most of
    // the other hidden controls stay enabled.
    control->SetVisible(entry.Visible);
    control->SetEnabled(entry.Enabled);
    // Labels keep the size of their text unless the design gives one.
    if (entry.Bounds.Width() != 0 || entry.Bounds.Height() != 0 || entry.Kind() != ControlKind::Label) {
      // Rows hold edges, but the call wants a size: the check box's {600, 470, 780, 487} becomes
      // 180 wide and 17 high at (600, 470). A picture with empty bounds gets size zero here and
      // shows nothing until a skin places it.
      control->SetBounds(entry.Bounds.Left, entry.Bounds.Top, entry.Bounds.Width(), entry.Bounds.Height());
    }
  }
  return controls;
}

// Builds the icon on the first call and keeps it. The vector is static because the returned span
// only points into it, and it is not changed afterwards, so earlier spans stay valid.
std::span<const uint8_t> DesignTimeIcon() {
  static const std::vector<uint8_t> icon = MakeDesignTimeIcon();
  return icon;
}

// Creates everything the window needs and returns pointers to it. It attaches no event handlers.
// The order below counts where one component is handed to another: the image list and the popup
// menu must exist before the tray icon takes them.
MainFormComponents CreateMainFormDesign(gui::TForm& form) {
  // Without a border there is no system title bar, so closing and minimizing depend on the
  // CloseImage and MinimizeImage pictures in the control table.
  form.SetBorderStyle(gui::TFormBorderStyle::bsNone);
  // The same size as MainFormImage in kDesign. Change both together, or the background no longer
  // matches the window.
  form.SetClientSize(800, 500);
  // Painting goes to an off-screen buffer first, which limits flicker where transparent pictures
  // and labels overlap.
  form.DoubleBuffered = true;
  form.Position = gui::TPosition::poScreenCenter;
  form.SetCaption(u"TonvexPanel");

  MainFormComponents design;
  // The component names given in this function are not covered by the build checks, which compare
  // names only within kDesign.
  design.ImageList = &form.Create<gui::TImageList>(u"ImageList");
  gui::TIcon designIcon;
  // Gives the list one image from the start, so the tray icon has something to show as soon as it
  // becomes visible.
  designIcon.LoadFromBytes(DesignTimeIcon());
  design.ImageList->AddIcon(designIcon);
  design.SaveDialog = &form.Create<gui::TSaveDialog>(u"SaveDialog");
  design.SaveDialog->Filter = std::u16string(kProfileFilter);
  // Only the save dialog proposes a file name; the open dialog shares the filter but starts
  // without one.
  design.SaveDialog->FileName = std::u16string(kProfileInitialName);
  design.OpenDialog = &form.Create<gui::TOpenDialog>(u"OpenDialog");
  design.OpenDialog->Filter = std::u16string(kProfileFilter);
  design.PopupMenu = &form.Create<gui::TPopupMenu>(u"PopupMenu");
  // Pairs a menu item's text with the member that will point to it, so the loop can create and
  // record each item in one step.
  struct MenuEntry {
    gui::TMenuItem* MainFormComponents::*Member;
    std::u16string_view name;
    std::u16string_view Caption;
  };
  // Items are added in this order, so the list is also the order of the menu.
  for (const MenuEntry& entry : {MenuEntry{&MainFormComponents::LanguageMenu, u"LanguageMenu", u"Language"},
                                 MenuEntry{&MainFormComponents::SkinMenu, u"SkinMenu", u"Skin"},
                                 MenuEntry{&MainFormComponents::CloseMenu, u"CloseMenu", u"Close"}}) {
    gui::TMenuItem& item = design.PopupMenu->Items().Add(std::u16string(entry.Caption));
    // Menu items are added to the menu and not made through Create with a name, so the name has to
    // be set separately.
    item.Name = std::u16string(entry.name);
    design.*entry.Member = &item;
  }
  design.CTrayIcon = &form.Create<gui::TCTrayIcon>(u"CTrayIcon");
  design.CTrayIcon->MinimizeToTray = true;
  // Links the tray icon to the menu filled just above, which makes Language, Skin and Close
  // reachable while the window is hidden.
  design.CTrayIcon->PopupMenu = design.PopupMenu;
  design.CTrayIcon->SetIcons(design.ImageList);
  // Shown last, once the menu and the icons are in place, so it does not appear empty.
  design.CTrayIcon->SetVisible(true);
  design.Timer = &form.Create<gui::TTimer>(u"Timer");
  // The interval is set before the timer is enabled, so it does not start with its default one.
  design.Timer->SetInterval(20);
  design.Timer->SetEnabled(true);

  design.Controls = CreateMainFormControls(form);
  return design;
}

// Only PushButton looks at pressed; the other rules ignore it. The other three state rules read
// Setting without a null test, so a row from outside the checked table must keep the same rules.
// The result views the text that the row's key refers to and copies nothing.
std::u16string_view CurrentPictureKey(const PictureLayout& entry, const settings::SoundSettings& settings,
                                      bool pressed) {
  switch (entry.Rule) {
    case PictureRule::Single:
      return entry.Keys[0];
    case PictureRule::PushButton:
      return entry.Keys[pressed ? 1 : 0];
    case PictureRule::Switch:
      // Any non-zero value counts as on, not just 1.
      return entry.Keys[settings.*entry.Setting != 0 ? 1 : 0];
    case PictureRule::Radio:
      // Rows that share a setting form a group. With EqPreset at 3, EQS3Image gets its down key
      // and the other three their up keys. Values start at 1, so a setting of 0 leaves the whole
      // group up.
      return entry.Keys[settings.*entry.Setting == entry.Value ? 1 : 0];
    case PictureRule::Choice: {
      // Settings count from 1 and keys from 0: CurrentEffect 3 gives index 2, the bathroom
      // picture.
      int32_t index = settings.*entry.Setting - 1;
      // The range is tested before the key is read, so a bad index never reaches the array. A
      // setting of 0 gives -1 and 6 gives 5, and both fall back to the first key. The empty test
      // serves rows with fewer than five keys, since CheckPageLayout asks for only the first two.
      if (index < 0 || index >= 5 || entry.Keys[index].empty()) return entry.Keys[0];
      return entry.Keys[index];
    }
  }
  // Reached only when Rule holds a value outside the enumerators. The first key is the one that
  // every rule requires, so it is the natural fallback.
  return entry.Keys[0];
}

}  // namespace tonvex::ui
