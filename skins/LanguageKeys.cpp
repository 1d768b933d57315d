/*
 * Holds the fixed reading order of a language file as two constant tables, handed out as spans.
 * LoadLanguage takes the font keys by position and walks the label keys from first to last, so the
 * order of the rows is part of the contract.
 */
#include "skins/LanguageKeys.h"

namespace tonvex::skins {

namespace {

// LoadLanguage reads index 0 as the Up colour, 1 as the Down colour, 2 as the font name and 3 as
// the size; a row moved here must be moved there too.
constexpr LanguageKey kGlobalFontKeys[] = {
    {kGlobalFontSection, u"ColorUp"},
    {kGlobalFontSection, u"ColorDown"},
    {kGlobalFontSection, u"Font"},
    {kGlobalFontSection, u"FontSize"},
};

// "LableEQ3DEnable" is spelt as the language files spell it.
constexpr LanguageKey kLabelKeys[] = {
    {u"Main", u"LabelMenu1"},
    {u"Main", u"LabelMenu2"},
    {u"Main", u"LabelMenu3"},
    {u"Main", u"LabelPageEQ"},
    {u"Main", u"LabelPage3D"},
    {u"Main", u"LabelPageEffect"},
    {u"Main", u"LabelPageMic"},
    {u"Main", u"LabelPageVirtual7ch1"},
    {u"Main", u"LabelActive"},
    {u"Main", u"LabelUnDriver"},
    {u"Main", u"LabelUnactive"},
    {u"Main", u"LabelSync"},
    {u"Main", u"LabelSetting"},
    {u"Main", u"LabelSX"},
    {u"Main", u"LabelFeatures"},
    {u"Main", u"LabelCompanyName"},
    {u"EQ", u"LabelEQEnable"},
    {u"EQ", u"LableEQ3DEnable"},
    {u"EQ", u"LabelEQReset"},
    {u"EQ", u"LabelEQS1"},
    {u"EQ", u"LabelEQS2"},
    {u"EQ", u"LabelEQS3"},
    {u"EQ", u"LabelEQS4"},
    {u"EQ", u"LabelEQ60Hz"},
    {u"EQ", u"LabelEQ300Hz"},
    {u"EQ", u"LabelEQ1200Hz"},
    {u"EQ", u"LabelEQ3600Hz"},
    {u"EQ", u"LabelEQ12000Hz"},
    {u"3D", u"Label3DEnable"},
    {u"3D", u"Label3DFBM"},
    {u"3D", u"Label3DReset"},
    {u"3D", u"Label3DLeftChannel"},
    {u"3D", u"Label3DRightChannel"},
    {u"3D", u"Label3DConnection"},
    {u"Effect", u"LabelEffectNothing"},
    {u"Effect", u"LabelEffectTheater"},
    {u"Effect", u"LabelEffectBathroom"},
    {u"Effect", u"LabelEffectLivingroom"},
    {u"Effect", u"LabelEffectStoneGallery"},
    {u"Mic", u"LabelMicBoost"},
    {u"Mic", u"LabelMicMute"},
    {u"Mic", u"LabelMicGain"},
    {u"Mic", u"LabelMicValue"},
    {u"Virtual7ch1", u"Label7ch1Enable"},
    {u"Virtual7ch1", u"LabelVirtualClockwise"},
    {u"Virtual7ch1", u"LabelVirtualCounterclockwise"},
    {u"Virtual7ch1", u"LabelVirtualEnlarge"},
    {u"Virtual7ch1", u"LabelVirtualNarrow"},
    {u"Virtual7ch1", u"Label7ch1Reset"},
    {u"About", u"LabelAbout"},
    {u"Main", u"LabelWarning"},
};

}  // namespace

// The spans refer to static tables, so they stay valid for the whole run.
std::span<const LanguageKey> GlobalFontKeys() { return kGlobalFontKeys; }
// Key names must differ across sections, because LoadLanguage files the records by key alone. A
// label that fails to convert also stops the rows after it: a bad entry in EQ leaves LabelWarning,
// the last row, unread.
std::span<const LanguageKey> LabelKeys() { return kLabelKeys; }

}  // namespace tonvex::skins
