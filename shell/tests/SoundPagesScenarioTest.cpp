// The 3D page and the room effects in the running panel on a simulated
// machine: their start, 3D-EN and an effect pressed through the window, the
// hidden 3D tab, and their steps of the shut-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "device/DriverChannel.h"
#include "device/RegisterMap.h"
#include "gui/Image.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;
using Writes = std::vector<RegisterWrite>;

// Gives the running panel picture records of the image's plain skin, as the
// skin loader does; `extra` pictures are made as copies of one of its files.
void GiveSkinRecords(PanelScenario& scenario, PanelProcess& panel,
                     const std::vector<std::pair<std::u16string, std::u16string>>& records,
                     const std::vector<std::u16string>& extra = {}) {
  const std::u16string folder = scenario.Image().ProgramFolder + u"Skin\\Plain\\";
  const std::string picture = scenario.Machine().ReadTextFile(folder + u"Tab.bmp");
  for (const std::u16string& file : extra) scenario.Machine().WriteTextFile(folder + file, picture);
  TAudioMainForm& form = panel.Form();
  form.SkinLocation.ProgramFolder = scenario.Image().ProgramFolder;
  form.SkinLocation.SkinFolderName = u"Skin";
  form.SkinLocation.SkinName = u"Plain";
  for (const auto& [key, file] : records) form.Skin.Images[key].fileName = file;
}

std::u16string FileOf(const gui::TImage& image) {
  const std::u16string& path = image.Picture().FileName();
  return path.substr(path.rfind(u'\\') + 1);
}

std::vector<sim::DriverRequestLogEntry> Since(const std::vector<sim::DriverRequestLogEntry>& log, size_t from) {
  return {log.begin() + static_cast<ptrdiff_t>(from), log.end()};
}

TEST(PanelSoundPages, TheStartGivesThe3DPageAndTheEffectTheirStartValuesAndSendsNeither) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  EXPECT_EQ(form.Settings.Sound3DEnabled, 0);
  EXPECT_EQ(form.Settings.FbmEnabled, 1);
  EXPECT_EQ(form.Settings.AlphaLinkMode, -1);
  EXPECT_EQ(form.Settings.BetaLinkMode, -1);
  EXPECT_EQ(form.Sound3D.Sound3DParams, (Sound3DParams{0, 1, 10, 3, 10, 3}));
  EXPECT_EQ(form.Settings.CurrentEffect, 1);
  EXPECT_TRUE(scenario.ChipReports().empty());
  for (const auto& request : scenario.DriverRequests()) EXPECT_NE(request.Code, DriverControlCode::SetEffect);
  // The 3D tab stays hidden, its label disabled too; of the 3D page only what
  // the skin gives a picture shows (here the link buttons, at their first mode).
  for (std::u16string_view name : {u"Page3DImage", u"Page3DLabel", u"Back_3DImage", u"D3FBMImage",
                                   u"D3LAlphaSliderImage", u"D3LAlphaValueLabel"}) {
    EXPECT_FALSE(panel.Control(name).Visible());
  }
  EXPECT_FALSE(form.Design.Controls.Page3DLabel->Enabled());
  EXPECT_TRUE(form.Design.Controls.D3AlphaImage->Visible());
  EXPECT_EQ(FileOf(*form.Design.Controls.D3AlphaImage), u"Link.bmp");
}

// A press where the 3D tab's label lies, even with the label placed and
// shown, does not reach it: the disabled label lets the press through to
// the window's background, and nothing of the 3D page runs.
TEST(PanelSoundPages, TheDisabled3DTabTakesNoPress) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  panel.Place(u"Page3DLabel", {540, 60, 600, 80});
  panel.Press(u"Page3DLabel");
  panel.Release(u"Page3DLabel");
  EXPECT_EQ(panel.Form().Settings.CurrentPage, 1);
  EXPECT_TRUE(scenario.RegisterWrites().empty());
  EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
}

