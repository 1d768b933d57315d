// The settings profiles in the running panel: the last profile from one run
// to the next, a damaged last profile at start-up, and the Save and Load
// buttons with their dialogs, folders and the remembered name.

#include <gtest/gtest.h>

#include <algorithm>

#include "gui/Convert.h"
#include "gui/Dialogs.h"
#include "platform/Text.h"
#include "profiles/ProfileFolders.h"
#include "profiles/ProfileValues.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;


// Section order matters to the callers: [EQ], [Effect], [Virtual7ch1], [LED]. A bad effect
// therefore leaves the presets readable before it and the layout and LED after it. S1 starts with
// 0x123 where the other slots hold 0x400, so a test can tell that this text was applied. The
// default LEDON=0 differs from the 1 a panel has when no LED value was loaded.
std::string GoodProfile(std::string_view effect = "4", std::string_view led = "0") {
  return "[EQ]\r\nS1=0x123,0x400,0x400,0x400,0x400,1\r\nS2=0x400,0x400,0x400,0x400,0x400,1\r\n"
         "S3=0x400,0x400,0x400,0x400,0x400,1\r\nS4=0x400,0x400,0x400,0x400,0x400,1\r\n"
         "[Effect]\r\nCurrentEffect=" + std::string(effect) + "\r\n"
         "[Virtual7ch1]\r\nC=1,2\r\nL=3,4\r\nLS=5,6\r\nLB=7,8\r\nRB=9,10\r\nRS=11,12\r\nSUB=13,14\r\nR=15,16\r\n"
         "7ch1EN=1\r\n[LED]\r\nLEDON=" + std::string(led) + "\r\n";
}

// Decodes the slot out of Equalizer.ParamImage, so it shows what is stored for the preset and not
// the live EqParams. The number n counts from 1 where StorePreset counts from 0: what
// StorePreset(1) stored is read back with n = 2. The band index runs from 0 to 4.
uint16_t PresetBand(TAudioMainForm& form, int32_t n, int band) {
  EqParams params;
  UnpackEqSlot(EqPresetSlot(n), params, form.Equalizer.ParamImage);
  return params.band[band];
}

// Goes to the simulated machine's profile store and not through the panel, so it checks what was
// really written and also works after the panel has ended.
std::u16string Value(PanelScenario& scenario, std::u16string_view path, std::u16string_view section,
                     std::u16string_view key) {
  return profiles::ReadProfileValue(scenario.Machine().Platform().Profile, path, section, key);
}

// Every key a profile holds, each with numbers in all of its fields.
void ExpectWholeProfile(PanelScenario& scenario, std::u16string_view path) {
  // One row for each section, with the keys that a complete save must contain. A key added to the
  // saved profile needs an entry here, or its absence goes unnoticed.
  const std::pair<std::u16string_view, std::vector<std::u16string_view>> keys[] = {
      {u"EQ", {u"S1", u"S2", u"S3", u"S4"}},
      {u"3D", {u"LeftAlpha", u"LeftBeta", u"RightAlpha", u"RightBeta", u"FBM", u"3DEN"}},
      {u"Effect", {u"CurrentEffect"}},
      {u"Virtual7ch1", {u"C", u"L", u"LS", u"LB", u"RB", u"RS", u"SUB", u"R", u"7ch1EN"}},
      {u"LED", {u"LEDON"}},
  };
  for (const auto& [section, names] : keys) {
    for (std::u16string_view key : names) {
      const std::u16string value = Value(scenario, path, section, key);
      // The number of fields comes from the value itself: 0x400,0x400,0x400,0x400,0x400,1 has five
      // commas and so six fields. An empty or absent value still counts as one field, which is
      // empty and fails the number check below, so a missing key is caught too.
      const size_t fieldCount = static_cast<size_t>(std::count(value.begin(), value.end(), u',')) + 1;
      for (const std::u16string& field : profiles::ProfileFields(value, fieldCount)) {
        EXPECT_TRUE(gui::TryStrToInt(field)) << ToUtf8(key) << "=" << ToUtf8(value);
      }
    }
  }
}

