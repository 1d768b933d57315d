/*
 * Writes the current language's texts and label styles on the main window's labels. ApplyTexts
 * goes through them group by group, and the small Texts helper looks up each record and applies
 * it, pressed or not according to the settings. Two labels then get a different caption on top of
 * their style: the preset name and the microphone value. The tab row is laid out in between, once
 * the tab labels have their new texts.
 */
#include "skins/ApplyTexts.h"

#include "platform/Text.h"

namespace tonvex::skins {

namespace {

constexpr int32_t kTabGap = 5;

// Holds references only, so it must not outlive the context and screen info it was made from;
// ApplyTexts keeps it as a local.
struct Texts {
  features::PanelContext& Context;
  const ui::CScreenInfo& Screen;
  // The record `key` on the label, Down while `down`.
  void Apply(gui::TLabel* label, std::u16string_view key, bool down = false) const {
    // ApplyLabelStyle takes the opposite flag, true for the normal look, so down is inverted here
    // and callers can pass their "is on" condition as it is.
    ui::ApplyLabelStyle(Context.Language.Get(key), *label, !down, Context.Language.Font, Screen);
  }
};

int32_t RightOf(const gui::TControl& control) { return control.Left() + control.Width(); }

// Separators right after each tab, the next tab 5 pixels after the separator.
void LayTabsInARow(const ui::MainFormControls& c) {
  // Each position is computed from the control placed just before it, so the statements cannot be
  // reordered. With the EQ tab at 20 and 40 wide, Bevel2 goes to 60; if that is 2 wide, the Effect
  // tab starts at 67. The labels' tops stay as they are.
  c.Bevel2->SetLeft(RightOf(*c.PageEQLabel));
  c.Bevel2->SetTop(c.PageEQLabel->Top());
  c.PageEffectLabel->SetLeft(RightOf(*c.Bevel2) + kTabGap);
  c.Bevel3->SetLeft(RightOf(*c.PageEffectLabel));
  c.Bevel3->SetTop(c.Bevel2->Top());
  c.PageMicLabel->SetLeft(RightOf(*c.Bevel3) + kTabGap);
  c.Bevel4->SetLeft(RightOf(*c.PageMicLabel));
  c.Bevel4->SetTop(c.Bevel2->Top());
  c.PageVirtual7p1Label->SetLeft(RightOf(*c.Bevel4) + kTabGap);
}

}  // namespace

// Settings are read and not changed, so it can be run again after a language or state change.
void ApplyTexts(features::PanelContext& context, const ui::CScreenInfo& screen) {
  const ui::MainFormControls& c = context.Controls;
  const settings::SoundSettings& s = context.Settings;
  const Texts t{context, screen};
  // 1.
  t.Apply(c.Menu1Label, u"LabelMenu1");
  t.Apply(c.Menu2Label, u"LabelMenu2");
  t.Apply(c.Menu3Label, u"LabelMenu3");
  // 2.
  t.Apply(c.PageEQLabel, u"LabelPageEQ", s.CurrentPage == 1);
  t.Apply(c.PageEffectLabel, u"LabelPageEffect", s.CurrentPage == 2);
  t.Apply(c.PageMicLabel, u"LabelPageMic", s.CurrentPage == 3);
  t.Apply(c.PageVirtual7p1Label, u"LabelPageVirtual7ch1", s.CurrentPage == 4);
  // This tab has no separator, and LayTabsInARow does not move it.
  t.Apply(c.Page3DLabel, u"LabelPage3D", s.CurrentPage == 5);
  // 3.
  if (c.Bevel2->Visible()) LayTabsInARow(c);
  // 4.
  t.Apply(c.DeviceActiveLabel, s.DeviceActive == 1 ? u"LabelActive" : u"LabelUnactive");
  // 5.
  t.Apply(c.SXLabel, u"LabelSX");
  constexpr std::u16string_view kPresetKeys[] = {u"LabelEQS1", u"LabelEQS2", u"LabelEQS3", u"LabelEQS4"};
  // Replaces the caption only, after LabelSX has set the style. EqPreset 2 reads index 1,
  // LabelEQS2; outside 1 to 4 the label keeps what LabelSX gave it.
  if (s.EqPreset >= 1 && s.EqPreset <= 4) c.SXLabel->SetCaption(context.Language.Get(kPresetKeys[s.EqPreset - 1]).text);
  // 6.
  t.Apply(c.SyncLabel, u"LabelSync");
  t.Apply(c.SettingLabel, u"LabelSetting");
  t.Apply(c.FeaturesLabel, u"LabelFeatures");
  t.Apply(c.CompanyNameLabel, u"LabelCompanyName");
  // 7.
  t.Apply(c.EQEQENLabel, u"LabelEQEnable", s.EqEnabled != 0);
  // The key is looked up in exactly this spelling; changing it here alone would ask for another
  // record.
  t.Apply(c.EQ3DENLabel, u"LableEQ3DEnable", s.Sound3DEnabled != 0);
  t.Apply(c.EQResetLabel, u"LabelEQReset");
  t.Apply(c.EQS1Label, u"LabelEQS1", s.EqPreset == 1);
  t.Apply(c.EQS2Label, u"LabelEQS2", s.EqPreset == 2);
  t.Apply(c.EQS3Label, u"LabelEQS3", s.EqPreset == 3);
  t.Apply(c.EQS4Label, u"LabelEQS4", s.EqPreset == 4);
  t.Apply(c.EQ60HzLabel, u"LabelEQ60Hz");
  t.Apply(c.EQ300HzLabel, u"LabelEQ300Hz");
  t.Apply(c.EQ1200HzLabel, u"LabelEQ1200Hz");
  t.Apply(c.EQ3600HzLabel, u"LabelEQ3600Hz");
  t.Apply(c.EQ12000HzLabel, u"LabelEQ12000Hz");
  // 8.
  t.Apply(c.D33DENLabel, u"Label3DEnable", s.Sound3DEnabled != 0);
  t.Apply(c.D3FBMLabel, u"Label3DFBM", s.FbmEnabled != 0);
  t.Apply(c.D3ResetLabel, u"Label3DReset");
  t.Apply(c.D3LChannelLabel, u"Label3DLeftChannel");
  t.Apply(c.D3RChannelLabel, u"Label3DRightChannel");
  t.Apply(c.D3ConnectLabel, u"Label3DConnection");
  // 9.
  t.Apply(c.EffectNonLabel, u"LabelEffectNothing", s.CurrentEffect == 1);
  t.Apply(c.EffectTheaterLabel, u"LabelEffectTheater", s.CurrentEffect == 2);
  t.Apply(c.EffectBathroomLabel, u"LabelEffectBathroom", s.CurrentEffect == 3);
  t.Apply(c.EffectLivingroomLabel, u"LabelEffectLivingroom", s.CurrentEffect == 4);
  t.Apply(c.EffectStoneGalleryLabel, u"LabelEffectStoneGallery", s.CurrentEffect == 5);
  // 10.
  t.Apply(c.MicBoostLabel, u"LabelMicBoost", s.MicBoost != 0);
  t.Apply(c.MicMuteLabel, u"LabelMicMute", s.MicMute != 0);
  t.Apply(c.MicGainLabel, u"LabelMicGain");
  t.Apply(c.MicValueLabel, u"LabelMicValue");
  // Must follow the line above, which would otherwise put the language's text over the number.
  c.MicValueLabel->SetCaption(DecimalText(s.MicVolume));
  // 11.
  t.Apply(c.VirtualENLabel, u"Label7ch1Enable", s.Virtual71Enabled != 0);
  t.Apply(c.VirtualClockwiseLabel, u"LabelVirtualClockwise", s.RotateClockwise != 0);
  t.Apply(c.VirtualCounterclockwiseLabel, u"LabelVirtualCounterclockwise", s.RotateCounterclockwise != 0);
  t.Apply(c.VirtualEnlargeLabel, u"LabelVirtualEnlarge", s.EnlargeLayout != 0);
  t.Apply(c.VirtualNarrowLabel, u"LabelVirtualNarrow", s.NarrowLayout != 0);
  t.Apply(c.VirtualResetLabel, u"Label7ch1Reset");
}

}  // namespace tonvex::skins
