#include "ui/MainFormTable.h"

#include <string>

#include "gui/Bevel.h"
#include "gui/Image.h"
#include "gui/ImageList.h"
#include "gui/Label.h"
#include "gui/Menu.h"
#include "gui/Timer.h"
#include "gui/TrayIcon.h"

namespace tonvex::ui {

namespace {

using K = ControlKind;
using R = PictureRule;
using S = Setting;

// Pictures first (backgrounds at the bottom), then the separators, then the
// labels that lie over the pictures. Bounds other than the background's come
// from the skin and the language. The 3D page is hidden in the design (its tab
// label disabled too): only a skin that gives its pictures shows it.
constexpr MainFormControl kControls[] = {
    // Main
    {K::Image, u"MainFormImage", 0, {0, 0, 800, 500}, {}},
    {K::Image, u"CloseImage", 0, {}, {}},
    {K::Image, u"MinimizeImage", 1, {}, {}},
    {K::Image, u"DeviceActiveImage", 0, {}, {}},
    {K::Image, u"Menu1Image", 2, {}, {}},
    {K::Image, u"Menu2Image", 3, {}, {}},
    {K::Image, u"Menu3Image", 4, {}, {}},
    {K::Image, u"LogoImage", 0, {}, {}},
    {K::Image, u"LEDImage", 51, {}, {}},
    {K::Image, u"PageEQImage", 23, {}, {}},
    {K::Image, u"Page3DImage", 24, {}, {}, false},
    {K::Image, u"PageEffectImage", 25, {}, {}},
    {K::Image, u"PageMicImage", 26, {}, {}},
    {K::Image, u"PageVirtual7p1Image", 27, {}, {}},
    {K::Image, u"SyncImage", 28, {}, {}, false},
    // EQ
    {K::Image, u"Back_EQImage", 0, {}, {}},
    {K::Image, u"EQEQENImage", 7, {}, {}},
    {K::Image, u"EQ3DENImage", 8, {}, {}},
    {K::Image, u"EQResetImage", 5, {}, {}},
    {K::Image, u"EQS1Image", 9, {}, {}},
    {K::Image, u"EQS2Image", 10, {}, {}},
    {K::Image, u"EQS3Image", 11, {}, {}},
    {K::Image, u"EQS4Image", 12, {}, {}},
    {K::Image, u"EQButtonLineImage1", 0, {}, {}},
    {K::Image, u"EQButtonLineImage2", 0, {}, {}},
    {K::Image, u"EQButtonLineImage3", 0, {}, {}},
    {K::Image, u"EQButtonLineImage4", 0, {}, {}},
    {K::Image, u"EQButtonLineImage5", 0, {}, {}},
    {K::Image, u"EQGraduationImage", 0, {}, {}},
    {K::Image, u"EQ60HzBarImage", 129, {}, {}},
    {K::Image, u"EQ300HzBarImage", 130, {}, {}},
    {K::Image, u"EQ1200HzBarImage", 131, {}, {}},
    {K::Image, u"EQ3600HzBarImage", 132, {}, {}},
    {K::Image, u"EQ12000HzBarImage", 133, {}, {}},
    {K::Image, u"EQ60HzSliderImage", 29, {}, {}},
    {K::Image, u"EQ300HzSliderImage", 30, {}, {}},
    {K::Image, u"EQ1200HzSliderImage", 31, {}, {}},
    {K::Image, u"EQ3600HzSliderImage", 32, {}, {}},
    {K::Image, u"EQ12000HzSliderImage", 33, {}, {}},
    // 3D
    {K::Image, u"Back_3DImage", 0, {}, {}, false},
    {K::Image, u"D33DENImage", 0, {}, {}, false},
    {K::Image, u"D3FBMImage", 13, {}, {}, false},
    {K::Image, u"D3ResetImage", 6, {}, {}, false},
    {K::Image, u"D3LChannelImage", 0, {}, {}, false},
    {K::Image, u"D3RChannelImage", 0, {}, {}, false},
    {K::Image, u"D3ConnectionImage", 0, {}, {}, false},
    {K::Image, u"D3AlphaImage", 14, {}, {}, false},
    {K::Image, u"D3BetaImage", 15, {}, {}, false},
    {K::Image, u"D3ButtonLineImage1", 0, {}, {}, false},
    {K::Image, u"D3ButtonLineImage2", 0, {}, {}, false},
    {K::Image, u"D3LAlphaGraduationImage", 0, {}, {}, false},
    {K::Image, u"D3LBetaGraduationImage", 0, {}, {}, false},
    {K::Image, u"D3RAlphaGraduationImage", 0, {}, {}, false},
    {K::Image, u"D3RBetaGraduationImage", 0, {}, {}, false},
    {K::Image, u"D3LAlphaBarImage", 0, {}, {}, false},
    {K::Image, u"D3LBetaBarImage", 0, {}, {}, false},
    {K::Image, u"D3RAlphaBarImage", 0, {}, {}, false},
    {K::Image, u"D3RBetaBarImage", 0, {}, {}, false},
    {K::Image, u"D3LBetaSliderImage", 34, {}, {}, false},
    {K::Image, u"D3LAlphaSliderImage", 35, {}, {}, false},
    {K::Image, u"D3RBetaSliderImage", 36, {}, {}, false},
    {K::Image, u"D3RAlphaSliderImage", 37, {}, {}, false},
    // Effect
    {K::Image, u"Back_EffectImage", 0, {}, {}},
    {K::Image, u"EffectButtonNonImage", 16, {}, {}},
    {K::Image, u"EffectButtonTheaterImage", 17, {}, {}},
    {K::Image, u"EffectButtonBathroomImage", 18, {}, {}},
    {K::Image, u"EffectButtonLivingroomImage", 19, {}, {}},
    {K::Image, u"EffectButtonStoneGalleryImage", 20, {}, {}},
    {K::Image, u"EffectButtonLineImage1", 0, {}, {}},
    {K::Image, u"EffectButtonLineImage2", 0, {}, {}},
    {K::Image, u"EffectButtonLineImage3", 0, {}, {}},
    {K::Image, u"EffectButtonLineImage4", 0, {}, {}},
    {K::Image, u"EffectPicImage", 0, {}, {}},
    // Mic
    {K::Image, u"Back_MicImage", 0, {}, {}},
    {K::Image, u"MicBoostImage", 21, {}, {}},
    {K::Image, u"MicMuteImage", 22, {}, {}},
    {K::Image, u"MicButtonLineImage", 0, {}, {}},
    {K::Image, u"MicPicImage", 0, {}, {}},
    {K::Image, u"MicProgressImage", 0, {}, {}},
    {K::Image, u"MicGainImage", 0, {}, {}},
    {K::Image, u"MicGraduationImage", 0, {}, {}},
    {K::Image, u"MicBarImage", 138, {}, {}},
    {K::Image, u"MicSliderImage", 38, {}, {}},
    {K::Image, u"MicValueImage", 0, {}, {}},
    // Virtual 7.1
    {K::Image, u"Back_Virtual7p1Image", 0, {}, {}},
    {K::Image, u"VirtualEnableImage", 47, {}, {}},
    {K::Image, u"VirtualClockwiseImage", 49, {}, {}},
    {K::Image, u"VirtualCounterclockwiseImage", 50, {}, {}},
    {K::Image, u"VirtualEnlargeImage", 53, {}, {}},
    {K::Image, u"VirtualNarrowImage", 52, {}, {}},
    {K::Image, u"VirtualResetImage", 48, {}, {}},
    {K::Image, u"VirtualPicImage", 0, {}, {}},
    {K::Image, u"VirtualCImage", 41, {}, {}},
    {K::Image, u"VirtualLImage", 39, {}, {}},
    {K::Image, u"VirtualLSImage", 43, {}, {}},
    {K::Image, u"VirtualLBImage", 45, {}, {}},
    {K::Image, u"VirtualRBImage", 46, {}, {}},
    {K::Image, u"VirtualRSImage", 44, {}, {}},
    {K::Image, u"VirtualRImage", 40, {}, {}},
    {K::Image, u"VirtualSUBImage", 42, {}, {}},
    // Page-tab separators
    {K::Bevel, u"Bevel2", 0, {}, {}},
    {K::Bevel, u"Bevel3", 0, {}, {}},
    {K::Bevel, u"Bevel4", 0, {}, {}},
    // Labels over the pictures, with the Tags of their pictures
    {K::Label, u"Menu1Label", 2, {}, u"Save"},
    {K::Label, u"Menu2Label", 3, {}, u"Load"},
    {K::Label, u"Menu3Label", 4, {}, u"About"},
    {K::Label, u"PageEQLabel", 23, {}, u"EQ"},
    {K::Label, u"Page3DLabel", 24, {}, u"3D", false, false},
    {K::Label, u"PageEffectLabel", 25, {}, u"Effect"},
    {K::Label, u"PageMicLabel", 26, {}, u"Mic"},
    {K::Label, u"PageVirtual7p1Label", 27, {}, u"Virtual7.1"},
    {K::Label, u"DeviceActiveLabel", 0, {}, u"Device Unactive"},
    {K::Label, u"SyncLabel", 28, {}, u"Synchronization", false},
    {K::Label, u"SettingLabel", 0, {}, u"Current Sound Settings : "},
    {K::Label, u"SXLabel", 0, {}, {}},
    {K::Label, u"FeaturesLabel", 0, {}, {}},
    {K::Label, u"CompanyNameLabel", 0, {}, {}},
    {K::Label, u"EQEQENLabel", 7, {}, u"EQ-EN"},
    {K::Label, u"EQ3DENLabel", 8, {}, u"3D-EN"},
    {K::Label, u"EQResetLabel", 5, {}, u"RESET"},
    {K::Label, u"EQS1Label", 9, {}, u"S1"},
    {K::Label, u"EQS2Label", 10, {}, u"S2"},
    {K::Label, u"EQS3Label", 11, {}, u"S3"},
    {K::Label, u"EQS4Label", 12, {}, u"S4"},
    {K::Label, u"EQ60HzLabel", 0, {}, u"60HZ"},
    {K::Label, u"EQ300HzLabel", 0, {}, u"300HZ"},
    {K::Label, u"EQ1200HzLabel", 0, {}, u"1200HZ"},
    {K::Label, u"EQ3600HzLabel", 0, {}, u"3600HZ"},
    {K::Label, u"EQ12000HzLabel", 0, {}, u"12000HZ"},
    {K::Label, u"EQ60HzValueLabel", 29, {}, {}, false},
    {K::Label, u"EQ300HzValueLabel", 30, {}, {}, false},
    {K::Label, u"EQ1200HzValueLabel", 31, {}, {}, false},
    {K::Label, u"EQ3600HzValueLabel", 32, {}, {}, false},
    {K::Label, u"EQ12000HzValueLabel", 33, {}, {}, false},
    {K::Label, u"D33DENLabel", 0, {}, u"3D-EN", false},
    {K::Label, u"D3FBMLabel", 13, {}, u"FBM", false},
    {K::Label, u"D3ResetLabel", 6, {}, u"RESET", false},
    {K::Label, u"D3LChannelLabel", 0, {}, u"L CHANNEL", false},
    {K::Label, u"D3RChannelLabel", 0, {}, u"R CHANNEL", false},
    {K::Label, u"D3ConnectLabel", 0, {}, u"CONNECTION", false},
    {K::Label, u"D3LBetaValueLabel", 34, {}, {}, false},
    {K::Label, u"D3LAlphaValueLabel", 35, {}, {}, false},
    {K::Label, u"D3RBetaValueLabel", 36, {}, {}, false},
    {K::Label, u"D3RAlphaValueLabel", 37, {}, {}, false},
    {K::Label, u"EffectNonLabel", 16, {}, u"Nothing"},
    {K::Label, u"EffectTheaterLabel", 17, {}, u"Theater"},
    {K::Label, u"EffectBathroomLabel", 18, {}, u"Bathroom"},
    {K::Label, u"EffectLivingroomLabel", 19, {}, u"Living room"},
    {K::Label, u"EffectStoneGalleryLabel", 20, {}, u"StoneGallery"},
    {K::Label, u"MicBoostLabel", 21, {}, u"Mic Boost"},
    {K::Label, u"MicMuteLabel", 22, {}, u"Mic Mute"},
    {K::Label, u"MicGainLabel", 0, {}, u"Mic Gain"},
    {K::Label, u"MicValueLabel", 38, {}, {}},
    {K::Label, u"VirtualENLabel", 47, {}, u"7ch1-EN"},
    {K::Label, u"VirtualClockwiseLabel", 49, {}, u"CW"},
    {K::Label, u"VirtualCounterclockwiseLabel", 50, {}, u"CCW"},
    {K::Label, u"VirtualEnlargeLabel", 53, {}, u"Enlarge"},
    {K::Label, u"VirtualNarrowLabel", 52, {}, u"Narrow"},
    {K::Label, u"VirtualResetLabel", 48, {}, u"RESET"},
};

constexpr PictureLayout kPageLayout[] = {
    {u"MainFormImage", R::Single, S::None, 0, {u"MainFormImage"}},
    {u"CloseImage", R::PushButton, S::None, 0, {u"CloseImageUp", u"CloseImageDown"}},
    {u"MinimizeImage", R::PushButton, S::None, 0, {u"MinimizeImageUp", u"MinimizeImageDown"}},
    {u"DeviceActiveImage", R::Single, S::None, 0, {u"DeviceActiveImage"}},
    {u"Menu1Image", R::PushButton, S::None, 0, {u"Menu1ImageUp", u"Menu1ImageDown"}},
    {u"Menu2Image", R::PushButton, S::None, 0, {u"Menu2ImageUp", u"Menu2ImageDown"}},
    {u"Menu3Image", R::PushButton, S::None, 0, {u"Menu3ImageUp", u"Menu3ImageDown"}},
    {u"LogoImage", R::Single, S::None, 0, {u"LogoImage"}},
    {u"PageEQImage", R::Radio, S::CurrentPage, 1, {u"PageEQUpImage", u"PageEQDownImage"}, true},
    {u"PageEffectImage", R::Radio, S::CurrentPage, 2, {u"PageEffectUpImage", u"PageEffectDownImage"}, true},
    {u"PageMicImage", R::Radio, S::CurrentPage, 3, {u"PageMicUpImage", u"PageMicDownImage"}, true},
    {u"PageVirtual7p1Image", R::Radio, S::CurrentPage, 4, {u"PageVirtual7p1UpImage", u"PageVirtual7p1DownImage"}, true},
    {u"LEDImage", R::Switch, S::LedOn, 0, {u"LedImageUp", u"LedImageDown"}},
    // EQ page
    {u"Back_EQImage", R::Single, S::None, 0, {u"Back_EQImage"}},
    {u"EQEQENImage", R::Switch, S::EqEnabled, 0, {u"EQEQENImageUp", u"EQEQENImageDown"}},
    {u"EQ3DENImage", R::Switch, S::Sound3DEnabled, 0, {u"EQ3DENImageUp", u"EQ3DENImageDown"}},
    {u"EQResetImage", R::PushButton, S::None, 0, {u"EQResetImageUp", u"EQResetImageDown"}},
    {u"EQS1Image", R::Radio, S::EqPreset, 1, {u"EQS1ImageUp", u"EQS1ImageDown"}},
    {u"EQS2Image", R::Radio, S::EqPreset, 2, {u"EQS2ImageUp", u"EQS2ImageDown"}},
    {u"EQS3Image", R::Radio, S::EqPreset, 3, {u"EQS3ImageUp", u"EQS3ImageDown"}},
    {u"EQS4Image", R::Radio, S::EqPreset, 4, {u"EQS4ImageUp", u"EQS4ImageDown"}},
    {u"EQButtonLineImage1", R::Single, S::None, 0, {u"EQButtonLineImage1"}},
    {u"EQButtonLineImage2", R::Single, S::None, 0, {u"EQButtonLineImage2"}},
    {u"EQButtonLineImage3", R::Single, S::None, 0, {u"EQButtonLineImage3"}},
    {u"EQButtonLineImage4", R::Single, S::None, 0, {u"EQButtonLineImage4"}},
    {u"EQButtonLineImage5", R::Single, S::None, 0, {u"EQButtonLineImage5"}},
    {u"EQGraduationImage", R::Single, S::None, 0, {u"EQGraduationImage"}},
    {u"EQ60HzBarImage", R::Single, S::None, 0, {u"EQ60HzBarImage"}},
    {u"EQ300HzBarImage", R::Single, S::None, 0, {u"EQ300HzBarImage"}},
    {u"EQ1200HzBarImage", R::Single, S::None, 0, {u"EQ1200HzBarImage"}},
    {u"EQ3600HzBarImage", R::Single, S::None, 0, {u"EQ3600HzBarImage"}},
    {u"EQ12000HzBarImage", R::Single, S::None, 0, {u"EQ12000HzBarImage"}},
    {u"EQ60HzSliderImage", R::Single, S::None, 0, {u"EQ60HzSliderImage"}},
    {u"EQ300HzSliderImage", R::Single, S::None, 0, {u"EQ300HzSliderImage"}},
    {u"EQ1200HzSliderImage", R::Single, S::None, 0, {u"EQ1200HzSliderImage"}},
    {u"EQ3600HzSliderImage", R::Single, S::None, 0, {u"EQ3600HzSliderImage"}},
    {u"EQ12000HzSliderImage", R::Single, S::None, 0, {u"EQ12000HzSliderImage"}},
    // Effect page
    {u"Back_EffectImage", R::Single, S::None, 0, {u"Back_EffectImage"}},
    {u"EffectButtonNonImage", R::Radio, S::CurrentEffect, 1, {u"EffectButtonNonImageUp", u"EffectButtonNonImageDown"}},
    {u"EffectButtonTheaterImage", R::Radio, S::CurrentEffect, 2,
     {u"EffectButtonTheaterImageUp", u"EffectButtonTheaterImageDown"}},
    {u"EffectButtonBathroomImage", R::Radio, S::CurrentEffect, 3,
     {u"EffectButtonBathroomImageUp", u"EffectButtonBathroomImageDown"}},
    {u"EffectButtonLivingroomImage", R::Radio, S::CurrentEffect, 4,
     {u"EffectButtonLivingroomImageUp", u"EffectButtonLivingroomImageDown"}},
    {u"EffectButtonStoneGalleryImage", R::Radio, S::CurrentEffect, 5,
     {u"EffectButtonStoneGalleryImageUp", u"EffectButtonStoneGalleryImageDown"}},
    {u"EffectButtonLineImage1", R::Single, S::None, 0, {u"EffectButtonLineImage1"}},
    {u"EffectButtonLineImage2", R::Single, S::None, 0, {u"EffectButtonLineImage2"}},
    {u"EffectButtonLineImage3", R::Single, S::None, 0, {u"EffectButtonLineImage3"}},
    {u"EffectButtonLineImage4", R::Single, S::None, 0, {u"EffectButtonLineImage4"}},
    {u"EffectPicImage", R::Choice, S::CurrentEffect, 0,
     {u"EffectPicNonImage", u"EffectPicTheaterImage", u"EffectPicBathroomImage", u"EffectPicLivingroomImage",
      u"EffectPicStoneGalleryImage"}},
    // Mic page
    {u"Back_MicImage", R::Single, S::None, 0, {u"Back_MicImage"}},
    {u"MicBoostImage", R::Switch, S::MicBoost, 0, {u"MicBoostImageUp", u"MicBoostImageDown"}},
    {u"MicMuteImage", R::Switch, S::MicMute, 0, {u"MicMuteImageUp", u"MicMuteImageDown"}},
    {u"MicButtonLineImage", R::Single, S::None, 0, {u"MicButtonLineImage"}},
    {u"MicPicImage", R::Single, S::None, 0, {u"MicPicImage"}},
    {u"MicProgressImage", R::Single, S::None, 0, {u"MicProgressImage"}},
    {u"MicGainImage", R::Single, S::None, 0, {u"MicGainImage"}},
    {u"MicGraduationImage", R::Single, S::None, 0, {u"MicGraduationImage"}},
    {u"MicBarImage", R::Single, S::None, 0, {u"MicBarImage"}},
    {u"MicSliderImage", R::Single, S::None, 0, {u"MicSliderImage"}},
    {u"MicValueImage", R::Single, S::None, 0, {u"MicValueImage"}},
    // Virtual 7.1 page
    {u"Back_Virtual7p1Image", R::Single, S::None, 0, {u"Back_Virtual7p1Image"}},
    {u"VirtualEnableImage", R::Switch, S::Virtual71Enabled, 0, {u"VirtualEnableImageUp", u"VirtualEnableImageDown"}},
    {u"VirtualClockwiseImage", R::Switch, S::RotateClockwise, 0,
     {u"VirtualClockwiseUpImage", u"VirtualClockwiseDownImage"}},
    {u"VirtualCounterclockwiseImage", R::Switch, S::RotateCounterclockwise, 0,
     {u"VirtualCounterclockwiseUpImage", u"VirtualCounterclockwiseDownImage"}},
    {u"VirtualEnlargeImage", R::Switch, S::EnlargeLayout, 0, {u"VirtualEnlargeUpImage", u"VirtualEnlargeDownImage"}},
    {u"VirtualNarrowImage", R::Switch, S::NarrowLayout, 0, {u"VirtualNarrowUpImage", u"VirtualNarrowDownImage"}},
    {u"VirtualResetImage", R::PushButton, S::None, 0, {u"VirtualResetUpImage", u"VirtualResetDownImage"}},
    {u"VirtualPicImage", R::Single, S::None, 0, {u"VirtualPicImage"}},
    {u"VirtualCImage", R::Single, S::None, 0, {u"VirtualCImage"}},
    {u"VirtualLImage", R::Single, S::None, 0, {u"VirtualLImage"}},
    {u"VirtualLSImage", R::Single, S::None, 0, {u"VirtualLSImage"}},
    {u"VirtualLBImage", R::Single, S::None, 0, {u"VirtualLBImage"}},
    {u"VirtualRBImage", R::Single, S::None, 0, {u"VirtualRBImage"}},
    {u"VirtualRSImage", R::Single, S::None, 0, {u"VirtualRSImage"}},
    {u"VirtualRImage", R::Single, S::None, 0, {u"VirtualRImage"}},
    {u"VirtualSUBImage", R::Single, S::None, 0, {u"VirtualSUBImage"}},
};

constexpr LabelLayout kLabelLayout[] = {
    {u"Menu1Label", u"LabelMenu1"},
    {u"Menu2Label", u"LabelMenu2"},
    {u"Menu3Label", u"LabelMenu3"},
    {u"PageEQLabel", u"LabelPageEQ"},
    {u"Page3DLabel", u"LabelPage3D"},
    {u"PageEffectLabel", u"LabelPageEffect"},
    {u"PageMicLabel", u"LabelPageMic"},
    {u"PageVirtual7p1Label", u"LabelPageVirtual7ch1"},
    {u"DeviceActiveLabel", u"LabelActive", u"LabelUnactive"},
    {u"SyncLabel", u"LabelSync"},
    {u"SettingLabel", u"LabelSetting"},
    {u"SXLabel", u"LabelSX"},
    {u"FeaturesLabel", u"LabelFeatures"},
    {u"CompanyNameLabel", u"LabelCompanyName"},
    {u"EQEQENLabel", u"LabelEQEnable"},
    {u"EQ3DENLabel", u"LableEQ3DEnable"},
    {u"EQResetLabel", u"LabelEQReset"},
    {u"EQS1Label", u"LabelEQS1"},
    {u"EQS2Label", u"LabelEQS2"},
    {u"EQS3Label", u"LabelEQS3"},
    {u"EQS4Label", u"LabelEQS4"},
    {u"EQ60HzLabel", u"LabelEQ60Hz"},
    {u"EQ300HzLabel", u"LabelEQ300Hz"},
    {u"EQ1200HzLabel", u"LabelEQ1200Hz"},
    {u"EQ3600HzLabel", u"LabelEQ3600Hz"},
    {u"EQ12000HzLabel", u"LabelEQ12000Hz"},
    {u"D33DENLabel", u"Label3DEnable"},
    {u"D3FBMLabel", u"Label3DFBM"},
    {u"D3ResetLabel", u"Label3DReset"},
    {u"D3LChannelLabel", u"Label3DLeftChannel"},
    {u"D3RChannelLabel", u"Label3DRightChannel"},
    {u"D3ConnectLabel", u"Label3DConnection"},
    {u"EffectNonLabel", u"LabelEffectNothing"},
    {u"EffectTheaterLabel", u"LabelEffectTheater"},
    {u"EffectBathroomLabel", u"LabelEffectBathroom"},
    {u"EffectLivingroomLabel", u"LabelEffectLivingroom"},
    {u"EffectStoneGalleryLabel", u"LabelEffectStoneGallery"},
    {u"MicBoostLabel", u"LabelMicBoost"},
    {u"MicMuteLabel", u"LabelMicMute"},
    {u"MicGainLabel", u"LabelMicGain"},
    {u"MicValueLabel", u"LabelMicValue"},
    {u"VirtualENLabel", u"Label7ch1Enable"},
    {u"VirtualClockwiseLabel", u"LabelVirtualClockwise"},
    {u"VirtualCounterclockwiseLabel", u"LabelVirtualCounterclockwise"},
    {u"VirtualEnlargeLabel", u"LabelVirtualEnlarge"},
    {u"VirtualNarrowLabel", u"LabelVirtualNarrow"},
    {u"VirtualResetLabel", u"Label7ch1Reset"},
};

}  // namespace

std::span<const MainFormControl> MainFormControls() { return kControls; }
std::span<const PictureLayout> MainFormPageLayout() { return kPageLayout; }
std::span<const LabelLayout> MainFormLabelLayout() { return kLabelLayout; }

void CreateMainFormControls(gui::TForm& form) {
  for (const MainFormControl& c : kControls) {
    gui::TControl* control = nullptr;
    std::u16string name(c.name);
    switch (c.kind) {
      case ControlKind::Image: {
        auto& image = form.Create<gui::TImage>(name);
        image.SetTransparent(true);
        control = &image;
        break;
      }
      case ControlKind::Label: {
        auto& label = form.Create<gui::TLabel>(name);
        label.SetTransparent(true);
        label.SetCaption(std::u16string(c.caption));
        control = &label;
        break;
      }
      case ControlKind::Bevel:
        control = &form.Create<gui::TBevel>(name);
        break;
    }
    control->Tag = c.tag;
    control->SetVisible(c.visible);
    control->SetEnabled(c.enabled);
    if (c.bounds.Width() != 0 || c.bounds.Height() != 0 || c.kind != ControlKind::Label) {
      control->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
    }
  }
}

void CreateMainFormDesign(gui::TForm& form) {
  form.SetBorderStyle(gui::TFormBorderStyle::bsNone);
  form.SetClientSize(800, 500);
  form.DoubleBuffered = true;
  form.Position = gui::TPosition::poScreenCenter;
  form.SetCaption(u"TonvexPanel");

  auto& images = form.Create<gui::TImageList>(u"ImageList");
  auto& menu = form.Create<gui::TPopupMenu>(u"PopupMenu");
  struct MenuEntry {
    std::u16string_view name;
    std::u16string_view caption;
  };
  for (const MenuEntry& entry : {MenuEntry{u"LanguageMenu", u"Language"}, MenuEntry{u"SkinMenu", u"Skin"},
                                 MenuEntry{u"CloseMenu", u"Close"}}) {
    menu.Items().Add(std::u16string(entry.caption)).Name = std::u16string(entry.name);
  }
  auto& tray = form.Create<gui::TCTrayIcon>(u"CTrayIcon");
  tray.MinimizeToTray = true;
  tray.PopupMenu = &menu;
  tray.SetIcons(&images);
  tray.SetVisible(true);
  auto& timer = form.Create<gui::TTimer>(u"Timer");
  timer.SetInterval(20);
  timer.SetEnabled(true);

  CreateMainFormControls(form);
}

std::u16string_view CurrentPictureKey(const PictureLayout& entry, const SettingReader& settings, bool pressed) {
  switch (entry.rule) {
    case PictureRule::Single:
      return entry.keys[0];
    case PictureRule::PushButton:
      return entry.keys[pressed ? 1 : 0];
    case PictureRule::Switch:
      return entry.keys[settings(entry.setting) != 0 ? 1 : 0];
    case PictureRule::Radio:
      return entry.keys[settings(entry.setting) == entry.value ? 1 : 0];
    case PictureRule::Choice: {
      int32_t index = settings(entry.setting) - 1;
      if (index < 0 || index >= 5 || entry.keys[index].empty()) return entry.keys[0];
      return entry.keys[index];
    }
  }
  return entry.keys[0];
}

}  // namespace tonvex::ui
