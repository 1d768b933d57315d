/*
 * Defines which entries a skin description has and how their names map onto records, controls and
 * pages. LoadSkin walks the table through SkinKeys, sorts the rows by kind, and asks RecordKeyOf
 * and SectionPage where a picture belongs. ControlOf derives a control's name from the key, so
 * that the Up and Down pictures of one button lead to the same control. All of it is constant data
 * and lookups without side effects.
 */
#include "skins/SkinKeys.h"

namespace tonvex::skins {

namespace {

using K = SkinKeyKind;

// Row order matters, because a special key that fails ends the load: a malformed EQSlider leaves
// every row from Back_3DImage on unread, including the page tabs near the end. The third value is
// the kind, the fourth a control name for keys whose own name does not lead to it, and the last
// the number of integers of a special key. That number must cover the indexes ApplySpecial uses,
// such as n[2] for VirtualCenter with its 3. A new special key needs a branch there too.
constexpr SkinKey kSkinKeys[] = {
    // Main
    {u"Main", u"MainFormImage"},
    {u"Main", u"CloseImageUp"},
    {u"Main", u"CloseImageDown"},
    {u"Main", u"MinimizeImageUp"},
    {u"Main", u"MinimizeImageDown"},
    {u"Main", u"DeviceActiveImage"},
    {u"Main", u"Menu1ImageUp"},
    {u"Main", u"Menu1ImageDown"},
    {u"Main", u"Menu2ImageUp"},
    {u"Main", u"Menu2ImageDown"},
    {u"Main", u"Menu3ImageUp"},
    {u"Main", u"Menu3ImageDown"},
    {u"Main", u"LogoImage"},
    {u"Main", u"LedImageUp", K::Picture, u"LEDImage"},
    {u"Main", u"LedImageDown", K::Picture, u"LEDImage"},
    {u"Main", u"BackNotebook", K::Unused},
    // EQ
    {u"EQ", u"Back_EQImage"},
    {u"EQ", u"EQEQENImageUp"},
    {u"EQ", u"EQEQENImageDown"},
    {u"EQ", u"EQ3DENImageUp"},
    {u"EQ", u"EQ3DENImageDown"},
    {u"EQ", u"EQResetImageUp"},
    {u"EQ", u"EQResetImageDown"},
    {u"EQ", u"EQS1ImageUp"},
    {u"EQ", u"EQS1ImageDown"},
    {u"EQ", u"EQS2ImageUp"},
    {u"EQ", u"EQS2ImageDown"},
    {u"EQ", u"EQS3ImageUp"},
    {u"EQ", u"EQS3ImageDown"},
    {u"EQ", u"EQS4ImageUp"},
    {u"EQ", u"EQS4ImageDown"},
    {u"EQ", u"EQButtonLineImage1"},
    {u"EQ", u"EQButtonLineImage2"},
    {u"EQ", u"EQButtonLineImage3"},
    {u"EQ", u"EQButtonLineImage4"},
    {u"EQ", u"EQButtonLineImage5"},
    {u"EQ", u"EQGraduationImage"},
    {u"EQ", u"EQ60HzBarImage"},
    {u"EQ", u"EQ300HzBarImage"},
    {u"EQ", u"EQ1200HzBarImage"},
    {u"EQ", u"EQ3600HzBarImage"},
    {u"EQ", u"EQ12000HzBarImage"},
    {u"EQ", u"EQ60HzSliderImage"},
    {u"EQ", u"EQ300HzSliderImage"},
    {u"EQ", u"EQ1200HzSliderImage"},
    {u"EQ", u"EQ3600HzSliderImage"},
    {u"EQ", u"EQ12000HzSliderImage"},
    {u"EQ", u"EQSlider", K::Special, {}, 2},
    // 3D
    {u"3D", u"Back_3DImage"},
    {u"3D", u"D33DENImageUp"},
    {u"3D", u"D33DENImageDown"},
    {u"3D", u"D3FBMImageUp"},
    {u"3D", u"D3FBMImageDown"},
    {u"3D", u"D3ResetImageUp"},
    {u"3D", u"D3ResetImageDown"},
    {u"3D", u"D3LChannelImage"},
    {u"3D", u"D3RChannelImage"},
    {u"3D", u"D3ConnectionImage"},
    {u"3D", u"D3AlphaIndepImage", K::Picture, u"D3AlphaImage"},
    {u"3D", u"D3AlphaDepImage", K::Picture, u"D3AlphaImage"},
    {u"3D", u"D3AlphaInvImage", K::Picture, u"D3AlphaImage"},
    {u"3D", u"D3BetaIndepImage", K::Picture, u"D3BetaImage"},
    {u"3D", u"D3BetaDepImage", K::Picture, u"D3BetaImage"},
    {u"3D", u"D3BetaInvImage", K::Picture, u"D3BetaImage"},
    {u"3D", u"D3ButtonLineImage1"},
    {u"3D", u"D3ButtonLineImage2"},
    {u"3D", u"D3LAlphaGraduationImage"},
    {u"3D", u"D3LBetaGraduationImage"},
    {u"3D", u"D3RAlphaGraduationImage"},
    {u"3D", u"D3RBetaGraduationImage"},
    {u"3D", u"D3LAlphaBarImage"},
    {u"3D", u"D3LBetaBarImage"},
    {u"3D", u"D3RAlphaBarImage"},
    {u"3D", u"D3RBetaBarImage"},
    {u"3D", u"D3LAlphaSliderImage"},
    {u"3D", u"D3LBetaSliderImage"},
    {u"3D", u"D3RAlphaSliderImage"},
    {u"3D", u"D3RBetaSliderImage"},
    // Effect
    {u"Effect", u"Back_EffectImage"},
    {u"Effect", u"EffectButtonNonImageUp"},
    {u"Effect", u"EffectButtonNonImageDown"},
    {u"Effect", u"EffectButtonTheaterImageUp"},
    {u"Effect", u"EffectButtonTheaterImageDown"},
    {u"Effect", u"EffectButtonBathroomImageUp"},
    {u"Effect", u"EffectButtonBathroomImageDown"},
    {u"Effect", u"EffectButtonLivingroomImageUp"},
    {u"Effect", u"EffectButtonLivingroomImageDown"},
    {u"Effect", u"EffectButtonStoneGalleryImageUp"},
    {u"Effect", u"EffectButtonStoneGalleryImageDown"},
    {u"Effect", u"EffectButtonLineImage1"},
    {u"Effect", u"EffectButtonLineImage2"},
    {u"Effect", u"EffectButtonLineImage3"},
    {u"Effect", u"EffectButtonLineImage4"},
    {u"Effect", u"EffectPicNonImage", K::Picture, u"EffectPicImage"},
    {u"Effect", u"EffectPicTheaterImage", K::Picture, u"EffectPicImage"},
    {u"Effect", u"EffectPicBathroomImage", K::Picture, u"EffectPicImage"},
    {u"Effect", u"EffectPicLivingroomImage", K::Picture, u"EffectPicImage"},
    {u"Effect", u"EffectPicStoneGalleryImage", K::Picture, u"EffectPicImage"},
    {u"Effect", u"EffectPanel", K::Unused},
    // Mic
    {u"Mic", u"Back_MicImage"},
    {u"Mic", u"MicBoostImageUp"},
    {u"Mic", u"MicBoostImageDown"},
    {u"Mic", u"MicMuteImageUp"},
    {u"Mic", u"MicMuteImageDown"},
    {u"Mic", u"MicButtonLineImage"},
    {u"Mic", u"MicPicImage"},
    {u"Mic", u"MicProgressImage"},
    {u"Mic", u"MicGainImage"},
    {u"Mic", u"MicGraduationImage"},
    {u"Mic", u"MicBarImage"},
    {u"Mic", u"MicSliderImage"},
    {u"Mic", u"MicValueImage"},
    {u"Mic", u"MicPanel", K::Unused},
    {u"Mic", u"MicSlider", K::Special, {}, 2},
    {u"Mic", u"MicProgressLength", K::Special, {}, 1},
    // Virtual7ch1
    {u"Virtual7ch1", u"Back_Virtual7p1Image"},
    {u"Virtual7ch1", u"VirtualEnableImageUp"},
    {u"Virtual7ch1", u"VirtualEnableImageDown"},
    {u"Virtual7ch1", u"VirtualClockwiseUpImage"},
    {u"Virtual7ch1", u"VirtualClockwiseDownImage"},
    {u"Virtual7ch1", u"VirtualCounterclockwiseUpImage"},
    {u"Virtual7ch1", u"VirtualCounterclockwiseDownImage"},
    {u"Virtual7ch1", u"VirtualEnlargeUpImage"},
    {u"Virtual7ch1", u"VirtualEnlargeDownImage"},
    {u"Virtual7ch1", u"VirtualNarrowUpImage"},
    {u"Virtual7ch1", u"VirtualNarrowDownImage"},
    {u"Virtual7ch1", u"VirtualResetUpImage"},
    {u"Virtual7ch1", u"VirtualResetDownImage"},
    {u"Virtual7ch1", u"VirtualPicImage"},
    {u"Virtual7ch1", u"VirtualCImage"},
    {u"Virtual7ch1", u"VirtualLImage"},
    {u"Virtual7ch1", u"VirtualLSImage"},
    {u"Virtual7ch1", u"VirtualLBImage"},
    {u"Virtual7ch1", u"VirtualRBImage"},
    {u"Virtual7ch1", u"VirtualRSImage"},
    {u"Virtual7ch1", u"VirtualRImage"},
    {u"Virtual7ch1", u"VirtualSUBImage"},
    {u"Virtual7ch1", u"VirtualPanel", K::Unused},
    {u"Virtual7ch1", u"VirtualCenter", K::Special, {}, 3},
    // About
    {u"About", u"LogoImage"},
    // Main
    {u"Main", u"PageEQUpImage"},
    {u"Main", u"PageEffectUpImage"},
    {u"Main", u"PageMicUpImage"},
    {u"Main", u"PageVirtual7p1UpImage"},
    {u"Main", u"PageEQDownImage"},
    {u"Main", u"PageEffectDownImage"},
    {u"Main", u"PageMicDownImage"},
    {u"Main", u"PageVirtual7p1DownImage"},
    {u"Main", u"BevelLine", K::Special, {}, 1},
};

// The state word stands after "Image" in some keys and before it in others. No key can match two
// of these endings, so their order does not matter.
constexpr std::u16string_view kEndings[] = {u"ImageUp", u"ImageDown", u"UpImage", u"DownImage"};

// Pairs a section name with the page its entries belong to unless they name another.
struct SectionOfPage {
  std::u16string_view Section;
  int32_t Page;
};
// The numbers do not follow the reading order: 3D is read after EQ but is page 5. Page 0 also
// switches off the OldVersion offsets in the field readers, so giving Main or About another number
// would move their entries in old skins.
constexpr SectionOfPage kSectionPages[] = {
    {u"Main", 0}, {u"EQ", 1}, {u"Effect", 2}, {u"Mic", 3}, {u"Virtual7ch1", 4}, {u"3D", 5}, {u"About", 0},
};

}  // namespace

// The span refers to a static table and stays valid for the whole run.
std::span<const SkinKey> SkinKeys() { return kSkinKeys; }

// Records are filed by name without the section, and LogoImage occurs in both Main and About. The
// About row therefore takes a separate name; under its own key it would overwrite the Main record,
// which is read earlier. The test looks at the section alone, so a second picture in About would
// land on the same record.
std::u16string_view RecordKeyOf(const SkinKey& key) {
  return key.Section == u"About" ? kAboutLogoRecord : key.Key;
}

// A control named in the row wins. It is needed where the rule below would miss: LedImageUp would
// give "LedImage" instead of "LEDImage", and D3AlphaIndepImage has no state ending to remove.
std::u16string ControlOf(const SkinKey& key) {
  if (!key.Control.empty()) return std::u16string(key.Control);
  for (std::u16string_view ending : kEndings) {
    // The strict size test keeps a key that consists of nothing but an ending whole, rather than
    // reducing it to a bare "Image".
    if (key.Key.size() > ending.size() && key.Key.ends_with(ending)) {
      // The whole ending is cut and "Image" put back: "CloseImageUp" loses 7 characters, leaving
      // "Close", and becomes "CloseImage"; "PageEQDownImage" loses 9 and becomes "PageEQImage".
      return std::u16string(key.Key.substr(0, key.Key.size() - ending.size())) + u"Image";
    }
  }
  // Keys without a state ending, such as "MicGainImage", are already the control's name.
  return std::u16string(key.Key);
}

// Serves both loaders, so pictures and labels of one section get the same default page. The match
// is exact, including upper and lower case.
int32_t SectionPage(std::u16string_view section) {
  for (const SectionOfPage& entry : kSectionPages) {
    if (entry.Section == section) return entry.Page;
  }
  // An unknown section is treated like Main: page 0, without offsets.
  return 0;
}

}  // namespace tonvex::skins
