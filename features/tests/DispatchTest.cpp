// The press dispatch by Tag: the device guard and its warning, labels acting
// as their pictures, page switching, switches and the later pages' places.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "device/SoundParams.h"
#include "features/ControlLookup.h"
#include "features/TagTable.h"
#include "features/tests/PanelFixture.h"
#include "gui/Dialogs.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "platform/Text.h"

namespace tonvex::features::testing {
namespace {

using Strings = std::vector<std::string>;
using ControlOf = std::function<gui::TControl&(ui::MainFormControls&)>;

// Makes a function that finds the control in a given window, so a case table can name controls
// before its Panel exists. It dereferences the member, which must therefore not be null.
#define CONTROL(member) [](ui::MainFormControls& c) -> gui::TControl& { return *c.member; }

// Clicks each listed control with DeviceActive at 0 and compares the window before and after.
// Look, settings, equalizer image, chip log and recorded actions are all checked, so a press that
// did part of its work before being refused would fail as well.
TEST(DispatchTest, WithoutDeviceAPressThatNeedsOneWarnsOnceAndChangesNothing) {
  struct Case {
    const char* What;
    ControlOf Control;
  };
  const Case cases[] = {
      {"EQ-EN", CONTROL(EQEQENImage)},
      {"3D-EN", CONTROL(EQ3DENImage)},
      {"preset S2", CONTROL(EQS2Image)},
      {"label S3", CONTROL(EQS3Label)},
      {"RESET picture", CONTROL(EQResetImage)},
      {"RESET label", CONTROL(EQResetLabel)},
      {"FBM", CONTROL(D3FBMImage)},
      {"3D RESET", CONTROL(D3ResetImage)},
      {"effect Theater", CONTROL(EffectButtonTheaterImage)},
      {"effect label", CONTROL(EffectStoneGalleryLabel)},
      {"Mic Boost", CONTROL(MicBoostImage)},
      {"Mic Mute label", CONTROL(MicMuteLabel)},
      {"LED", CONTROL(LEDImage)},
      {"page tab picture", CONTROL(PageMicImage)},
      {"page tab label", CONTROL(PageEffectLabel)},
      {"3D tab label", CONTROL(Page3DLabel)},
      {"Save", CONTROL(Menu1Image)},
      {"Load label", CONTROL(Menu2Label)},
      {"7ch1-EN", CONTROL(VirtualEnableImage)},
      {"speaker RESET", CONTROL(VirtualResetLabel)},
      {"Narrow", CONTROL(VirtualNarrowImage)},
      {"Enlarge label", CONTROL(VirtualEnlargeLabel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case gets its own Panel because message boxes and actions pile up in it; a shared one
    // would break the count of one box below.
    Panel panel;
    // The chip is there but the device is not active (its driver extension
    // is missing): nothing may reach it.
    panel.PlugChip();
    // Has to follow PlugChip, which leaves the device active: other tests press right after it and
    // get no warning.
    panel.settings.DeviceActive = 0;
    // S1 is no longer flat, so that a reset would show.
    panel.controls.EQ60HzSliderImage->SetTop(kSliderTop);
    // The band is read from the slider picture, so the picture must already stand at its new top.
    panel.equalizer.SetBandFromSlider(ui::TagValue(ui::ControlTag::Eq60HzSlider));
    panel.equalizer.StorePreset(0);
    panel.equalizer.ShowPreset(0);
    // Drops whatever the set-up logged, so that the empty log expected below speaks for the click
    // alone.
    panel.Chip().ClearLog();
    const WindowLook look = panel.Look();
    const auto settings = SettingsValues(panel.settings);
    const ParamImage image = panel.equalizer.ParamImage;

    panel.Click(c.Control(panel.controls));

    // The press is refused with one box, and the rest of the same click must not add a second.
    // This is an ASSERT because the next line reads element 0.
    ASSERT_EQ(panel.backend.MessageBoxes().size(), 1u);
    const gui::CMessageBoxCall& box = panel.backend.MessageBoxes()[0];
    EXPECT_EQ(box.Text, kWarningText);
    EXPECT_EQ(box.Caption, kTitle);
    EXPECT_EQ(box.Flags, 0x30u);
    EXPECT_TRUE(panel.Chip().Log().empty());
    EXPECT_EQ(panel.actions, Strings{});
    EXPECT_EQ(SettingsValues(panel.settings), settings);
    EXPECT_TRUE(panel.Look() == look);
    EXPECT_EQ(panel.equalizer.ParamImage, image);
  }
}

// Presses controls that the device guard lets through while DeviceActive is 0. Each must do its
// own work, or nothing, without a message box and without reaching the chip.
TEST(DispatchTest, TheGuardLetsItsExceptionsThroughWithoutAWarning) {
  struct Case {
    const char* What;
    ControlOf Control;
    Strings Actions;
    std::u16string PressedPicture;  // what the picture shows between press and release
    std::u16string ReleasedPicture;
  };
  const Case cases[] = {
      // About shows its pressed look; with no device its release opens nothing.
      {"About", CONTROL(Menu3Image), {}, u"Menu3ImageDown", u"Menu3ImageUp"},
      {"About label", CONTROL(Menu3Label), {}, u"Menu3ImageDown", u"Menu3ImageUp"},
      {"alpha link", CONTROL(D3AlphaImage), {"CycleLinkMode 14"}, {}, {}},
      {"beta link", CONTROL(D3BetaImage), {"CycleLinkMode 15"}, {}, {}},
      {"synchronization", CONTROL(SyncImage), {}, {}, {}},
      {"synchronization label", CONTROL(SyncLabel), {}, {}, {}},
      {"CW", CONTROL(VirtualClockwiseImage), {"ToggleLayoutMotion 49"}, {}, {}},
      {"CW label", CONTROL(VirtualClockwiseLabel), {"ToggleLayoutMotion 49"}, {}, {}},
      {"CCW", CONTROL(VirtualCounterclockwiseImage), {"ToggleLayoutMotion 50"}, {}, {}},
      {"close", CONTROL(CloseImage), {}, u"CloseImageDown", u"CloseImageUp"},
      {"minimize", CONTROL(MinimizeImage), {}, u"MinimizeImageDown", u"MinimizeImageUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.settings.DeviceActive = 0;
    panel.Chip().ClearLog();
    gui::TControl& control = c.Control(panel.controls);
    // Close keeps the Tag every plain control has: its picture is itself.
    auto* picture = dynamic_cast<gui::TImage*>(&control);
    // A label shows no picture itself, so the test watches the picture that carries the same Tag.
    if (picture == nullptr) picture = FindImageByTag(panel.form, control.Tag);
    ASSERT_NE(picture, nullptr);

    // Press, click and release are sent one by one because the pressed look exists only between
    // the first and the last.
    panel.Press(control);
    // An empty name means that the case makes no claim about the picture, not that the picture
    // must be blank.
    if (!c.PressedPicture.empty()) {
      EXPECT_EQ(panel.Shows(*picture), c.PressedPicture);
    }
    control.Click();
    panel.Release(control);
    if (!c.ReleasedPicture.empty()) {
      EXPECT_EQ(panel.Shows(*picture), c.ReleasedPicture);
    }

    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
    EXPECT_EQ(panel.actions, c.Actions);
    EXPECT_TRUE(panel.Chip().Log().empty());
  }
}

TEST(DispatchTest, MenuButtonsActOnReleaseBetweenTheirUpPictureAndTheirNormalColour) {
  struct Case {
    const char* What;
    ControlOf Control;
    // Returns the action slot itself by reference, so that assigning to it below replaces what the
    // dispatch will call.
    std::function<void()>& (*Action)(PanelActions&);
    std::u16string UpPicture;
    std::u16string ColorKey;
  };
  const Case cases[] = {
      {"Save", CONTROL(Menu1Image), [](PanelActions& a) -> std::function<void()>& { return a.SaveProfileDialog; },
       u"Menu1ImageUp", u"LabelMenu1"},
      {"Load label", CONTROL(Menu2Label), [](PanelActions& a) -> std::function<void()>& { return a.LoadProfileDialog; },
       u"Menu2ImageUp", u"LabelMenu2"},
      {"About", CONTROL(Menu3Image), [](PanelActions& a) -> std::function<void()>& { return a.ShowAboutWindow; },
       u"Menu3ImageUp", u"LabelMenu3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    gui::TControl& control = c.Control(panel.controls);
    gui::TImage& picture = *FindImageByTag(panel.form, control.Tag);
    gui::TLabel& label = *FindLabelByTag(panel.form, control.Tag);
    std::vector<std::u16string> seenPictures;
    std::vector<gui::TColor> seenColors;
    // The probe records picture and colour at the moment the action runs. The state after the
    // release could not show whether the action came before or after the label got its normal
    // colour back.
    c.Action(panel.dispatch.Actions) = [&] {
      seenPictures.push_back(panel.Shows(picture));
      seenColors.push_back(label.Font().Color);
    };
    panel.Press(control);
    EXPECT_EQ(label.Font().Color, DownColorOf(c.ColorKey));
    EXPECT_TRUE(seenPictures.empty()) << "acts on release only";
    panel.Release(control);
    // Exactly one call from one press and release; the ASSERT also protects the reads of element 0
    // that follow.
    ASSERT_EQ(seenPictures.size(), 1u);
    EXPECT_EQ(seenPictures[0], c.UpPicture);
    // Save and Load run while the label still looks pressed; About after.
    EXPECT_EQ(seenColors[0], control.Tag == ui::TagValue(ui::ControlTag::About) ? UpColorOf(c.ColorKey)
                                                                                : DownColorOf(c.ColorKey));
    EXPECT_EQ(label.Font().Color, UpColorOf(c.ColorKey));
  }
}

TEST(DispatchTest, ALabelActsAsItsPicture) {
  // Through the window's mouse routing: the label lies over its picture.
  auto place = [](Panel& panel) {
    // The picture covers 200 to 240 across and 300 to 320 down, the label 205 to 235 and 303 to
    // 317, so the label lies wholly inside it. AutoSize goes off first so that the picture keeps
    // the size given here.
    gui::TImage& image = *panel.controls.EQS3Image;
    image.SetAutoSize(false);
    image.SetBounds(200, 300, 40, 20);
    panel.controls.EQS3Label->SetBounds(205, 303, 30, 14);
  };
  // Two windows are set up alike; one gets its click on the picture, the other through the window
  // at the label. Whatever differs between them afterwards comes from the route alone.
  Panel byPicture;
  Panel byLabel;
  for (Panel* panel : {&byPicture, &byLabel}) {
    place(*panel);
    panel->PlugChip();
    panel->Chip().ClearLog();
  }
  byPicture.Click(*byPicture.controls.EQS3Image);
  byLabel.ClickThroughWindow(*byLabel.controls.EQS3Label);

  EXPECT_EQ(byLabel.settings.EqPreset, 3);
  // Guards the comparison below, which two windows that sent nothing would also pass.
  EXPECT_FALSE(byLabel.Writes().empty());
  EXPECT_EQ(byLabel.Chip().SentReports(), byPicture.Chip().SentReports());
  EXPECT_EQ(SettingsValues(byLabel.settings), SettingsValues(byPicture.settings));
  EXPECT_TRUE(byLabel.Look() == byPicture.Look());
}

TEST(DispatchTest, AControlWhoseTagIsNotInTheTableDoesNothing) {
  // Runs with and without a device, since an unknown Tag has to be ignored in both states and not
  // only because the guard refused it.
  for (bool deviceActive : {false, true}) {
    SCOPED_TRACE(deviceActive);
    Panel panel;
    panel.PlugChip();
    panel.settings.DeviceActive = deviceActive ? 1 : 0;
    gui::TImage& stray = panel.form.Create<gui::TImage>(u"StrayImage");
    stray.Tag = 99;
    gui::TLabel& strayLabel = panel.form.Create<gui::TLabel>(u"StrayLabel");
    strayLabel.Tag = 77;
    panel.Chip().ClearLog();
    const WindowLook look = panel.Look();
    const auto settings = SettingsValues(panel.settings);

    // The stray controls are not in the Tag table and so have no handlers of their own; the
    // dispatch is called directly. Of the six calls that follow, only the page switch may raise a
    // box, and only without a device.
    CControlDispatch& d = panel.dispatch;
    d.OnImageMouseDown(stray, gui::TMouseButton::mbLeft, 0, 0, 0);
    d.OnImageMouseUp(stray, gui::TMouseButton::mbLeft, 0, 0, 0);
    d.OnLabelMouseDown(strayLabel, gui::TMouseButton::mbRight, 0, 0, 0);
    d.OnLabelPageMouseDown(strayLabel, gui::TMouseButton::mbLeft, 0, 0, 0);
    // A slider's value label names a slider, which the press handlers leave
    // to the mouse hook.
    d.OnLabelMouseDown(*panel.controls.EQ60HzValueLabel, gui::TMouseButton::mbLeft, 0, 0, 0);
    d.OnImageMouseDown(*panel.controls.EQ12000HzSliderImage, gui::TMouseButton::mbLeft, 0, 0, 0);

    // A page switch with a Tag of no page still refuses without a device.
    EXPECT_EQ(panel.backend.MessageBoxes().size(), deviceActive ? 0u : 1u);
    EXPECT_TRUE(panel.Chip().Log().empty());
    EXPECT_EQ(panel.actions, Strings{});
    EXPECT_EQ(SettingsValues(panel.settings), settings);
    EXPECT_TRUE(panel.Look() == look);
  }
}

TEST(DispatchTest, PageTabsShowTheirPage) {
  using Tabs = std::vector<gui::TImage* ui::MainFormControls::*>;
  struct Case {
    const char* What;
    ControlOf Control;
    // This is the CurrentPage value, which differs from the tab number: Effect is tab 3 but page
    // 2, and 3D is tab 2 but page 5.
    int32_t page;
    gui::TImage* ui::MainFormControls::*Selected;  // nullptr: every pictured tab up
    gui::TLabel* ui::MainFormControls::*SelectedLabel;
    Strings Actions;
    bool EngineWritten;  // the equalizer engine is re-applied (0x100)
  };
  using C = ui::MainFormControls;
  const Case cases[] = {
      {"EQ", CONTROL(PageEQImage), 1, &C::PageEQImage, &C::PageEQLabel, {"CloseLevelMeter"}, true},
      {"EQ label", CONTROL(PageEQLabel), 1, &C::PageEQImage, &C::PageEQLabel, {"CloseLevelMeter"}, true},
      {"Effect", CONTROL(PageEffectImage), 2, &C::PageEffectImage, &C::PageEffectLabel, {"CloseLevelMeter"}, false},
      {"Mic", CONTROL(PageMicImage), 3, &C::PageMicImage, &C::PageMicLabel, {}, false},
      {"Virtual 7.1", CONTROL(PageVirtual7p1Label), 4, &C::PageVirtual7p1Image, &C::PageVirtual7p1Label,
       {"CloseLevelMeter"}, false},
      // The 3D tab has no pictures: the four pictured tabs are drawn up.
      {"3D label", CONTROL(Page3DLabel), 5, nullptr, &C::Page3DLabel, {"CloseLevelMeter", "Apply3DEngine 0"}, true},
  };
  const Tabs tabs = {&C::PageEQImage, &C::PageEffectImage, &C::PageMicImage, &C::PageVirtual7p1Image};
  const std::vector<gui::TLabel* C::*> labels = {&C::PageEQLabel, &C::Page3DLabel, &C::PageEffectLabel,
                                                 &C::PageMicLabel, &C::PageVirtual7p1Label};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.settings.CurrentPage = 3;  // coming from the Mic page, its meter open
    // The Mic case starts with the meter closed so that its opening is recorded; the others start
    // with it open so that its closing is.
    panel.levelMeterOpen = c.page != 3;
    // The 3D label is shown and enabled by hand so that its case has a label that can be pressed.
    panel.controls.Page3DLabel->SetVisible(true);
    panel.controls.Page3DLabel->SetEnabled(true);
    panel.Chip().ClearLog();

    panel.Click(c.Control(panel.controls));

    EXPECT_EQ(panel.settings.CurrentPage, c.page);
    for (auto tab : tabs) {
      const gui::TImage& image = *(panel.controls.*tab);
      // The records of the page tabs end in DownImage, unlike the ImageDown of the other buttons.
      // A null Selected equals no tab, so the 3D case requires all four pictures to be up.
      EXPECT_EQ(panel.Shows(image).ends_with(u"DownImage"), tab == c.Selected) << ToUtf8(panel.Shows(image));
    }
    // All five labels take their colours from the one record LabelPageEQ, so just the selected one
    // may have its Down colour and the other four must have the Up colour.
    for (auto label : labels) {
      EXPECT_EQ((panel.controls.*label)->Font().Color,
                label == c.SelectedLabel ? DownColorOf(u"LabelPageEQ") : UpColorOf(u"LabelPageEQ"))
          << ToUtf8((panel.controls.*label)->Name);
    }
    Strings actions = c.Actions;
    // The Mic entry lists no action in the table above; the call it must make is filled in here.
    if (c.page == 3) actions = {"OpenLevelMeter"};
    EXPECT_EQ(panel.actions, actions);
    // The page's controls show, the other pages' hide.
    EXPECT_EQ(panel.controls.Back_EQImage->Visible(), c.page == 1);
    EXPECT_EQ(panel.controls.Back_MicImage->Visible(), c.page == 3);
    // Only the first write is looked at, so the engine has to be written before anything else. The
    // test for an empty list comes first because element 0 would not exist.
    const bool engine = !panel.Writes().empty() && panel.Writes()[0].Address == 0x100;
    EXPECT_EQ(engine, c.EngineWritten);
    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
  }
}

// The 3D tab's picture has no press action, so a click with the device active must leave the page
// at its starting value of 1 and send nothing.
TEST(DispatchTest, ThePicturedTabOf3DDoesNothing) {
  Panel panel;
  panel.PlugChip();
  panel.Chip().ClearLog();
  const WindowLook look = panel.Look();
  panel.Click(*panel.controls.Page3DImage);
  EXPECT_EQ(panel.settings.CurrentPage, 1);
  EXPECT_TRUE(panel.Look() == look);
  EXPECT_TRUE(panel.Chip().Log().empty());
  EXPECT_EQ(panel.actions, Strings{});
}

TEST(DispatchTest, APageSwitchHandlesPendingMessagesBeforeItLaysThePageOut) {
  Panel panel;
  panel.PlugChip();
  // Both pictures need to be visible and of fixed size for the posted clicks to hit them: the
  // point 20, 20 lies in the tab at 10 to 40 by 10 to 30, and 105, 15 in the LED at 100 to 110 by
  // 10 to 20.
  for (gui::TImage* image : {panel.controls.PageMicImage, panel.controls.LEDImage}) {
    image->SetAutoSize(false);
    image->SetVisible(true);
  }
  panel.controls.PageMicImage->SetBounds(10, 10, 30, 20);
  panel.controls.LEDImage->SetBounds(100, 10, 10, 10);
  std::vector<int32_t> ledWhenMeterOpened;
  // Records the LED setting at the moment the meter opens. The LED starts at 1, so a 0 here proves
  // that the queued press was handled first; a 1 would mean that the page was laid out before it.
  panel.dispatch.Actions.OpenLevelMeter = [&] { ledWhenMeterOpened.push_back(panel.settings.LedOn); };
  // A press on the Mic tab, and a press on the LED queued behind it.
  panel.backend.PostClick(panel.form, 20, 20);
  panel.backend.PostClick(panel.form, 105, 15);
  // This call takes the tab's click, and the LED's click is still queued when the page switch
  // begins.
  panel.app.ProcessMessages();
  EXPECT_EQ(ledWhenMeterOpened, std::vector<int32_t>{0});
  EXPECT_EQ(panel.settings.CurrentPage, 3);
}

TEST(DispatchTest, SwitchesFlipTheirSettingPictureAndLabelColour) {
  using C = ui::MainFormControls;
  struct Case {
    const char* What;
    ControlOf Control;
    int32_t settings::SoundSettings::*Field;
    int32_t Before;
    std::u16string EmptiedRecord;  // a skin record without a picture
    std::u16string Picture;        // what the picture shows after the press
    gui::TLabel* C::*Label;
    std::u16string ColorKey;
    Strings Actions;
  };
  using S = settings::SoundSettings;
  const Case cases[] = {
      // The down record has no picture: the setting and the colour still change.
      {"EQ-EN, no down picture", CONTROL(EQEQENImage), &S::EqEnabled, 0, u"EQEQENImageDown", u"EQEQENImageUp",
       &C::EQEQENLabel, u"LabelEQEnable", {}},
      {"Mic Boost", CONTROL(MicBoostLabel), &S::MicBoost, 0, {}, u"MicBoostImageDown", &C::MicBoostLabel,
       u"LabelMicBoost", {"ApplyMicBoost 1"}},
      {"Mic Mute, no down picture", CONTROL(MicMuteImage), &S::MicMute, 0, u"MicMuteImageDown", {}, &C::MicMuteLabel,
       u"LabelMicMute", {"ApplyMicMute 1"}},
      // FBM starts on.
      {"FBM", CONTROL(D3FBMImage), &S::FbmEnabled, 1, {}, u"D3FBMImageUp", &C::D3FBMLabel, u"Label3DFBM",
       {"SetFbm 0"}},
      {"LED, no label", CONTROL(LEDImage), &S::LedOn, 1, {}, u"LedImageUp", nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    // Clearing the file name is what makes a record count as having no picture. EQ-EN must then
    // keep its up picture, and Mic Mute the empty name it showed before.
    if (!c.EmptiedRecord.empty()) panel.SkinRecord(c.EmptiedRecord).fileName.clear();
    // The expected result is computed from Before, so a changed default in the fixture should stop
    // the case here instead of giving a misleading failure later.
    ASSERT_EQ(panel.settings.*c.Field, c.Before);
    gui::TControl& control = c.Control(panel.controls);
    gui::TImage& picture = *FindImageByTag(panel.form, control.Tag);

    panel.Click(control);

    EXPECT_EQ(panel.settings.*c.Field, 1 - c.Before);
    EXPECT_EQ(panel.Shows(picture), c.Picture);
    if (c.Label != nullptr) {
      // A switch that started at 0 is now on and needs the Down colour; one that started at 1,
      // such as FBM, needs the Up colour.
      EXPECT_EQ((panel.controls.*c.Label)->Font().Color,
                c.Before == 0 ? DownColorOf(c.ColorKey) : UpColorOf(c.ColorKey));
    }
    // The recorded argument is the new value, as in ApplyMicBoost 1 from a setting of 0, so the
    // setting must flip before the action is called.
    EXPECT_EQ(panel.actions, c.Actions);
  }
}

TEST(DispatchTest, LedSendsItsStateToThePins) {
  Panel panel;
  panel.PlugChip();
  // All ten pins start high, since pins that were already low could not show that switching off
  // wrote them.
  for (uint8_t pin = 0; pin < 10; ++pin) panel.Chip().SetPin(pin, true);
  panel.Chip().ClearLog();
  // Fills the given leading bytes up to a report of 17 with zeros, the length at which the sent
  // reports are compared.
  auto report = [](std::initializer_list<uint8_t> head) {
    std::vector<uint8_t> bytes(17, 0);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
  };
  const std::vector<uint8_t> endOfSequence(17, 0);

  // On -> off: all ten pins written 0.
  panel.Click(*panel.controls.LEDImage);
  EXPECT_EQ(panel.settings.LedOn, 0);
  EXPECT_EQ(panel.Chip().SentReports(), (std::vector<std::vector<uint8_t>>{report({0, 0x60, 0x00, 0xFF, 0x3C}),
                                                                           endOfSequence}));
  EXPECT_EQ(panel.Chip().PinStates(), sim::ChipModel::Pins{});

  // Off -> on: the pins are read, nothing is written.
  panel.Chip().ClearLog();
  // Starts from the off state the first click left, so the two clicks depend on their order.
  panel.Click(*panel.controls.LEDImage);
  EXPECT_EQ(panel.settings.LedOn, 1);
  EXPECT_EQ(panel.Shows(*panel.controls.LEDImage), u"LedImageDown");
  EXPECT_EQ(panel.Chip().SentReports(),
            (std::vector<std::vector<uint8_t>>{report({0, 0x60, 0x00, 0x00, 0x30}), endOfSequence}));
}

// Checks that the right call arrives with the right argument: an effect passes the number from its
// table entry, as in SelectEffect 5, and a motion passes its own Tag, as in ToggleLayoutMotion 52.
// Pictures and labels are mixed because both must lead to the same call.
TEST(DispatchTest, LaterPagesGetTheirCallsWithTheirArguments) {
  struct Case {
    const char* What;
    ControlOf Control;
    Strings Actions;
  };
  const Case cases[] = {
      {"3D-EN", CONTROL(EQ3DENLabel), {"Toggle3DEnable"}},
      {"Nothing", CONTROL(EffectButtonNonImage), {"SelectEffect 1"}},
      {"Theater label", CONTROL(EffectTheaterLabel), {"SelectEffect 2"}},
      {"StoneGallery", CONTROL(EffectButtonStoneGalleryImage), {"SelectEffect 5"}},
      {"7ch1-EN", CONTROL(VirtualEnableImage), {"ToggleVirtual71"}},
      {"Narrow", CONTROL(VirtualNarrowLabel), {"ToggleLayoutMotion 52"}},
      {"Enlarge", CONTROL(VirtualEnlargeImage), {"ToggleLayoutMotion 53"}},
      {"3D RESET", CONTROL(D3ResetLabel), {"Reset3D"}},
      {"speaker RESET", CONTROL(VirtualResetImage), {"ResetSpeakerLayout"}},
      {"About", CONTROL(Menu3Label), {"ShowAboutWindow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Panel panel;
    panel.PlugChip();
    panel.Click(c.Control(panel.controls));
    EXPECT_EQ(panel.actions, c.Actions);
    EXPECT_TRUE(panel.backend.MessageBoxes().empty());
  }
}

TEST(DispatchTest, AResetClickResetsOnlyAfterAPressThatWentThrough) {
  Panel panel;
  panel.PlugChip();
  panel.controls.EQ300HzSliderImage->SetTop(kSliderTop);
  panel.equalizer.SetBandFromSlider(ui::TagValue(ui::ControlTag::Eq300HzSlider));
  panel.equalizer.StorePreset(0);
  panel.equalizer.ShowPreset(0);
  // Proves that the band really left its flat value; otherwise the 400 expected after the reset
  // would show nothing.
  ASSERT_EQ(panel.controls.EQ300HzValueLabel->Caption(), u"fff");

  // The device goes between the press and the click: the reset still runs.
  panel.Press(*panel.controls.EQResetImage);
  EXPECT_EQ(panel.Shows(*panel.controls.EQResetImage), u"EQResetImageDown");
  EXPECT_EQ(panel.controls.EQResetLabel->Font().Color, DownColorOf(u"LabelEQReset"));
  // The device is checked at the press, not again at the click, so clearing the flag here must not
  // stop the reset.
  panel.settings.DeviceActive = 0;
  panel.controls.EQResetImage->Click();
  // The release comes after the click, and it alone brings back the up picture and the normal
  // label colour.
  panel.Release(*panel.controls.EQResetImage);
  EXPECT_EQ(panel.controls.EQ300HzValueLabel->Caption(), u"400");
  EXPECT_EQ(panel.Shows(*panel.controls.EQResetImage), u"EQResetImageUp");
  EXPECT_EQ(panel.controls.EQResetLabel->Font().Color, UpColorOf(u"LabelEQReset"));
}

// Finds the wired controls by looking for set handlers across the whole form and compares them
// with the table, so both a forgotten control and one wired by mistake fail.
TEST(DispatchTest, OnlyTheControlsOfTheTagTableAreWired) {
  Panel panel;
  // The mouse hook serves sliders, tracks and speakers; close and minimize
  // get their clicks from the window itself.
  std::vector<std::u16string> pressable, clickable;
  for (const auto& component : panel.form.Components()) {
    const auto* control = dynamic_cast<const gui::TControl*>(component.get());
    // The form can own components that are not controls; these have no mouse events to inspect.
    if (control == nullptr) continue;
    if (control->OnMouseDown) pressable.push_back(control->Name);
    if (control->OnClick) clickable.push_back(control->Name);
  }
  std::vector<std::u16string> expected;
  for (const TagEntry& entry : TagTable()) {
    expected.push_back((panel.controls.*entry.Image)->Name);
    if (entry.Label != nullptr) expected.push_back((panel.controls.*entry.Label)->Name);
  }
  // The form lists its components in its own order and the table in another, so both lists are
  // sorted before they are compared. The names expected for clicks are already written in sorted
  // order.
  std::sort(pressable.begin(), pressable.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pressable, expected);
  std::sort(clickable.begin(), clickable.end());
  EXPECT_EQ(clickable, (std::vector<std::u16string>{u"D3ResetImage", u"D3ResetLabel", u"EQResetImage",
                                                    u"EQResetLabel", u"VirtualResetImage", u"VirtualResetLabel"}));
  // The lists above cover presses and clicks only. These samples also check that no release
  // handler was set on a slider, a track or a speaker.
  for (gui::TImage* slider : {panel.controls.EQ60HzSliderImage, panel.controls.EQ12000HzBarImage,
                              panel.controls.MicSliderImage, panel.controls.VirtualLImage}) {
    EXPECT_FALSE(slider->OnMouseDown);
    EXPECT_FALSE(slider->OnMouseUp);
  }
}

TEST(DispatchTest, APressedLabelWithoutColoursTakesTheLanguageDefaults) {
  Panel panel;
  panel.PlugChip();
  ui::LabelStyle& reset = panel.language.Labels[u"LabelEQReset"];
  // The record stays in place but no longer claims a colour, which sends the lookup on to the
  // language's defaults.
  reset.colorUpGiven = reset.colorDownGiven = false;
  gui::TLabel& label = *panel.controls.EQResetLabel;
  // A colour that neither the record nor the language supplies, so that an unwanted change is
  // noticed.
  label.SetFontColor(0x123456);

  // Neither the record nor the language gives a colour: the label keeps its own.
  panel.Press(*panel.controls.EQResetImage);
  EXPECT_EQ(label.Font().Color, 0x123456);
  panel.Release(*panel.controls.EQResetImage);
  EXPECT_EQ(label.Font().Color, 0x123456);

  // Up and Down get different values so that a mix-up of the two defaults would fail.
  panel.language.Font.ColorUp = 0x0000FF;
  panel.language.Font.ColorDown = 0x00FF00;
  panel.Press(*panel.controls.EQResetImage);
  EXPECT_EQ(label.Font().Color, 0x00FF00);
  panel.Release(*panel.controls.EQResetImage);
  EXPECT_EQ(label.Font().Color, 0x0000FF);
}

}  // namespace
}  // namespace tonvex::features::testing