// 3D-EN pressed through the window with the equalizer off: the sound
// engine's bit and the equalizer block, the 3D engine with FBM and both
// channels at their defaults, the equalizer block's 3D flag; pressed again,
// 0x18A keeps only its bit 2 and the two bits go.
TEST(PanelSoundPages, ThreeDEnFromThePressToTheChip) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  panel.Place(u"EQ3DENImage", {120, 120, 180, 144});
  sim::ChipModel& chip = scenario.Chip();
  chip.SetRegister(reg::Control, 0x41);
  chip.SetRegister(reg::Sound3DControl, 0x8C);

  panel.Press(u"EQ3DENImage");
  EXPECT_EQ(panel.Form().Settings.Sound3DEnabled, 1);
  EXPECT_EQ(chip.Register(reg::Control), 0x45);
  EXPECT_EQ(chip.Register(0x120), 0x00);
  EXPECT_EQ(chip.Register(0x121), 0x04);
  EXPECT_EQ(chip.Register(reg::Sound3DControl), 0xCD);
  EXPECT_EQ(chip.Register(reg::Sound3DLeft), 0xA3);
  EXPECT_EQ(chip.Register(reg::Sound3DRight), 0xA3);
  EXPECT_EQ(chip.Register(reg::EqBand4High) & reg::EqSwitch4, reg::EqSwitch4);

  panel.Press(u"EQ3DENImage");
  EXPECT_EQ(panel.Form().Settings.Sound3DEnabled, 0);
  EXPECT_EQ(chip.Register(reg::Control), 0x41);
  EXPECT_EQ(chip.Register(reg::Sound3DControl), 0x04);
  EXPECT_EQ(chip.Register(reg::EqBand4High) & reg::EqSwitch4, 0);
  EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
}

// 3D sliders dragged through the application's hook: each move commits both
// channels to the chip and shows the values; a linked partner follows, and
// the drag stays within the sliders' range.
TEST(PanelSoundPages, A3DSliderDragReachesTheChip) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  panel.Form().Settings.Slider3DLength = 120;
  panel.Form().Settings.BetaLinkMode = 2;
  panel.Place(u"D3LBetaSliderImage", {560, 201, 576, 215});
  panel.Place(u"D3LAlphaSliderImage", {600, 145, 616, 159});
  panel.Place(u"D3RBetaSliderImage", {660, 201, 676, 215});
  panel.Place(u"D3RAlphaSliderImage", {700, 145, 716, 159});
  const ui::MainFormControls& c = panel.Form().Design.Controls;
  sim::ChipModel& chip = scenario.Chip();
  struct Step {
    std::u16string_view Slider;
    int32_t Dy;
    uint8_t Left;
    uint8_t Right;
    std::u16string_view LeftBeta, LeftAlpha, RightBeta, RightAlpha;
  };
  const Step steps[] = {
      {u"D3LAlphaSliderImage", -40, 0xF3, 0xA3, u"3", u"15", u"3", u"10"},
      // Mirrored: the right beta goes to 330 - 135 = 195.
      {u"D3LBetaSliderImage", -66, 0xFC, 0xA4, u"12", u"15", u"4", u"10"},
      // Held at the bottom of the range.
      {u"D3LAlphaSliderImage", 140, 0x0C, 0xA4, u"12", u"0", u"4", u"10"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.Slider.begin(), step.Slider.end()));
    panel.Drag(step.Slider, 0, step.Dy);
    EXPECT_EQ(chip.Register(reg::Sound3DLeft), step.Left);
    EXPECT_EQ(chip.Register(reg::Sound3DRight), step.Right);
    EXPECT_EQ(c.D3LBetaValueLabel->Caption(), step.LeftBeta);
    EXPECT_EQ(c.D3LAlphaValueLabel->Caption(), step.LeftAlpha);
    EXPECT_EQ(c.D3RBetaValueLabel->Caption(), step.RightBeta);
    EXPECT_EQ(c.D3RAlphaValueLabel->Caption(), step.RightAlpha);
  }
  EXPECT_EQ(c.D3RBetaSliderImage->Top(), 195);
  EXPECT_EQ(c.D3LAlphaSliderImage->Top(), 225);
  EXPECT_EQ(panel.Form().Sound3D.Sound3DParams, (Sound3DParams{0, 1, 0, 12, 10, 4}));
  EXPECT_EQ(chip.Register(reg::Sound3DControl) & reg::Sound3DFbm, reg::Sound3DFbm);
}

