// The 3D page on the simulated chip: its start, 3D-EN, FBM, the link buttons
// and their pictures, RESET, the sliders' links and commits, read back from
// the chip's registers and reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "device/RegisterMap.h"
#include "device/SoundParams.h"
#include "features/Sound3D.h"
#include "features/tests/PanelFixture.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/tests/GuiFixture.h"

namespace tonvex::features::testing {
namespace {

using Writes = std::vector<RegisterWrite>;
using Tops = std::array<int32_t, 4>;  // left beta, left alpha, right beta, right alpha

// The pages' panel with the 3D page's controller serving the dispatch, and
// the 3D sliders on a travel of 120 pixels.
struct Sound3DPanel {
  Panel panel;
  CSound3D sound3d{panel.context, panel.equalizer};
  ui::MainFormControls& c = panel.controls;

  Sound3DPanel() {
    panel.settings.Slider3DLength = 120;
    sound3d.Init3D();
    sound3d.FillPanelActions(panel.dispatch.Actions);
  }
  gui::TImage* Sliders(size_t i) const {
    const std::array<gui::TImage*, 4> sliders = {c.D3LBetaSliderImage, c.D3LAlphaSliderImage, c.D3RBetaSliderImage,
                                                 c.D3RAlphaSliderImage};
    return sliders[i];
  }
  Tops SliderTops() const { return {Sliders(0)->Top(), Sliders(1)->Top(), Sliders(2)->Top(), Sliders(3)->Top()}; }
  void PlaceSliders(const Tops& tops) {
    for (size_t i = 0; i < tops.size(); ++i) Sliders(i)->SetTop(tops[i]);
  }
  std::array<std::u16string, 4> Values() const {
    return {c.D3LBetaValueLabel->Caption(), c.D3LAlphaValueLabel->Caption(), c.D3RBetaValueLabel->Caption(),
            c.D3RAlphaValueLabel->Caption()};
  }
  size_t EndsOfSequence() {
    const auto sent = panel.Chip().SentReports();
    return static_cast<size_t>(std::count(sent.begin(), sent.end(), std::vector<uint8_t>(17, 0)));
  }
};

const Sound3DParams kDefaults{0, 1, 10, 3, 10, 3};

TEST(Sound3DTest, StartTakesTheRecordFromTheImageAndSendsNothing) {
  Sound3DPanel p;
  p.panel.PlugChip();
  p.panel.Chip().ClearLog();
  p.panel.settings.Sound3DEnabled = 1;
  p.panel.settings.FbmEnabled = 0;
  p.PlaceSliders({77, 78, 79, 80});
  p.panel.equalizer.ParamImage[Image3DFlags] = 0x3B;  // fbm off
  p.panel.equalizer.ParamImage[Image3DLeft] = 0x5C;

  p.sound3d.Init3D();

  EXPECT_EQ(p.sound3d.Sound3DParams, (Sound3DParams{0, 0, 5, 12, 10, 3}));
  EXPECT_EQ(p.panel.settings.Sound3DEnabled, 0);
  EXPECT_EQ(p.panel.settings.FbmEnabled, 1);
  EXPECT_EQ(p.SliderTops(), (Tops{77, 78, 79, 80})) << "the sliders stay where the skin put them";
  EXPECT_EQ(p.panel.Shows(*p.c.D3FBMImage), u"D3FBMImageDown");
  EXPECT_EQ(p.c.D3FBMLabel->Font().Color, DownColorOf(u"Label3DFBM"));
  EXPECT_TRUE(p.panel.Chip().Log().empty());
}

// 3D-EN on and off, with the equalizer off (the sound engine's bit follows
// 3D-EN and the equalizer block goes out) and on (0x100 is left alone).
TEST(Sound3DTest, ThreeDEnSwitchesTheEngineAndTheEqualizersFlag) {
  struct Case {
    int32_t EqEnabled;
    Writes On;
    Writes Off;
  };
  const Case cases[] = {
      {0,
       {{0x100, 0x45}, {0x120, 0x00}, {0x121, 0x04}, {0x122, 0x00}, {0x123, 0x04}, {0x124, 0x00}, {0x125, 0x04},
        {0x126, 0x00}, {0x127, 0x04}, {0x128, 0x00}, {0x129, 0xE4}, {0x18A, 0xC4}, {0x18A, 0xC5}, {0x18B, 0xA3},
        {0x18C, 0xA3}, {0x129, 0xF4}},
       {{0x100, 0x41}, {0x18A, 0x04}, {0x129, 0xE4}}},
      {1,
       {{0x18A, 0xC4}, {0x18A, 0xC5}, {0x18B, 0xA3}, {0x18C, 0xA3}, {0x129, 0x90}},
       {{0x18A, 0x04}, {0x129, 0x80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.EqEnabled);
    Sound3DPanel p;
    p.panel.PlugChip();
    sim::ChipModel& chip = p.panel.Chip();
    chip.SetRegister(0x100, 0x41);
    chip.SetRegister(0x18A, 0x84);
    chip.SetRegister(0x129, 0x80);
    p.panel.settings.EqEnabled = c.EqEnabled;

    chip.ClearLog();
    p.panel.Press(*p.c.EQ3DENImage);
    EXPECT_EQ(p.panel.settings.Sound3DEnabled, 1);
    EXPECT_EQ(p.panel.Shows(*p.c.EQ3DENImage), u"EQ3DENImageDown");
    EXPECT_EQ(p.panel.Writes(), c.On);

    chip.ClearLog();
    p.panel.Press(*p.c.EQ3DENImage);
    EXPECT_EQ(p.panel.settings.Sound3DEnabled, 0);
    EXPECT_EQ(p.panel.Writes(), c.Off);
    EXPECT_EQ(chip.Register(0x18A), 0x04) << "the old bit 2 alone";
  }
}

TEST(Sound3DTest, TheEngineGoesOnWhateverTheSyncAndOffOnlyWithThePresentDevice) {
  Sound3DPanel p;
  p.panel.PlugChip();
  p.panel.settings.DeviceSync = 0;
  p.panel.Chip().SetRegister(0x18A, 0x46);
  p.panel.Chip().ClearLog();
  p.sound3d.Apply3DEngine(1);
  EXPECT_EQ(p.panel.Writes(), (Writes{{0x18A, 0x46}, {0x18A, 0x47}, {0x18B, 0xA3}, {0x18C, 0xA3}}));
  EXPECT_EQ(p.EndsOfSequence(), 1u);

  // Without the long-lived handle the off switch writes nothing; the sequence still ends.
  p.panel.device.HidHandle.reset();
  p.panel.Chip().ClearLog();
  p.sound3d.Apply3DEngine(0);
  EXPECT_EQ(p.panel.Chip().SentReports(), std::vector<std::vector<uint8_t>>{std::vector<uint8_t>(17, 0)});
  EXPECT_EQ(p.panel.Chip().Register(0x18A), 0x47);
}

TEST(Sound3DTest, FbmPressSwitchesTheRecordTheImageAndBitZeroWhateverTheSync) {
  Sound3DPanel p;
  p.panel.PlugChip();
  p.panel.settings.DeviceSync = 0;
  p.panel.Chip().SetRegister(0x18A, 0x45);
  struct Step {
    int32_t Fbm;
    uint8_t Flags;  // image byte 0xA1
    uint8_t Control;
    std::u16string_view Picture;
  };
  for (const Step& step : {Step{0, 0x3B, 0x44, u"D3FBMImageUp"}, Step{1, 0x7B, 0x45, u"D3FBMImageDown"}}) {
    SCOPED_TRACE(step.Fbm);
    p.panel.Chip().ClearLog();
    p.panel.Press(*p.c.D3FBMImage);
    EXPECT_EQ(p.panel.settings.FbmEnabled, step.Fbm);
    EXPECT_EQ(p.sound3d.Sound3DParams.fbm, step.Fbm);
    EXPECT_EQ(p.panel.equalizer.ParamImage[Image3DFlags], step.Flags);
    EXPECT_EQ(p.panel.Writes(), (Writes{{0x18A, step.Control}}));
    EXPECT_EQ(p.EndsOfSequence(), 1u);
    EXPECT_EQ(p.panel.Shows(*p.c.D3FBMImage), step.Picture);
  }
}

// Opening the 3D page re-applies both engines for their switches.
TEST(Sound3DTest, OpeningThe3DPageAppliesThe3DEngineForItsSwitch) {
  struct Case {
    int32_t Sound3DEnabled;
    uint8_t Control;  // 0x18A after, from 0x86
  };
  for (const Case& c : {Case{1, 0xC7}, Case{0, 0x04}}) {
    SCOPED_TRACE(c.Sound3DEnabled);
    Sound3DPanel p;
    p.panel.PlugChip();
    p.panel.settings.Sound3DEnabled = c.Sound3DEnabled;
    p.panel.Chip().SetRegister(0x18A, 0x86);
    p.panel.dispatch.OnLabelPageMouseDown(*p.c.Page3DLabel, gui::TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_EQ(p.panel.settings.CurrentPage, 5);
    EXPECT_EQ(p.panel.Chip().Register(0x18A), c.Control);
  }
}

// The link pictures a skin gives, each a file of the skin's "3D" sub-folder.
void GiveLinkPictures(Panel& panel) {
  const std::vector<uint8_t> picture = gui::testing::MakeBmp(2, 2, std::vector<uint32_t>(4, 0x00AA00));
  for (std::u16string_view key : {u"D3AlphaIndepImage", u"D3AlphaDepImage", u"D3AlphaInvImage", u"D3BetaIndepImage",
                                  u"D3BetaDepImage", u"D3BetaInvImage"}) {
    panel.SkinRecord(key).fileName = std::u16string(key) + u".bmp";
    panel.files.CreateFolders(u"C:\\Tonvex\\Skin\\Test\\3D");
    panel.files.WriteWholeFile(u"C:\\Tonvex\\Skin\\Test\\3D\\" + std::u16string(key) + u".bmp", picture);
  }
}

// The link buttons work without a device: no warning, nothing sent.
TEST(Sound3DTest, LinkButtonsCycleTheirModeWithPicturesFromTheSkinsSubFolder) {
  Sound3DPanel p;
  GiveLinkPictures(p.panel);
  struct Step {
    int32_t Mode;
    std::u16string_view Picture;
  };
  const Step steps[] = {{0, u"D3AlphaIndepImage"}, {1, u"D3AlphaDepImage"}, {2, u"D3AlphaInvImage"},
                        {0, u"D3AlphaIndepImage"}};
  for (const Step& step : steps) {
    p.panel.Press(*p.c.D3AlphaImage);
    EXPECT_EQ(p.panel.settings.AlphaLinkMode, step.Mode);
    EXPECT_EQ(p.c.D3AlphaImage->Picture().FileName(),
              u"C:\\Tonvex\\Skin\\Test\\3D\\" + std::u16string(step.Picture) + u".bmp");
    EXPECT_TRUE(p.c.D3AlphaImage->Visible());
  }
  EXPECT_EQ(p.panel.settings.BetaLinkMode, -1);
  EXPECT_TRUE(p.c.D3BetaImage->Picture().FileName().empty());

  p.panel.Press(*p.c.D3BetaImage);
  EXPECT_EQ(p.panel.settings.BetaLinkMode, 0);
  EXPECT_EQ(p.panel.Shows(*p.c.D3BetaImage), u"D3BetaIndepImage");
  // A skin without the next mode's picture leaves the button's picture as it is.
  p.panel.SkinRecord(u"D3BetaDepImage").fileName.clear();
  p.panel.Press(*p.c.D3BetaImage);
  EXPECT_EQ(p.panel.settings.BetaLinkMode, 1);
  EXPECT_EQ(p.panel.Shows(*p.c.D3BetaImage), u"D3BetaIndepImage");

  EXPECT_TRUE(p.panel.backend.MessageBoxes().empty());
  EXPECT_EQ(p.panel.settings.AlphaLinkMode, 0);
}

// RESET through its click: the defaults on the sliders, the labels and FBM,
// and with the sync the record to the chip (the handle then closes without
// an end-of-sequence report); 3D-EN and the link modes stay.
TEST(Sound3DTest, ResetShowsTheDefaultsAndWritesThemWithTheSync) {
  struct Case {
    int32_t Sync;
    Writes Sent;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {{0x18A, 0x21}, {0x18B, 0xA3}, {0x18C, 0xA3}}}}) {
    SCOPED_TRACE(c.Sync);
    Sound3DPanel p;
    p.panel.PlugChip();
    p.panel.Chip().SetRegister(0x18A, 0x20);
    p.panel.settings.DeviceSync = c.Sync;
    p.panel.settings.Sound3DEnabled = 1;
    p.panel.settings.FbmEnabled = 0;
    p.panel.settings.AlphaLinkMode = 2;
    p.sound3d.Sound3DParams = {0, 0, 15, 0, 1, 2};
    p.PlaceSliders({105, 110, 115, 120});
    p.panel.Chip().ClearLog();

    p.panel.Click(*p.c.D3ResetImage);

    EXPECT_EQ(p.sound3d.Sound3DParams, kDefaults);
    EXPECT_EQ(p.SliderTops(), (Tops{201, 145, 201, 145}));
    EXPECT_EQ(p.Values(), (std::array<std::u16string, 4>{u"3", u"10", u"3", u"10"}));
    EXPECT_EQ(p.panel.settings.FbmEnabled, 1);
    EXPECT_EQ(p.panel.Shows(*p.c.D3FBMImage), u"D3FBMImageDown");
    EXPECT_EQ(p.panel.settings.Sound3DEnabled, 1);
    EXPECT_EQ(p.panel.settings.AlphaLinkMode, 2);
    EXPECT_EQ(p.panel.Writes(), c.Sent);
    EXPECT_EQ(p.EndsOfSequence(), 0u);
  }
}

TEST(Sound3DTest, ADraggedSliderTakesItsPartnerAsThePairsLinkModeSays) {
  using C = ui::MainFormControls;
  struct Case {
    const char* What;
    gui::TImage* C::*Dragged;
    int32_t AlphaMode;
    int32_t BetaMode;
    int32_t Top;
    Tops After;  // from 201, 145, 201, 145
  };
  const Case cases[] = {
      {"left beta mirrored", &C::D3LBetaSliderImage, 0, 2, 135, {201, 145, 195, 145}},
      {"left alpha followed", &C::D3LAlphaSliderImage, 1, 0, 120, {201, 145, 201, 120}},
      {"right beta followed", &C::D3RBetaSliderImage, 2, 1, 110, {110, 145, 201, 145}},
      {"right alpha mirrored", &C::D3RAlphaSliderImage, 2, 1, 150, {201, 180, 201, 145}},
      {"independent alpha", &C::D3LAlphaSliderImage, 0, 1, 120, {201, 145, 201, 145}},
      {"beta at its start mode", &C::D3LBetaSliderImage, 2, -1, 120, {201, 145, 201, 145}},
      {"an equalizer slider", &C::EQ60HzSliderImage, 1, 1, 120, {201, 145, 201, 145}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Sound3DPanel p;
    p.sound3d.Place3DSliders();
    p.panel.settings.AlphaLinkMode = c.AlphaMode;
    p.panel.settings.BetaLinkMode = c.BetaMode;
    p.sound3d.Link3DSliders(*(p.c.*c.Dragged), c.Top);
    EXPECT_EQ(p.SliderTops(), c.After);
  }
}

// One step of a 3D slider drag: the dragged slider in place, both channels
// committed, the values shown. The left alpha at the top of its travel is 15.
TEST(Sound3DTest, CommitsTakeTheSlidersValuesIntoTheRecordTheImageAndWithTheSyncTheChip) {
  struct Case {
    int32_t Sync;
    Writes Sent;
    size_t Ends;
  };
  const Case cases[] = {
      {1, {{0x18A, 0x01}, {0x18B, 0xF3}, {0x18C, 0xA3}, {0x18A, 0x01}, {0x18B, 0xF3}, {0x18C, 0xA3}}, 2},
      {0, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sync);
    Sound3DPanel p;
    p.panel.PlugChip();
    p.sound3d.Place3DSliders();
    p.panel.Chip().ClearLog();
    p.c.D3LAlphaSliderImage->SetTop(105);
    p.sound3d.Commit3DLeft(c.Sync);
    p.sound3d.Commit3DRight(c.Sync);
    p.sound3d.Show3DValues();

    EXPECT_EQ(p.sound3d.Sound3DParams, (Sound3DParams{0, 1, 15, 3, 10, 3}));
    EXPECT_EQ(p.panel.equalizer.ParamImage[Image3DLeft], 0xF3);
    EXPECT_EQ(p.panel.Writes(), c.Sent);
    EXPECT_EQ(p.EndsOfSequence(), c.Ends);
    EXPECT_EQ(p.Values(), (std::array<std::u16string, 4>{u"3", u"15", u"3", u"10"}));
  }
}

// A slider off its travel (a skin whose travel is shorter than the fixed drag
// range, or has none) reads a value the channel writes refuse: the FBM bit is
// the last thing sent, the sequence does not end, and the channel keeps the
// values it had; the other channel still goes through.
TEST(Sound3DTest, ASliderOffItsTravelIsRefusedAndLeavesTheChannelAsItWas) {
  struct Case {
    const char* What;
    int32_t Length;
    Tops Sliders;
    std::array<std::u16string, 4> Shown;
    Writes Right;  // Commit3DRight afterwards
  };
  const Case cases[] = {
      {"travel of 60", 60, {225, 105, 165, 105}, {u"-15", u"15", u"0", u"15"},
       {{0x18A, 0x01}, {0x18B, 0xA3}, {0x18C, 0xF0}}},
      {"no travel", 0, {105, 105, 105, 105}, {u"-2147483648", u"-2147483648", u"-2147483648", u"-2147483648"},
       {{0x18A, 0x01}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Sound3DPanel p;
    p.panel.PlugChip();
    p.panel.settings.Slider3DLength = c.Length;
    p.PlaceSliders(c.Sliders);
    const ParamImage image = p.panel.equalizer.ParamImage;
    p.panel.Chip().ClearLog();

    p.sound3d.Commit3DLeft(1);
    EXPECT_EQ(p.panel.Writes(), (Writes{{0x18A, 0x01}}));
    EXPECT_EQ(p.EndsOfSequence(), 0u);
    EXPECT_EQ(p.sound3d.Sound3DParams, kDefaults);
    EXPECT_EQ(p.panel.equalizer.ParamImage, image);
    p.sound3d.Show3DValues();
    EXPECT_EQ(p.Values(), c.Shown);

    p.panel.Chip().ClearLog();
    p.sound3d.Commit3DRight(1);
    EXPECT_EQ(p.panel.Writes(), c.Right);
  }
}

TEST(Sound3DTest, ARefusedReportEndsTheDevicePartAndTheNewValuesStay) {
  Sound3DPanel p;
  p.panel.PlugChip();
  p.sound3d.Place3DSliders();
  p.c.D3LBetaSliderImage->SetTop(225);
  p.panel.Chip().ClearLog();
  // Reports: 0x18A read (address, input), 0x18A write (address, data), then 0x18B's address.
  p.panel.Chip().RefuseReport(5);
  p.sound3d.Commit3DLeft(1);
  EXPECT_EQ(p.panel.Writes(), (Writes{{0x18A, 0x01}}));
  EXPECT_EQ(p.EndsOfSequence(), 0u);
  EXPECT_EQ(p.sound3d.Sound3DParams.leftBeta, 0);
  EXPECT_EQ(p.panel.equalizer.ParamImage[Image3DLeft], 0xA0);
}

TEST(Sound3DTest, WithoutADeviceTheRecordAndThePicturesStillChange) {
  Sound3DPanel p;
  p.panel.settings.DeviceSync = 1;
  p.panel.settings.FbmEnabled = 0;
  p.sound3d.SetFbm(0);
  EXPECT_EQ(p.panel.equalizer.ParamImage[Image3DFlags], 0x3B);
  p.sound3d.Reset3D();
  EXPECT_EQ(p.sound3d.Sound3DParams, kDefaults);
  EXPECT_EQ(p.panel.settings.FbmEnabled, 1);
  EXPECT_EQ(p.Values(), (std::array<std::u16string, 4>{u"3", u"10", u"3", u"10"}));
  p.c.D3RAlphaSliderImage->SetTop(225);
  p.sound3d.Commit3DRight(1);
  EXPECT_EQ(p.sound3d.Sound3DParams.rightAlpha, 0);
  EXPECT_EQ(p.panel.equalizer.ParamImage[Image3DRight], 0x03);
}

}  // namespace
}  // namespace tonvex::features::testing