// Two panel processes run one after the other on the same simulated machine, so the file is the
// one thing that carries the settings from the first to the second.
TEST(LastProfile, SavedAtTheEndOfOneRunAndLoadedAtTheStartOfTheNext) {
  PanelScenario scenario;
  const std::u16string path = scenario.UserFolder() + u"LastProfile.ini";
  PanelProcess& first = scenario.Start();
  EXPECT_FALSE(scenario.FileExists(path));
  {
    // The form belongs to the first process; the block keeps this reference from being used after
    // that process has ended.
    TAudioMainForm& form = first.Form();
    form.Settings.LedOn = 0;
    form.Settings.CurrentEffect = 3;
    form.Equalizer.EqParams.band[2] = 0x777;
    // StorePreset copies the live EqParams into slot 1, counted from 0, which the file calls S2.
    // Without this step the changed band would stay in the live values and not reach the preset
    // that is checked below.
    form.Equalizer.StorePreset(1);
  }
  // The profile is written during shut-down, so the file may be looked at only after WaitForExit
  // has returned.
  scenario.BroadcastExit();
  ASSERT_EQ(first.WaitForExit(), 0);
  ASSERT_TRUE(scenario.FileExists(path));
  // Band 2 is the third field of the line, and the bands that were not touched keep 0x400.
  EXPECT_EQ(Value(scenario, path, u"EQ", u"S2"), u"0x400,0x400,0x777,0x400,0x400,0");

  // Taken before the second start, so that reports sent by the first run cannot satisfy the check
  // below.
  const size_t reportsBefore = scenario.ChipReports().size();
  PanelProcess& second = scenario.Start();
  TAudioMainForm& form = second.Form();
  EXPECT_EQ(PresetBand(form, 2, 2), 0x777);
  EXPECT_EQ(form.Settings.LedOn, 0);
  EXPECT_EQ(form.Settings.CurrentEffect, 3);
  EXPECT_GT(scenario.ChipReports().size(), reportsBefore) << "the load reaches the device";
  EXPECT_TRUE(second.Backend().MessageBoxes().empty());
}

