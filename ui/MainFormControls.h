/*
 * Gathers pointers to the main window's controls, so that code such as LayoutPage can reach them
 * through the pointers to members in its layout tables. Every pointer starts null and LayoutPage
 * follows them without a check, so the controls have to be created before any layout. The struct
 * frees nothing, and a copy of it points to the same controls. A const reference still lets a
 * function show or hide controls, because only the pointers become const, not what they point to.
 */
#pragma once
// The main window's controls as typed members, one for each control of its
// design table (MainFormTable), in the table's order. CreateMainFormControls
// fills every member; the table is checked at build time to name each member
// exactly once, so a control used here is always on the form.

#include "gui/Bevel.h"
#include "gui/CheckBox.h"
#include "gui/DirectoryListBox.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/ListBox.h"

namespace tonvex::ui {

// Holds nothing but control pointers: the design check counts them by size.
struct MainFormControls {
  // Main
  gui::TImage* MainFormImage = nullptr;
  // Its Tag is HideToTray, 0, the same value as that of a control that reacts to nothing, so the
  // Tag alone does not identify it.
  gui::TImage* CloseImage = nullptr;
  gui::TImage* MinimizeImage = nullptr;
  gui::TImage* DeviceActiveImage = nullptr;
  // The Tags of the three menu pictures are one above the number in the name: Menu1 has 2
  // (SaveProfile), Menu2 has 3 (LoadProfile) and Menu3 has 4 (About).
  gui::TImage* Menu1Image = nullptr;
  gui::TImage* Menu2Image = nullptr;
  gui::TImage* Menu3Image = nullptr;
  gui::TImage* LogoImage = nullptr;
  gui::TImage* LEDImage = nullptr;
  // The page Tags run in the same order as these five members, from PageEq, 23, to PageVirtual71,
  // 27.
  gui::TImage* PageEQImage = nullptr;
  gui::TImage* Page3DImage = nullptr;
  gui::TImage* PageEffectImage = nullptr;
  gui::TImage* PageMicImage = nullptr;
  gui::TImage* PageVirtual7p1Image = nullptr;
  gui::TImage* SyncImage = nullptr;
  // EQ
  gui::TImage* Back_EQImage = nullptr;
  gui::TImage* EQEQENImage = nullptr;
  gui::TImage* EQ3DENImage = nullptr;
  gui::TImage* EQResetImage = nullptr;
  // The preset Tags run from 9 to 12, and taking off kPresetTagOffset gives the number in the
  // name: for S3, 11 - 8 = 3.
  gui::TImage* EQS1Image = nullptr;
  gui::TImage* EQS2Image = nullptr;
  gui::TImage* EQS3Image = nullptr;
  gui::TImage* EQS4Image = nullptr;
  gui::TImage* EQButtonLineImage1 = nullptr;
  gui::TImage* EQButtonLineImage2 = nullptr;
  gui::TImage* EQButtonLineImage3 = nullptr;
  gui::TImage* EQButtonLineImage4 = nullptr;
  gui::TImage* EQButtonLineImage5 = nullptr;
  gui::TImage* EQGraduationImage = nullptr;
  gui::TImage* EQ60HzBarImage = nullptr;
  gui::TImage* EQ300HzBarImage = nullptr;
  gui::TImage* EQ1200HzBarImage = nullptr;
  gui::TImage* EQ3600HzBarImage = nullptr;
  gui::TImage* EQ12000HzBarImage = nullptr;
  // The slider Tags 29 to 33 follow this order of frequencies. A track's Tag is 100 higher: a
  // click on Eq1200HzTrack, 131, moves the slider with Tag 131 - 100 = 31.
  gui::TImage* EQ60HzSliderImage = nullptr;
  gui::TImage* EQ300HzSliderImage = nullptr;
  gui::TImage* EQ1200HzSliderImage = nullptr;
  gui::TImage* EQ3600HzSliderImage = nullptr;
  gui::TImage* EQ12000HzSliderImage = nullptr;
  // 3D
  gui::TImage* Back_3DImage = nullptr;
  gui::TImage* D33DENImage = nullptr;
  gui::TImage* D3FBMImage = nullptr;
  gui::TImage* D3ResetImage = nullptr;
  gui::TImage* D3LChannelImage = nullptr;
  gui::TImage* D3RChannelImage = nullptr;
  gui::TImage* D3ConnectionImage = nullptr;
  gui::TImage* D3AlphaImage = nullptr;
  gui::TImage* D3BetaImage = nullptr;
  gui::TImage* D3ButtonLineImage1 = nullptr;
  gui::TImage* D3ButtonLineImage2 = nullptr;
  gui::TImage* D3LAlphaGraduationImage = nullptr;
  gui::TImage* D3LBetaGraduationImage = nullptr;
  gui::TImage* D3RAlphaGraduationImage = nullptr;
  gui::TImage* D3RBetaGraduationImage = nullptr;
  gui::TImage* D3LAlphaBarImage = nullptr;
  gui::TImage* D3LBetaBarImage = nullptr;
  gui::TImage* D3RAlphaBarImage = nullptr;
  gui::TImage* D3RBetaBarImage = nullptr;
  // Beta comes before alpha here, as in the Tags 34 to 37, whereas the graduations and bars above
  // put alpha first. ControlTag defines no track Tags for these four: 134 to 137 are absent.
  gui::TImage* D3LBetaSliderImage = nullptr;
  gui::TImage* D3LAlphaSliderImage = nullptr;
  gui::TImage* D3RBetaSliderImage = nullptr;
  gui::TImage* D3RAlphaSliderImage = nullptr;
  // Effect
  gui::TImage* Back_EffectImage = nullptr;
  // The effect Tags 16 to 20 follow this order. Taking off kEffectTagOffset, 15, makes "no effect"
  // number 1, not 0, and the stone gallery number 5.
  gui::TImage* EffectButtonNonImage = nullptr;
  gui::TImage* EffectButtonTheaterImage = nullptr;
  gui::TImage* EffectButtonBathroomImage = nullptr;
  gui::TImage* EffectButtonLivingroomImage = nullptr;
  gui::TImage* EffectButtonStoneGalleryImage = nullptr;
  gui::TImage* EffectButtonLineImage1 = nullptr;
  gui::TImage* EffectButtonLineImage2 = nullptr;
  gui::TImage* EffectButtonLineImage3 = nullptr;
  gui::TImage* EffectButtonLineImage4 = nullptr;
  gui::TImage* EffectPicImage = nullptr;
  // Mic
  gui::TImage* Back_MicImage = nullptr;
  gui::TImage* MicBoostImage = nullptr;
  gui::TImage* MicMuteImage = nullptr;
  gui::TImage* MicButtonLineImage = nullptr;
  gui::TImage* MicPicImage = nullptr;
  gui::TImage* MicProgressImage = nullptr;
  gui::TImage* MicGainImage = nullptr;
  gui::TImage* MicGraduationImage = nullptr;
  gui::TImage* MicBarImage = nullptr;
  // The one slider outside the equalizer that has a track Tag: MicVolumeTrack, 138, less 100 gives
  // MicVolumeSlider, 38.
  gui::TImage* MicSliderImage = nullptr;
  gui::TImage* MicValueImage = nullptr;
  // Virtual 7.1
  gui::TImage* Back_Virtual7p1Image = nullptr;
  gui::TImage* VirtualEnableImage = nullptr;
  gui::TImage* VirtualClockwiseImage = nullptr;
  gui::TImage* VirtualCounterclockwiseImage = nullptr;
  // Enlarge stands before narrow here, but the Tags go the other way: NarrowLayout is 52 and
  // EnlargeLayout 53.
  gui::TImage* VirtualEnlargeImage = nullptr;
  gui::TImage* VirtualNarrowImage = nullptr;
  gui::TImage* VirtualResetImage = nullptr;
  gui::TImage* VirtualPicImage = nullptr;
  // The speaker members are not in Tag order. The Tags go L, R, C, Sub, LS, RS, LB, RB from 39 to
  // 46, so a position in this list cannot be turned into a Tag by adding an offset.
  gui::TImage* VirtualCImage = nullptr;
  gui::TImage* VirtualLImage = nullptr;
  gui::TImage* VirtualLSImage = nullptr;
  gui::TImage* VirtualLBImage = nullptr;
  gui::TImage* VirtualRBImage = nullptr;
  gui::TImage* VirtualRSImage = nullptr;
  gui::TImage* VirtualRImage = nullptr;
  gui::TImage* VirtualSUBImage = nullptr;
  // Page-tab separators
  gui::TBevel* Bevel2 = nullptr;
  gui::TBevel* Bevel3 = nullptr;
  gui::TBevel* Bevel4 = nullptr;
  // Labels
  gui::TLabel* Menu1Label = nullptr;
  // A press on a label is passed on by Tag, so a label and its picture have to keep the same Tag
  // when either one changes.
  gui::TLabel* Menu2Label = nullptr;
  gui::TLabel* Menu3Label = nullptr;
  gui::TLabel* PageEQLabel = nullptr;
  gui::TLabel* Page3DLabel = nullptr;
  gui::TLabel* PageEffectLabel = nullptr;
  gui::TLabel* PageMicLabel = nullptr;
  gui::TLabel* PageVirtual7p1Label = nullptr;
  // LayoutPage can take this label's text and page from a second record when DeviceActive is 0, so
  // its visibility may change with the device as well as with the page.
  gui::TLabel* DeviceActiveLabel = nullptr;
  gui::TLabel* SyncLabel = nullptr;
  gui::TLabel* SettingLabel = nullptr;
  gui::TLabel* SXLabel = nullptr;
  gui::TLabel* FeaturesLabel = nullptr;
  gui::TLabel* CompanyNameLabel = nullptr;
  gui::TLabel* EQEQENLabel = nullptr;
  gui::TLabel* EQ3DENLabel = nullptr;
  gui::TLabel* EQResetLabel = nullptr;
  gui::TLabel* EQS1Label = nullptr;
  gui::TLabel* EQS2Label = nullptr;
  gui::TLabel* EQS3Label = nullptr;
  gui::TLabel* EQS4Label = nullptr;
  gui::TLabel* EQ60HzLabel = nullptr;
  gui::TLabel* EQ300HzLabel = nullptr;
  gui::TLabel* EQ1200HzLabel = nullptr;
  gui::TLabel* EQ3600HzLabel = nullptr;
  gui::TLabel* EQ12000HzLabel = nullptr;
  gui::TLabel* EQ60HzValueLabel = nullptr;
  gui::TLabel* EQ300HzValueLabel = nullptr;
  gui::TLabel* EQ1200HzValueLabel = nullptr;
  gui::TLabel* EQ3600HzValueLabel = nullptr;
  gui::TLabel* EQ12000HzValueLabel = nullptr;
  gui::TLabel* D33DENLabel = nullptr;
  gui::TLabel* D3FBMLabel = nullptr;
  gui::TLabel* D3ResetLabel = nullptr;
  gui::TLabel* D3LChannelLabel = nullptr;
  gui::TLabel* D3RChannelLabel = nullptr;
  gui::TLabel* D3ConnectLabel = nullptr;
  // These four follow the order of the sliders, beta before alpha on each side, not that of the
  // bars.
  gui::TLabel* D3LBetaValueLabel = nullptr;
  gui::TLabel* D3LAlphaValueLabel = nullptr;
  gui::TLabel* D3RBetaValueLabel = nullptr;
  gui::TLabel* D3RAlphaValueLabel = nullptr;
  gui::TLabel* EffectNonLabel = nullptr;
  gui::TLabel* EffectTheaterLabel = nullptr;
  gui::TLabel* EffectBathroomLabel = nullptr;
  gui::TLabel* EffectLivingroomLabel = nullptr;
  gui::TLabel* EffectStoneGalleryLabel = nullptr;
  gui::TLabel* MicBoostLabel = nullptr;
  gui::TLabel* MicMuteLabel = nullptr;
  gui::TLabel* MicGainLabel = nullptr;
  gui::TLabel* MicValueLabel = nullptr;
  gui::TLabel* VirtualENLabel = nullptr;
  gui::TLabel* VirtualClockwiseLabel = nullptr;
  gui::TLabel* VirtualCounterclockwiseLabel = nullptr;
  gui::TLabel* VirtualEnlargeLabel = nullptr;
  gui::TLabel* VirtualNarrowLabel = nullptr;
  gui::TLabel* VirtualResetLabel = nullptr;
  // Hidden helpers: the listen-to-device switch, which no code shows or
  // enables, and the list boxes the language and skin menus are built with.
  gui::TCheckBox* ListenToDeviceCheckBox = nullptr;
  gui::TListBox* ListBoxLanguageMap = nullptr;
  gui::TDirectoryListBox* DirectoryListBox = nullptr;
};

}  // namespace tonvex::ui
