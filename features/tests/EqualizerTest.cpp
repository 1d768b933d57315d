// The equalizer on the simulated chip: start-up, band writes, presets, EQ-EN,
// RESET and the engine bit, read back from the chip's registers and reports.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "device/SoundParams.h"
#include "features/tests/PanelFixture.h"
#include "gui/Image.h"
#include "gui/Label.h"

namespace tonvex::features::testing {
namespace {

using Writes = std::vector<RegisterWrite>;
using Bands = std::array<uint16_t, 5>;

// Reads the stored record in ParamImage, not the working EqParams, so a check through it proves
// what was kept for the preset. Presets count from 1 here, as EqPresetSlot expects.
Bands PresetBands(const Panel& panel, int32_t preset) {
  EqParams params;
  UnpackEqSlot(EqPresetSlot(preset), params, panel.equalizer.ParamImage);
  return params.band;
}

// Stores bands as preset n, the way a slider move leaves them.
void StoreBands(Panel& panel, int32_t preset, const Bands& bands) {
  // Only the bands are replaced, so the other working fields, such as switch7, stay as they were.
  // The working set still holds these bands afterwards, which is why the tests call ShowPreset(0)
  // before going on. StorePreset counts from 0, hence the minus one.
  panel.equalizer.EqParams.band = bands;
  panel.equalizer.StorePreset(preset - 1);
}

// Callers index the result from 0 to 4, so the five slider pointers must stay declared one after
// another, in band order, starting with the 60 Hz one.
gui::TImage* const* Sliders(const Panel& panel) { return &panel.controls.EQ60HzSliderImage; }
// The labels are listed by name in band order, so index 0 is 60 Hz and index 4 is 12000 Hz,
// matching the sliders and EqParams.band.
std::vector<gui::TLabel*> ValueLabels(const Panel& panel) {
  const auto& c = panel.controls;
  return {c.EQ60HzValueLabel, c.EQ300HzValueLabel, c.EQ1200HzValueLabel, c.EQ3600HzValueLabel,
          c.EQ12000HzValueLabel};
}

TEST(EqualizerTest, FreshStartHasFourFlatPresetsAndSendsNothing) {
  Panel panel;
  panel.PlugChip();
  panel.Chip().ClearLog();
  // Set to 1 so that the 0 expected below can only come from InitEqualizer.
  panel.settings.EqEnabled = 1;
  panel.equalizer.InitEqualizer();

  EXPECT_TRUE(panel.Chip().Log().empty());
  EXPECT_EQ(panel.settings.EqEnabled, 0);
  EXPECT_EQ(panel.settings.EqPreset, 1);
  for (int32_t preset = 1; preset <= 4; ++preset) {
    SCOPED_TRACE(preset);
    EqParams params;
    UnpackEqSlot(EqPresetSlot(preset), params, panel.equalizer.ParamImage);
    EXPECT_EQ(params, EqParams{});
    EXPECT_EQ(panel.equalizer.SliderPositions[preset - 1], (std::array<int32_t, 5>{60, 60, 60, 60, 60}));
  }
  for (int band = 0; band < 5; ++band) {
    // A flat band is 0x400, which lies 60 pixels down a travel of 120, so picture, caption and
    // SliderPositions must all agree on the middle.
    EXPECT_EQ(Sliders(panel)[band]->Top(), kSliderTop + 60);
    EXPECT_EQ(ValueLabels(panel)[band]->Caption(), u"400");
  }
  EXPECT_EQ(panel.Shows(*panel.controls.EQEQENImage), u"EQEQENImageUp");
  EXPECT_EQ(panel.controls.EQEQENLabel->Font().Color, UpColorOf(u"LabelEQEnable"));
}

TEST(EqualizerTest, ShowPresetRedrawsEqEnWithoutChangingIt) {
  Panel panel;
  // One panel serves both rounds, so the second must turn the Down picture back to Up. ShowPreset
  // takes a zero-based index, so 0 is S1.
  for (int32_t enabled : {1, 0}) {
    panel.settings.EqEnabled = enabled;
    panel.equalizer.ShowPreset(0);
    EXPECT_EQ(panel.settings.EqEnabled, enabled);
    EXPECT_EQ(panel.Shows(*panel.controls.EQEQENImage), enabled ? u"EQEQENImageDown" : u"EQEQENImageUp");
  }
}

TEST(EqualizerTest, ASliderMoveWritesTheSwitchThenItsBand) {
  struct Case {
    const char* What;
    ui::ControlTag Slider;
    int32_t Offset;
    int32_t EqEnabled;
    uint8_t Register129;  // as the chip holds it before
    std::vector<RegisterWrite> Writes;
  };
  using T = ui::ControlTag;
  // A band takes two registers from 0x120 + 2 * band, low byte first: 0x9FF for band 0 becomes
  // 0xFF in 0x120 and 0x09 in 0x121. Band 4's high bits share 0x129 with the bypass bit, so that
  // register is written twice: 0x5A gains bit 7 and becomes 0xDA, then its low four bits take the
  // 0xF of 0xFFF, giving 0xDF. The switch is written even when the bit already agrees, as in the
  // 3600 Hz case.
  const Case cases[] = {
      // EQ off: the bypass bit is set first.
      {"1200 Hz to the top", T::Eq1200HzSlider, 0, 0, 0x00, {{0x129, 0x80}, {0x124, 0xFF}, {0x125, 0x0F}}},
      {"1200 Hz to the bottom", T::Eq1200HzSlider, 120, 0, 0x00, {{0x129, 0x80}, {0x124, 0x00}, {0x125, 0x00}}},
      {"60 Hz a quarter down", T::Eq60HzSlider, 30, 1, 0x80, {{0x129, 0x00}, {0x120, 0xFF}, {0x121, 0x09}}},
      {"3600 Hz three quarters down", T::Eq3600HzSlider, 90, 1, 0x00, {{0x129, 0x00}, {0x126, 0x00}, {0x127, 0x02}}},
      // Band 4 keeps bits 4 to 7 of 0x129 as the chip reports them (after the bypass bit).
      {"12000 Hz to the top", T::Eq12000HzSlider, 0, 0, 0x5A, {{0x129, 0xDA}, {0x128, 0xFF}, {0x129, 0xDF}}},
      {"12000 Hz to the middle", T::Eq12000HzSlider, 60, 1, 0xB5, {{0x129, 0x35}, {0x128, 0x00}, {0x129, 0x34}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.settings.EqEnabled = c.EqEnabled;
    panel.Chip().SetRegister(0x129, c.Register129);
    panel.Chip().ClearLog();
    // Slider tags run consecutively in band order, so the distance from the 60 Hz tag is the band
    // index.
    const int32_t band = ui::TagValue(c.Slider) - ui::TagValue(T::Eq60HzSlider);
    // The value comes from the slider's place relative to the top of its travel, so the slider has
    // to be moved before the call.
    Sliders(panel)[band]->SetTop(kSliderTop + c.Offset);

    panel.equalizer.SetBandFromSlider(ui::TagValue(c.Slider));

    EXPECT_EQ(panel.Writes(), c.Writes);
    // Each of the two sequences (the switch, the band) ends with its report.
    const auto sent = panel.Chip().SentReports();
    // The end report is 17 zero bytes. The count shows that both sequences were closed, and the
    // check of the last report shows that nothing follows the second one.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::vector<uint8_t>(17, 0)), 2);
    EXPECT_EQ(sent.back(), std::vector<uint8_t>(17, 0));
  }
}

TEST(EqualizerTest, WithoutSyncASliderMoveKeepsItsValueAndWritesNoRegister) {
  Panel panel;
  panel.PlugChip();
  panel.settings.DeviceSync = 0;
  panel.Chip().ClearLog();
  panel.controls.EQ300HzSliderImage->SetTop(kSliderTop);
  panel.equalizer.SetBandFromSlider(ui::TagValue(ui::ControlTag::Eq300HzSlider));
  // The top of the travel gives 0xFFF, and the working band takes it although the chip is left
  // alone.
  EXPECT_EQ(panel.equalizer.EqParams.band[1], 0xFFF);
  EXPECT_TRUE(panel.Writes().empty());
  // One end report still goes out with sync off, and it is the only report; a move in sync sends
  // two.
  EXPECT_EQ(panel.Chip().SentReports(), std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(17, 0)});
}

TEST(EqualizerTest, SelectingS3WithEqOffWritesItsBandsAndKeepsTheBypass) {
  Panel panel;
  panel.PlugChip();
  const Bands s3 = {0x123, 0x456, 0x789, 0xABC, 0xDEF};
  StoreBands(panel, 3, s3);
  // Shows S1 first, so the click on S3 is a real change of preset and the working bands have to be
  // loaded from S3's record.
  panel.equalizer.ShowPreset(0);
  panel.Chip().ClearLog();

  panel.Click(*panel.controls.EQS3Image);

  EXPECT_EQ(panel.settings.EqPreset, 3);
  // Each band is split low byte first: 0x123 gives 0x23, 0x01. The list stops at 0x128, the low
  // byte of 0xDEF, because 0x129 mixes band bits with switches and is checked by mask.
  const uint8_t bands[] = {0x23, 0x01, 0x56, 0x04, 0x89, 0x07, 0xBC, 0x0A, 0xEF};
  for (uint16_t i = 0; i < 9; ++i) EXPECT_EQ(panel.Chip().Register(0x120 + i), bands[i]) << std::hex << 0x120 + i;
  // 0x80 for the bypass plus 0x0D from 0xDEF makes 0x8D; the mask leaves out bits 4 to 6, which do
  // not belong to the equalizer's value here.
  EXPECT_EQ(panel.Chip().Register(0x129) & 0x8F, 0x8D);  // bypass set, band 4's high bits
  EXPECT_EQ(panel.Chip().Register(0x129) & 0x10, 0);     // 3D off
  // The buttons, the name beside the current settings, the sliders.
  const gui::TImage* buttons[] = {panel.controls.EQS1Image, panel.controls.EQS2Image, panel.controls.EQS3Image,
                                  panel.controls.EQS4Image};
  const gui::TLabel* labels[] = {panel.controls.EQS1Label, panel.controls.EQS2Label, panel.controls.EQS3Label,
                                 panel.controls.EQS4Label};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    const std::u16string n = std::u16string(1, static_cast<char16_t>(u'1' + i));
    EXPECT_EQ(panel.Shows(*buttons[i]), i == 2 ? u"EQS" + n + u"ImageDown" : u"EQS" + n + u"ImageUp");
    // The four labels take the colours of S1's record.
    EXPECT_EQ(labels[i]->Font().Color, i == 2 ? DownColorOf(u"LabelEQS1") : UpColorOf(u"LabelEQS1"));
  }
  EXPECT_EQ(panel.controls.SXLabel->Caption(), u"S3");
  const char16_t* captions[] = {u"123", u"456", u"789", u"abc", u"def"};
  // Captions show the band in lowercase hexadecimal without a prefix, so 0xABC reads abc.
  for (int band = 0; band < 5; ++band) EXPECT_EQ(ValueLabels(panel)[band]->Caption(), captions[band]);
  EXPECT_EQ(panel.equalizer.EqParams.band, s3);
}

TEST(EqualizerTest, EqEnTwiceMovesTheEngineBitOnlyWhile3DIsOff) {
  // The state expected after one click on EQ-EN. The second step starts from what the first left
  // behind, so their order matters.
  struct Step {
    int32_t EqEnabled;
    uint8_t Register100;
    bool Bypass;  // bit 7 of 0x129
  };
  struct Case {
    const char* What;
    int32_t Sound3D;
    Step First, Second;
    bool EngineTouched;
  };
  // The chip starts with 0x100 = 0x41 and the bypass bit of 0x129 set.
  const Case cases[] = {
      {"3D off", 0, {1, 0x45, false}, {0, 0x41, true}, true},
      // While 3D is on the engine bit is the 3D switch's.
      {"3D on", 1, {1, 0x41, false}, {0, 0x41, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.settings.Sound3DEnabled = c.Sound3D;
    // The engine bit is bit 2 of 0x100: switching on turns 0x41 into 0x45, and switching off
    // restores 0x41.
    panel.Chip().SetRegister(0x100, 0x41);
    panel.Chip().SetRegister(0x129, 0x94);
    panel.Chip().ClearLog();
    for (const Step& step : {c.First, c.Second}) {
      panel.Click(*panel.controls.EQEQENImage);
      EXPECT_EQ(panel.settings.EqEnabled, step.EqEnabled);
      EXPECT_EQ(panel.Chip().Register(0x100), step.Register100);
      EXPECT_EQ((panel.Chip().Register(0x129) & 0x80) != 0, step.Bypass);
      EXPECT_EQ(panel.Shows(*panel.controls.EQEQENImage), step.EqEnabled ? u"EQEQENImageDown" : u"EQEQENImageUp");
      // The selected preset keeps the switch.
      EqParams s1;
      UnpackEqSlot(EqPresetSlot(1), s1, panel.equalizer.ParamImage);
      // switch7 has the sense of the bypass bit, the reverse of EqEnabled: 0 means the equalizer
      // is on.
      EXPECT_EQ(s1.switch7, step.EqEnabled ? 0 : 1);
    }
    // The value of 0x100 alone cannot tell an untouched register from one rewritten with the same
    // 0x41, so the write log decides.
    bool wrote100 = false;
    for (const RegisterWrite& w : panel.Writes()) wrote100 |= w.Address == 0x100;
    EXPECT_EQ(wrote100, c.EngineTouched);
  }
}

TEST(EqualizerTest, ResetFlattensOnlyTheSelectedPreset) {
  Panel panel;
  panel.PlugChip();
  // All twenty values differ from the flat 0x400, so a reset that reached a wrong preset would
  // show.
  const Bands presets[] = {{0x111, 0x222, 0x333, 0x444, 0x555},
                           {0xFFF, 0x000, 0x9FF, 0x200, 0x800},
                           {0x010, 0x020, 0x030, 0x040, 0x050},
                           {0xAAA, 0xBBB, 0xCCC, 0xDDD, 0xEEE}};
  for (int32_t preset = 1; preset <= 4; ++preset) StoreBands(panel, preset, presets[preset - 1]);
  // The working bands are still S4's after the loop. Showing S1 loads its own bands, so the EQ-EN
  // click below does not store S4's under S1.
  panel.equalizer.ShowPreset(0);
  panel.Click(*panel.controls.EQEQENImage);  // EQ on, stored with S1
  panel.Click(*panel.controls.EQS2Image);
  // 0xFFF is S2's first band; unless S2 is really selected here, the checks after the reset mean
  // nothing.
  ASSERT_EQ(panel.controls.EQ60HzValueLabel->Caption(), u"fff");
  panel.Chip().ClearLog();

  panel.Click(*panel.controls.EQResetLabel);

  EXPECT_EQ(PresetBands(panel, 2), (Bands{1024, 1024, 1024, 1024, 1024}));
  for (int32_t preset : {1, 3, 4}) EXPECT_EQ(PresetBands(panel, preset), presets[preset - 1]) << preset;
  EXPECT_EQ(panel.settings.EqEnabled, 1);
  EXPECT_EQ(panel.settings.EqPreset, 2);
  for (int band = 0; band < 5; ++band) {
    EXPECT_EQ(Sliders(panel)[band]->Top(), kSliderTop + 60);
    EXPECT_EQ(ValueLabels(panel)[band]->Caption(), u"400");
  }
  // SliderPositions is indexed from 0, so entry 1 belongs to S2.
  EXPECT_EQ(panel.equalizer.SliderPositions[1], (std::array<int32_t, 5>{60, 60, 60, 60, 60}));
  // The chip's equalizer is flat: every band 0x400.
  const uint8_t flat[] = {0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00};
  for (uint16_t i = 0; i < 9; ++i) EXPECT_EQ(panel.Chip().Register(0x120 + i), flat[i]) << std::hex << 0x120 + i;
  // The low four bits of 0x129 are the 4 of band 4's 0x400; the upper bits are not part of the
  // band.
  EXPECT_EQ(panel.Chip().Register(0x129) & 0x0F, 0x04);
  EXPECT_EQ(panel.Shows(*panel.controls.EQEQENImage), u"EQEQENImageDown");
}

TEST(EqualizerTest, EngineBitFollowsTheValueAndTheMarkerNotTheSync) {
  struct Case {
    const char* What;
    int32_t On;
    int32_t Sync;
    bool Marker;  // the long-lived handle is open
    uint8_t Register100;
    size_t EqBlockWrites;  // writes to 0x120..0x129
  };
  const Case cases[] = {
      {"on, in sync", 1, 1, true, 0x07, 10},
      {"on, out of sync", 1, 0, true, 0x07, 10},
      {"on, no marker", 1, 0, false, 0x07, 10},
      {"off", 0, 1, true, 0x03, 0},
      // Without the marker the device is taken as gone: the bit stays.
      {"off, no marker", 0, 1, false, 0x07, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.settings.DeviceSync = c.Sync;
    if (!c.Marker) panel.device.HidHandle.reset();
    // The register starts with bit 2 opposite to the request, so a call that does nothing is seen:
    // 0x03 must become 0x07 when switching on, and 0x07 must become 0x03 when switching off.
    panel.Chip().SetRegister(0x100, c.On ? 0x03 : 0x07);
    panel.Chip().ClearLog();
    panel.equalizer.ApplyEqEngine(c.On);
    EXPECT_EQ(panel.Chip().Register(0x100), c.Register100);
    size_t block = 0;
    // Each comparison adds 0 or 1. Switching on writes the whole block, two registers for each of
    // five bands, hence 10; switching off writes none of it.
    for (const RegisterWrite& w : panel.Writes()) block += w.Address >= 0x120 && w.Address <= 0x129;
    EXPECT_EQ(block, c.EqBlockWrites);
  }
}

TEST(EqualizerTest, AFailedReadEndsTheWriteWithoutTheEndReport) {
  Panel panel;
  panel.PlugChip();
  panel.Chip().ClearLog();
  panel.Chip().RefuseReport(2);  // the input report of the read of 0x129
  panel.equalizer.WriteEqBypass(1);
  // The bypass bit shares 0x129 with band 4's high bits, so the new value has to be built from the
  // one read. With no value read, nothing may be written.
  EXPECT_TRUE(panel.Writes().empty());
  const auto sent = panel.Chip().SentReports();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), std::vector<uint8_t>(17, 0)), 0);
  // The working switch must not claim a bypass that never reached the chip, so it stays 0 although
  // 1 was asked for.
  EXPECT_EQ(panel.equalizer.EqParams.switch7, 0);
}

TEST(EqualizerTest, ASkinWithoutSliderTravelNeverDividesByZero) {
  for (int32_t length : {0, -40}) {
    SCOPED_TRACE(length);
    Panel panel;
    // Set before InitEqualizer, which places the sliders by this length.
    panel.settings.EqSliderLength = length;
    panel.equalizer.InitEqualizer();
    // With no usable travel each offset is 0, so the sliders rest at the top although the bands
    // are flat; with a travel of 120 they would sit at 60.
    for (int band = 0; band < 5; ++band) EXPECT_EQ(Sliders(panel)[band]->Top(), kSliderTop);
    EXPECT_EQ(panel.equalizer.SliderPositions[0], (std::array<int32_t, 5>{}));
    panel.PlugChip();
    panel.Chip().ClearLog();
    // Wherever the slider is, the band stays flat.
    panel.controls.EQ1200HzSliderImage->SetTop(kSliderTop + 50);
    panel.equalizer.SetBandFromSlider(ui::TagValue(ui::ControlTag::Eq1200HzSlider));
    EXPECT_EQ(panel.equalizer.EqParams.band[2], 0x400);
    // Band 2 lives in 0x124 and 0x125, and the flat 0x400 splits into 0x00 and 0x04.
    EXPECT_EQ(panel.Chip().Register(0x124), 0x00);
    EXPECT_EQ(panel.Chip().Register(0x125), 0x04);
  }
}

}  // namespace
}  // namespace tonvex::features::testing