// A last profile cut short or spoilt must not stop the panel from starting:
// the load ends at the bad key, the panel runs, and its shut-down writes the
// whole file again.
TEST(LastProfile, ADamagedOneIsAppliedUpToItsBadKeyAndWrittenWholeAtTheNextShutDown) {
  struct Case {
    const char* What;
    std::string Text;
  };
  // All three texts are spoilt after the [EQ] section and before 7ch1EN, which is why the same
  // expectations fit them all. The last one ends in "C=": find gives the position of the C and the
  // 2 keeps the key and its equals sign, so the key is there with an empty value.
  const std::string good = GoodProfile();
  const Case cases[] = {
      {"an effect that is no number", GoodProfile("abc")},
      {"a write cut short after the effect", good.substr(0, good.find("[Virtual7ch1]"))},
      {"a value cut in the middle", good.substr(0, good.find("C=1,2") + 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario;
    const std::u16string path = scenario.UserFolder() + u"LastProfile.ini";
    // Must come before Start, because the last profile is read while the panel starts.
    scenario.Machine().WriteTextFile(path, c.Text);
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    // The start-up load passes over the error silently, whereas the same bad value loaded with the
    // button brings up an error box.
    EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
    TAudioMainForm& form = panel.Form();
    EXPECT_EQ(PresetBand(form, 1, 0), 0x123) << "what came before the bad key";
    EXPECT_EQ(form.Settings.EqEnabled, 1);
    EXPECT_EQ(form.Settings.Virtual71Enabled, 0) << "nothing after it";
    // With the bad effect the text still says LEDON=0, so a 1 here proves that the load stopped
    // before the [LED] section.
    EXPECT_EQ(form.Settings.LedOn, 1);
    EXPECT_TRUE(panel.MainWindow().Visible);

    scenario.BroadcastExit();
    ASSERT_EQ(panel.WaitForExit(), 0);
    ExpectWholeProfile(scenario, path);
    // The 0x123 came from the damaged file, so the shut-down saves the settings that were applied
    // from it and does not fall back to defaults.
    EXPECT_EQ(Value(scenario, path, u"EQ", u"S1"), u"0x123,0x400,0x400,0x400,0x400,1");
    EXPECT_EQ(Value(scenario, path, u"LED", u"LEDON"), u"1");
  }
}

// A panel with its Save and Load pictures where a skin puts them.
struct ButtonPanel {
  // The initialisers run in the order of the member declarations, so scenario must stay declared
  // above panel: panel is a reference to the process that scenario starts. The folder is made here
  // because the tests save to and load from it.
  explicit ButtonPanel(ScenarioOptions options = {}) : scenario(options), panel(scenario.Start()) {
    scenario.Machine().Platform().Files.CreateFolder(u"C:\\Profiles");
  }
  // The dialog answers with `chosen` (cancelled with nullopt); its request is kept.
  void Answer(std::optional<std::u16string> chosen) {
    // The lambda keeps a pointer to this object and its own copy of the chosen name. The
    // ButtonPanel must therefore stay where it is while an answer is waiting. An answer has to be
    // queued before the click that opens the dialog.
    panel.Backend().FileDialogAnswers.push_back([this, chosen](const gui::CFileDialogRequest& request) {
      requests.push_back(request);
      return chosen;
    });
  }
  // Placed again each time: without a skin's picture the release hides the button.
  void Save() { Click(u"Menu1Image", {100, 10, 160, 30}); }
  void Load() { Click(u"Menu2Image", {170, 10, 230, 30}); }
  void Click(std::u16string_view button, gui::TRect bounds) {
    panel.Place(button, bounds);
    panel.Click(button);
  }
  // Reads the remembered name from the configuration file, so it shows what was saved and not what
  // the form holds in memory.
  std::u16string Path() { return Value(scenario, scenario.Image().ConfigPath(), u"LastINI", u"Path"); }
  // %USERPROFILE%\Tonvex.
  std::u16string DialogFolder() {
    return scenario.Machine().Platform().Environment.GetVariable(u"USERPROFILE").value_or(u"") + u"\\Tonvex";
  }

  // Declared before panel on purpose: it is built first and destroyed last, so the reference below
  // does not outlive its owner while members are torn down.
  PanelScenario scenario;
  PanelProcess& panel;
  std::vector<gui::CFileDialogRequest> requests;
};

// The extension test looks for ".ini" anywhere in the name and minds the case. Game.INI does not
// hold it and becomes Game.INI.ini, while my.ini.bak holds it in the middle and is left as typed.
TEST(ProfileButtons, SaveAppendsTheExtensionUnlessTheNameHoldsItAndRemembersTheName) {
  struct Case {
    std::u16string_view Typed;
    std::u16string_view Written;
  };
  const Case cases[] = {
      {u"C:\\Profiles\\Game", u"C:\\Profiles\\Game.ini"},
      {u"C:\\Profiles\\Game.INI", u"C:\\Profiles\\Game.INI.ini"},
      {u"C:\\Profiles\\my.ini.bak", u"C:\\Profiles\\my.ini.bak"},
  };
  ButtonPanel buttons;
  const std::u16string dialogFolder = buttons.DialogFolder();
  EXPECT_FALSE(buttons.scenario.FileExists(dialogFolder));
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Typed));
    buttons.Answer(std::u16string(c.Typed));
    buttons.Save();
    EXPECT_TRUE(buttons.scenario.FileExists(c.Written));
    EXPECT_EQ(buttons.Path(), c.Written);
  }
  ASSERT_EQ(buttons.requests.size(), 3u);
  // Taken after the three saves, since a further request may make the vector move its elements.
  // For the same reason it is not used after the cancelled save at the end.
  const gui::CFileDialogRequest& first = buttons.requests[0];
  EXPECT_TRUE(first.Save);
  EXPECT_EQ(first.Filter, u"INI (*.ini)|*.ini");
  EXPECT_EQ(first.FileName, u"AudioSetting.ini");
  EXPECT_EQ(first.InitialDir, dialogFolder);
  EXPECT_TRUE(buttons.scenario.FileExists(dialogFolder)) << "the dialogs' folder is made for them";
  // This is the name as typed, without the ".ini" that was added for writing: the dialog keeps its
  // own last answer, while the configuration remembers the written name.
  EXPECT_EQ(buttons.requests[1].FileName, u"C:\\Profiles\\Game") << "the dialog keeps the last name";

  // Cancelled: nothing written, the name stays.
  buttons.Answer(std::nullopt);
  buttons.Save();
  EXPECT_EQ(buttons.Path(), u"C:\\Profiles\\my.ini.bak");
}