// An effect pressed through the window: its button down, the others up, its
// room picture, and its number less one to the driver extension; without an
// active device the warning, and nothing sent.
TEST(PanelSoundPages, AnEffectFromThePressToTheDriverExtension) {
  const std::vector<std::pair<std::u16string, std::u16string>> records = {
      {u"EffectButtonNonImageUp", u"Button.bmp"},         {u"EffectButtonNonImageDown", u"ButtonDown.bmp"},
      {u"EffectButtonTheaterImageUp", u"Button.bmp"},     {u"EffectButtonTheaterImageDown", u"ButtonDown.bmp"},
      {u"EffectButtonBathroomImageUp", u"Button.bmp"},    {u"EffectButtonBathroomImageDown", u"ButtonDown.bmp"},
      {u"EffectButtonLivingroomImageUp", u"Button.bmp"},  {u"EffectButtonLivingroomImageDown", u"ButtonDown.bmp"},
      {u"EffectButtonStoneGalleryImageUp", u"Button.bmp"}, {u"EffectButtonStoneGalleryImageDown", u"ButtonDown.bmp"},
      {u"EffectPicNonImage", u"RoomNone.bmp"},            {u"EffectPicTheaterImage", u"RoomTheater.bmp"},
      {u"EffectPicBathroomImage", u"RoomBathroom.bmp"},   {u"EffectPicLivingroomImage", u"RoomLivingroom.bmp"},
      {u"EffectPicStoneGalleryImage", u"RoomStoneGallery.bmp"},
  };
  const std::vector<std::u16string> rooms = {u"RoomNone.bmp", u"RoomTheater.bmp", u"RoomBathroom.bmp",
                                             u"RoomLivingroom.bmp", u"RoomStoneGallery.bmp"};
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  GiveSkinRecords(scenario, panel, records, rooms);
  panel.Place(u"EffectButtonTheaterImage", {150, 150, 174, 174});
  const size_t startRequests = scenario.DriverRequests().size();

  panel.Press(u"EffectButtonTheaterImage");
  panel.Release(u"EffectButtonTheaterImage");

  const ui::MainFormControls& c = panel.Form().Design.Controls;
  EXPECT_EQ(panel.Form().Settings.CurrentEffect, 2);
  EXPECT_EQ(FileOf(*c.EffectButtonTheaterImage), u"ButtonDown.bmp");
  for (const gui::TImage* other : {c.EffectButtonNonImage, c.EffectButtonBathroomImage, c.EffectButtonLivingroomImage,
                                   c.EffectButtonStoneGalleryImage}) {
    EXPECT_EQ(FileOf(*other), u"Button.bmp");
  }
  EXPECT_EQ(FileOf(*c.EffectPicImage), u"RoomTheater.bmp");
  const auto sent = Since(scenario.DriverRequests(), startRequests);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, DriverControlCode::SetEffect);
  EXPECT_EQ(sent[0].Input, (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(scenario.Driver()->LastEffect, 1u);

  PanelScenario absent({.DriverInstalled = false});
  PanelProcess& alone = absent.Start();
  GiveSkinRecords(absent, alone, records, rooms);
  alone.Place(u"EffectButtonBathroomImage", {150, 150, 174, 174});
  alone.Press(u"EffectButtonBathroomImage");
  EXPECT_EQ(alone.Form().Settings.CurrentEffect, 1);
  EXPECT_EQ(alone.Backend().MessageBoxes().size(), 1u);
}

// On the shipped skin: a link button's later pictures come from the skin's
// "3D" sub-folder, and an effect press shows its button and its room.
TEST(PanelSoundPages, OnTheShippedSkinTheLinkAndEffectPicturesFollowThePresses) {
  PanelScenario scenario({}, InstallImage::FromHostFolder(InstallImage::BuiltImageFolder()));
  PanelProcess& panel = scenario.Start();
  ASSERT_EQ(panel.Form().Settings.DeviceActive, 1);
  const ui::MainFormControls& c = panel.Form().Design.Controls;
  // The skin is applied before the features start: the start then shows its
  // FBM switch on and its first effect selected.
  EXPECT_EQ(FileOf(*c.D3FBMImage), u"Toggle.dot.down.png");
  EXPECT_EQ(FileOf(*c.EffectButtonNonImage), u"EffectButton.down.png");
  EXPECT_EQ(FileOf(*c.EffectPicImage), u"Scene.none.png");
  const std::u16string linkFolder = scenario.Image().ProgramFolder + u"Skin\\Midnight\\3D\\";
  for (std::u16string_view picture : {u"Link.alpha.indep.png", u"Link.alpha.dep.png", u"Link.alpha.inv.png"}) {
    panel.Press(u"D3AlphaImage");
    panel.Release(u"D3AlphaImage");
    EXPECT_EQ(c.D3AlphaImage->Picture().FileName(), linkFolder + std::u16string(picture));
  }
  EXPECT_EQ(panel.Form().Settings.AlphaLinkMode, 2);

  panel.Press(u"PageEffectLabel");
  panel.Press(u"EffectButtonBathroomImage");
  EXPECT_EQ(panel.Form().Settings.CurrentEffect, 3);
  EXPECT_EQ(FileOf(*c.EffectButtonBathroomImage), u"EffectButton.down.png");
  EXPECT_EQ(FileOf(*c.EffectButtonNonImage), u"EffectButton.up.png");
  EXPECT_EQ(FileOf(*c.EffectPicImage), u"Scene.bathroom.png");
  EXPECT_EQ(scenario.Driver()->LastEffect, 2u);
  EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
}

// Shut-down steps 5 to 8: RESET of the 3D page (its writes need the sync),
// FBM on, the equalizer block's 3D flag off, then the 3D engine off with
// 0x18A keeping only its bit 2, before the control byte goes to 0.
TEST(PanelSoundPages, TheShutDownResetsThe3DEngineAndSwitchesItOff) {
  struct Case {
    const char* What;
    bool Driver;  // without it the device is present but not in sync
    Writes Sound3D;
  };
  const Case cases[] = {
      {"in sync", true, {{0x18A, 0xC5}, {0x18B, 0xA3}, {0x18C, 0xA3}, {0x18A, 0xC5}, {0x18A, 0x04}}},
      {"not in sync", false, {{0x18A, 0xC5}, {0x18A, 0x04}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario({.DriverInstalled = c.Driver});
    PanelProcess& panel = scenario.Start();
    scenario.Chip().SetRegister(reg::Sound3DControl, 0xC4);
    scenario.Chip().SetRegister(reg::Sound3DLeft, 0x5F);
    scenario.Chip().ClearLog();
    panel.TrayMenu(u"CloseMenu");
    ASSERT_EQ(panel.WaitForExit(), 0);

    const Writes writes = scenario.RegisterWrites();
    Writes sound3d;
    std::copy_if(writes.begin(), writes.end(), std::back_inserter(sound3d),
                 [](const RegisterWrite& w) { return w.Address >= reg::Sound3DControl; });
    EXPECT_EQ(sound3d, c.Sound3D);
    // The equalizer block's 3D flag goes off between FBM and the engine.
    const auto last3DFlag = std::find_if(writes.rbegin(), writes.rend(), [](const RegisterWrite& w) {
      return w.Address == reg::EqBand4High;
    });
    const auto engineOff = std::find(writes.rbegin(), writes.rend(), RegisterWrite{0x18A, 0x04});
    const auto fbmOn = std::find(engineOff + 1, writes.rend(), RegisterWrite{0x18A, 0xC5});
    if (c.Driver) {
      ASSERT_NE(last3DFlag, writes.rend());
      EXPECT_EQ(last3DFlag->Value & reg::EqSwitch4, 0);
      EXPECT_TRUE(last3DFlag > engineOff && last3DFlag < fbmOn) << "between steps 6 and 8";
    }
    EXPECT_EQ(writes.back(), (RegisterWrite{reg::Control, 0}));
  }
}

}  // namespace
}  // namespace tonvex::scenario