// The folder is what stands before the last backslash, but a backslash in first place or none at
// all leaves the name whole, as the last two cases show. An absent key and an empty one both lead
// to the dialogs' own folder.
TEST(ProfileButtons, LoadStartsInTheFolderOfTheLastSavedProfile) {
  struct Case {
    std::optional<std::u16string_view> Path;
    std::u16string_view InitialDir;  // empty: the dialogs' own folder
  };
  const Case cases[] = {
      {std::nullopt, u""},
      {u"", u""},
      {u"C:\\Profiles\\Game.ini", u"C:\\Profiles"},
      {u"\\Game.ini", u"\\Game.ini"},
      {u"Game.ini", u"Game.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Path.value_or(u"(none)")));
    ButtonPanel buttons;
    if (c.Path) {
      // The panel is already running at this point, so the name has to be read when Load is
      // clicked and not just once at start-up.
      buttons.scenario.Machine().Platform().Profile.WriteString(buttons.scenario.Image().ConfigPath(), u"LastINI",
                                                               u"Path", *c.Path);
    }
    // Cancelled, because the test is about the request the dialog gets and no profile needs to
    // exist.
    buttons.Answer(std::nullopt);
    buttons.Load();
    ASSERT_EQ(buttons.requests.size(), 1u);
    EXPECT_FALSE(buttons.requests[0].Save);
    EXPECT_EQ(buttons.requests[0].Filter, u"INI (*.ini)|*.ini");
    const std::u16string dialogFolder = buttons.DialogFolder();
    EXPECT_EQ(buttons.requests[0].InitialDir, c.InitialDir.empty() ? dialogFolder : c.InitialDir);
    // The dialogs' own folder is made just when it is the one the dialog opens in; a remembered
    // folder leaves it unmade.
    EXPECT_EQ(buttons.scenario.FileExists(dialogFolder), c.InitialDir.empty());
  }
}

TEST(ProfileButtons, ALoadAppliesTheChosenProfileAndLeavesTheNameAlone) {
  ButtonPanel buttons;
  buttons.scenario.Machine().WriteTextFile(u"C:\\Profiles\\Mine.ini", GoodProfile());
  buttons.Answer(u"C:\\Profiles\\Mine.ini");
  buttons.Load();
  TAudioMainForm& form = buttons.panel.Form();
  EXPECT_EQ(PresetBand(form, 1, 0), 0x123);
  EXPECT_EQ(form.Settings.CurrentEffect, 4);
  EXPECT_EQ(form.Settings.LedOn, 0);
  // R=15,16 in the profile gives the left and top of this picture, so the layout was applied to
  // the controls too.
  EXPECT_EQ(form.Design.Controls.VirtualRImage->Left(), 15);
  EXPECT_EQ(buttons.Path(), u"");
}

TEST(ProfileButtons, ABadValueFromTheButtonShowsTheErrorBoxAndKeepsWhatWasApplied) {
  ButtonPanel buttons;
  buttons.scenario.Machine().WriteTextFile(u"C:\\Profiles\\Bad.ini", GoodProfile("abc"));
  buttons.Answer(u"C:\\Profiles\\Bad.ini");
  buttons.Load();
  ASSERT_FALSE(buttons.panel.Ended());
  const auto& boxes = buttons.panel.Backend().MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, u"'abc' is not a valid integer value");
  // The flags are masked first, so that other bits, such as those for the buttons, do not matter.
  EXPECT_EQ(boxes[0].Flags & gui::MessageBoxFlag::MB_ICONERROR, gui::MessageBoxFlag::MB_ICONERROR);
  TAudioMainForm& form = buttons.panel.Form();
  EXPECT_EQ(PresetBand(form, 1, 0), 0x123);
  EXPECT_EQ(form.Settings.LedOn, 1);
  EXPECT_EQ(form.Settings.Virtual71Enabled, 0);
}

// Saved from one panel with settings of its own, loaded into another that
// starts fresh: the same file written again, the same registers and the same
// requests to the driver extension as the first panel's load of its own file.
TEST(ProfileButtons, ARoundTripThroughSaveAndLoadReproducesTheSettingsOnTheDevice) {
  ButtonPanel first;
  // The form belongs to the panel's GUI thread, so its controls and settings are changed there.
  first.panel.OnGuiThread([&] {
    TAudioMainForm& form = first.panel.Form();
    for (int32_t slot = 0; slot < 4; ++slot) {
      for (int band = 0; band < 5; ++band) {
        // Gives every band of every slot a value of its own, from 0x111 for slot 0, band 0 to
        // 0x448 for slot 3, band 4. Slots or bands that were swapped on the way would show up.
        form.Equalizer.EqParams.band[band] = static_cast<uint16_t>(0x111 * (slot + 1) + band);
      }
      form.Equalizer.StorePreset(slot);
    }
    // After the loop the live values are those of slot 3. Loading the preset in use brings them
    // back in step with EqPreset before the profile is saved.
    form.Equalizer.LoadPreset(form.Settings.EqPreset);
    form.Settings.EqEnabled = 1;
    form.Settings.CurrentEffect = 5;
    form.Settings.Virtual71Enabled = 1;
    form.Settings.LedOn = 0;
    form.Design.Controls.VirtualLImage->SetLeft(form.Design.Controls.VirtualLImage->Left() + 30);
    // A negative position checks that the sign survives the way through the text file.
    form.Design.Controls.VirtualSUBImage->SetTop(-400);
  });
  first.Answer(u"C:\\Profiles\\Mine");
  first.Save();
  // The first panel loads its own file as well, so that its device and driver end with the same
  // load as the second panel's and the two can be compared.
  first.Answer(u"C:\\Profiles\\Mine.ini");
  first.Load();
  const auto bytes = first.scenario.Machine().Platform().Files.ReadWholeFile(u"C:\\Profiles\\Mine.ini");
  ASSERT_TRUE(bytes);

  ButtonPanel second;
  second.scenario.Machine().Platform().Files.WriteWholeFile(u"C:\\Profiles\\Mine.ini", *bytes);
  const size_t requestsBefore = second.scenario.DriverRequests().size();
  second.Answer(u"C:\\Profiles\\Mine.ini");
  second.Load();
  second.Answer(u"C:\\Profiles\\Again");
  second.Save();
  // Compared byte for byte, so a value lost or rounded in loading, or a key written in another
  // order, fails here.
  EXPECT_EQ(second.scenario.Machine().Platform().Files.ReadWholeFile(u"C:\\Profiles\\Again.ini"), bytes);

  for (uint16_t address : {0x100, 0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x126, 0x127, 0x128, 0x129}) {
    EXPECT_EQ(second.scenario.Chip().Register(address), first.scenario.Chip().Register(address)) << address;
  }
  EXPECT_EQ(second.scenario.Chip().PinStates(), first.scenario.Chip().PinStates());
  const auto firstRequests = first.scenario.DriverRequests();
  const auto secondRequests = second.scenario.DriverRequests();
  ASSERT_GT(secondRequests.size(), requestsBefore) << "the effect and the layout went to the driver extension";
  ASSERT_GE(firstRequests.size(), secondRequests.size() - requestsBefore);
  for (size_t i = requestsBefore; i < secondRequests.size(); ++i) {
    // Lines the two lists up from their ends, because the first panel may have made more requests
    // earlier. With 10 requests there and 8 here, of which 5 came before the load, i = 5 is
    // compared with 10 - (8 - 5) = 7 and i = 7 with 9. This needs the last requests on both sides
    // to be those of the load, so a save must add none.
    const auto& theirs = firstRequests[firstRequests.size() - (secondRequests.size() - i)];
    EXPECT_EQ(secondRequests[i].Code, theirs.Code) << i;
    EXPECT_EQ(secondRequests[i].Input, theirs.Input) << i;
  }
}

// The folders' variables are read into 256 characters: a longer one is as
// good as none, and the folder is then the bare per-user name under the root.
TEST(ProfileFolders, AVariableLongerThanItsBufferReadsAsEmpty) {
  sim::SimMachine machine;
  Environment& environment = machine.Platform().Environment;
  // "C:\" and 252 letters make 255 characters, which with the closing null just fill the 256. One
  // letter more, below, leaves no room for the null.
  machine.Environment().SetVariable(u"APPDATA", u"C:\\" + std::u16string(252, u'a'));
  EXPECT_EQ(profiles::LastProfilePath(environment, u"Tonvex"),
            u"C:\\" + std::u16string(252, u'a') + u"\\Tonvex\\LastProfile.ini");
  machine.Environment().SetVariable(u"APPDATA", u"C:\\" + std::u16string(253, u'a'));
  EXPECT_EQ(profiles::LastProfilePath(environment, u"Tonvex"), u"\\Tonvex\\LastProfile.ini");
  machine.Environment().SetVariable(u"USERPROFILE", u"C:\\Users\\Me");
  EXPECT_EQ(profiles::DialogFolder(environment, u"Tonvex"), u"C:\\Users\\Me\\Tonvex");
}

TEST(ProfileButtons, WithoutTheDeviceNoDialogOpens) {
  ButtonPanel buttons({.DevicePlugged = false});
  // An answer is queued all the same, so that a dialog opened by mistake would be answered and
  // recorded for the check below.
  buttons.Answer(u"C:\\Profiles\\Game");
  buttons.Save();
  buttons.Load();
  EXPECT_TRUE(buttons.panel.Backend().FileDialogs().empty());
  EXPECT_FALSE(buttons.scenario.FileExists(buttons.DialogFolder()));
}

}  // namespace
}  // namespace tonvex::scenario
