// The real uninstaller on a simulated machine with the package laid out as the
// installer lays it out.

#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/Messages.h"
#include "platform/Text.h"
#include "shell/RunPanel.h"
#include "tests/scenario/RemoveScenario.h"

namespace tonvex::scenario {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// Both folders end in a backslash, so the tests append file names directly.
const std::u16string kProgram = u"C:\\Program Files (x86)\\Tonvex\\";
const std::u16string kUser = u"C:\\Users\\User\\AppData\\Roaming\\Tonvex\\";

// A missing value and an empty list both come back as an empty vector, so IsEmpty in the tests
// accepts either outcome.
std::vector<std::u16string> Filters(RemoveScenario& scenario) {
  auto value = scenario.Machine().DeviceTree().Property(scenario.AudioDevice(), DeviceProperty::LowerFilters);
  return value ? value->AsMultiString() : std::vector<std::u16string>{};
}

TEST(RemoveScenarioTest, UninstallRemovesThePackageAndNothingElse) {
  RemoveScenario scenario;
  // Confirms the starting state: the files of others are all there and the package has something
  // to remove. Without this the same checks after the run could pass on an empty machine.
  ASSERT_EQ(scenario.Layout().OthersMissing(scenario.Machine()), std::vector<std::u16string>{});
  ASSERT_THAT(scenario.Layout().Remains(scenario.Machine()), Not(IsEmpty()));
  scenario.Start();
  uninstaller::TMainForm& form = scenario.Form();
  EXPECT_EQ(form.Caption(), u"7.1 Tonvex Uninstall (V1.2.3.4)");
  EXPECT_EQ(form.UninstallBitBtn->Caption(), u"Uninstall");
  // The uninstaller's icon, drawn from its file.
  ASSERT_EQ(form.IconImage->Picture().Width(), 16);
  EXPECT_EQ(form.IconImage->Picture().Pixels().At(8, 8) & 0xFFFFFF, 0x30A040u);

  scenario.PressEnter();  // Enter presses the default button
  EXPECT_EQ(scenario.WaitForExit(), 0);

  // Only the uninstaller itself is left for Tailsweep.
  EXPECT_THAT(scenario.Layout().Remains(scenario.Machine()), IsEmpty());
  // The uninstaller cannot delete its own program file while it runs, so the file is still here
  // after the exit and goes in the Tailsweep run below.
  EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexRemove.exe"));
  EXPECT_THAT(Filters(scenario), IsEmpty());
  // The audio device is restarted once in the whole run. Its control device is gone afterwards,
  // which is why no restart message is expected.
  EXPECT_EQ(scenario.Machine().DeviceTree().Restarts(scenario.AudioDevice()), 1u);
  EXPECT_FALSE(scenario.Machine().DeviceTree().ControlDeviceExists(scenario.AudioDevice()));
  EXPECT_THAT(scenario.Backend().MessageBoxes(), IsEmpty()) << "the extension is gone: no restart message";
  EXPECT_EQ(scenario.Machine().Services().Service(u"AudioDeviceService").State, ServiceState::Stopped);
  ASSERT_EQ(scenario.Machine().Beeps().size(), 1u);
  EXPECT_EQ(scenario.Machine().Beeps()[0].Frequency, 400u);
  EXPECT_EQ(scenario.Machine().Beeps()[0].Milliseconds, 100u);

  // The started helper is run as a separate step, so the state before and after it can be checked.
  // Afterwards the install folder is empty and can be removed.
  ASSERT_TRUE(scenario.RunStartedTailsweep());
  EXPECT_FALSE(scenario.Machine().FileSystem().Exists(kProgram));
  EXPECT_EQ(scenario.Layout().OthersMissing(scenario.Machine()), std::vector<std::u16string>{});
}

// Runs two programs on one simulated machine, the panel and the uninstaller, to show that the
// panel receives the exit request and ends by itself.
TEST(RemoveScenarioTest, TheFirstStepClosesARunningPanelBeforeItsFileIsDeleted) {
  RemoveScenario scenario;
  // The panel's own image beside it (a skin and a language it starts with),
  // under the package's configuration.
  InstallImage image;
  image.Write(scenario.Machine());
  scenario.Machine().WriteTextFile(kProgram + u"AudioConfig.cfg", scenario.Layout().ConfigText());
  const std::u16string panelPath = kProgram + u"TonvexPanel.exe";
  // The path contains spaces, so it is put in quotes on the command line.
  sim::SimProcess& process = scenario.Machine().CreateProcess({panelPath, u"\"" + panelPath + u"\""});
  gui::HeadlessProgram panel(process, [](gui::HeadlessBackend& backend, sim::SimProcess& p) {
    return shell::RunPanel(p.Platform(), backend);
  });
  scenario.Machine().WaitIdle();
  // The panel has to be running before the uninstaller starts. If it had already ended with an
  // error, the checks at the end could pass without any exit request.
  ASSERT_FALSE(process.Ended()) << "the panel runs; it said: "
                                << (panel.Backend().MessageBoxes().empty()
                                        ? std::string("nothing")
                                        : ToUtf8(panel.Backend().MessageBoxes()[0].Text));
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  EXPECT_EQ(process.WaitForExit(), 0) << "the exit broadcast closed the panel";
  EXPECT_FALSE(scenario.Machine().FileSystem().Exists(panelPath));
}

TEST(RemoveScenarioTest, AProgramNameGivenWithItsExtensionNamesTheSameFile) {
  PackageLayout layout;
  // The extension must not be added a second time: a search for TonvexPanel.exe.exe would leave
  // the real program file among the remains.
  layout.Set(u"Install", u"APPFileName", u"TonvexPanel.exe");
  RemoveScenario scenario({}, layout);
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  EXPECT_THAT(scenario.Layout().Remains(scenario.Machine()), IsEmpty());
}

TEST(RemoveScenarioTest, TheLogHasOneLinePerCallInOrder) {
  RemoveScenario scenario;
  scenario.Start();
  scenario.ClickUninstall();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  // The comparison covers the complete debug output in order, so a line added, dropped, reworded
  // or moved in the uninstaller fails this test. The paths also show how names from the
  // configuration are resolved: Skin becomes a folder under the install folder, while the last
  // folder of step 4 is the one under AppData.
  const std::u16string_view expected[] = {
      u"\n",
      u"==> TMainForm::TMainForm\n",
      u"##### SourceAppFileName = TonvexRemove.exe\n",
      u"##### SourceFolderFullPath = C:\\Program Files (x86)\\Tonvex\\\n",
      u"==> TMainForm::FormShow\n",
      u"==> TMainForm::Uninstall\n",
      u"===== Uninstall STEP1 =====\n",
      u"===== Uninstall STEP2 =====\n",
      u"ServiceName = C:\\Windows\\system32\\AudioDeviceService.exe\n",
      u"===== Uninstall STEP3 =====\n",
      u"ShortcutFolderName = Tonvex\n",
      u"===== Uninstall STEP4 =====\n",
      u"SkinFolderName = C:\\Program Files (x86)\\Tonvex\\Skin\\\n",
      u"LanguageFolderName = C:\\Program Files (x86)\\Tonvex\\Language\\\n",
      u"ManualFolderFullPath = C:\\Program Files (x86)\\Tonvex\\Manual\\\n",
      u"ManualFolderFullPath = C:\\Users\\User\\AppData\\Roaming\\Tonvex\\\n",
      u"===== Uninstall STEP5 =====\n",
      u"Delete FileName = C:\\Program Files (x86)\\Tonvex\\TonvexPanel.exe\n",
      u"===== Uninstall STEP6 =====\n",
      u"Delete FileName = C:\\Program Files (x86)\\Tonvex\\TonvexPanel.ico\n",
      u"Delete FileName = C:\\Users\\User\\AppData\\Roaming\\Tonvex\\AudioConfig.cfg\n",
      u"===== Uninstall STEP7 =====\n",
      u"==> TMainForm::Execute_Tailsweep\n",
  };
  EXPECT_THAT(scenario.Machine().DebugOutput(), ElementsAreArray(expected));
}

TEST(RemoveScenarioTest, On32BitWindowsThePackageGoesFromTheOneView) {
  RemoveOptions options;
  // A 32-bit system has one Program Files folder and no WOW6432Node, so the package lies in
  // C:\Program Files\Tonvex and kProgram does not apply in this test.
  options.Machine.Windows64 = false;
  RemoveScenario scenario(options);
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  ASSERT_TRUE(scenario.RunStartedTailsweep());
  EXPECT_THAT(scenario.Layout().Remains(scenario.Machine()), IsEmpty());
  EXPECT_FALSE(scenario.Machine().FileSystem().Exists(u"C:\\Program Files\\Tonvex"));
  EXPECT_EQ(scenario.Layout().OthersMissing(scenario.Machine()), std::vector<std::u16string>{});
}

TEST(RemoveScenarioTest, AnIconThatCannotBeLoadedEndsTheProgramWithItsError) {
  // The first pass deletes the icon file, the second replaces its content with text that is no
  // icon. Both must end in the same way.
  for (bool missing : {true, false}) {
    RemoveScenario scenario;
    const std::u16string icon = kProgram + u"TonvexRemove.ico";
    if (missing) {
      ASSERT_TRUE(scenario.Machine().FileSystem().DeleteFile(icon));
    } else {
      scenario.Machine().WriteTextFile(icon, "no icon");
    }
    scenario.Start();
    // The exit code is 0 even though the program ends with an error; the message box is what
    // reports it.
    EXPECT_EQ(scenario.WaitForExit(), 0);
    ASSERT_EQ(scenario.Backend().MessageBoxes().size(), 1u);
    // The flags are masked, so other bits such as the choice of buttons may be set without failing
    // the check.
    EXPECT_EQ(scenario.Backend().MessageBoxes()[0].Flags & gui::MessageBoxFlag::MB_ICONERROR,
              gui::MessageBoxFlag::MB_ICONERROR);
    // The error comes before the form is shown, so no step can have run and the panel's file is
    // still in place.
    EXPECT_THAT(scenario.Machine().DebugLines(), Not(Contains(u"==> TMainForm::FormShow")));
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexPanel.exe"));
  }
}

TEST(RemoveScenarioTest, AMissingGroupEndsTheProgramWithoutRemovingAnything) {
  // Each pass leaves out one group and writes the other: first the USB group is missing, then the
  // HID group. Either one alone is enough to end the program.
  for (bool usb : {false, true}) {
    PackageLayout layout;
    layout.WriteUsbGroup = usb;
    layout.WriteHidGroup = !usb;
    RemoveScenario scenario({}, layout);
    const auto before = scenario.Layout().Remains(scenario.Machine());
    scenario.Start();
    EXPECT_EQ(scenario.WaitForExit(), 0) << "USB group " << usb;
    // The program ends silently here, unlike with a bad icon, where an error box appears.
    EXPECT_THAT(scenario.Backend().MessageBoxes(), IsEmpty());
    EXPECT_THAT(scenario.Machine().DebugLines(), Not(Contains(u"==> TMainForm::Uninstall")));
    EXPECT_EQ(Filters(scenario), std::vector<std::u16string>{u"Tvxdrv"});
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexPanel.exe"));
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kUser + u"AudioConfig.cfg"));
  }
}

TEST(RemoveScenarioTest, TextsComeFromTheUsersLanguageInEitherEncoding) {
  PackageLayout layout;
  layout.DefaultLanguage = u"Deutsch";
  // The first file is UTF-16. Its Label1 fills the nine fields of a record, and its Label2 holds
  // the text "(null)", which hides the label.
  layout.Languages.push_back(
      {u"Deutsch", PackageLayout::Utf16File(u"[Uninstall]\r\n"
                                            u"LabelUninstallBtn=Entfernen\r\n"
                                            u"LabelCancelBtn=Abbrechen\r\n"
                                            u"Label1=Text,255,0,Tahoma,9,10,20,300,16\r\n"
                                            u"Label2=(null)\r\n"
                                            u"LabelTitle=Deinstallation \u00fcberall\r\n")});
  RemoveScenario scenario({}, layout);
  scenario.Start();
  uninstaller::TMainForm& form = scenario.Form();
  EXPECT_EQ(form.UninstallBitBtn->Caption(), u"Entfernen");
  EXPECT_EQ(form.CancelBitBtn->Caption(), u"Abbrechen");
  // The title comes from the file, and the version in parentheses is appended to it by the
  // program.
  EXPECT_EQ(form.Caption(), u"Deinstallation \u00fcberall (V1.2.3.4)");
  EXPECT_EQ(form.Label1->Caption(), u"Text");
  EXPECT_EQ(form.Label1->Font().Color, 255);
  EXPECT_EQ(form.Label1->Font().Name, u"Tahoma");
  EXPECT_EQ(form.Label1->Font().Size, 9);
  // The file gives left, top, width and height, while the rectangle holds edges: 10 + 300 gives
  // the right edge 310 and 20 + 16 the bottom edge 36.
  EXPECT_EQ(form.Label1->BoundsRect(), (gui::TRect{10, 20, 310, 36}));
  EXPECT_FALSE(form.Label2->Visible());

  PackageLayout utf8;
  // The second file is UTF-8, recognizable by its leading EF BB BF. The literal is split after
  // \x9F because the following "e" is a hexadecimal digit and would otherwise become part of the
  // escape.
  utf8.Languages = {{u"English", "\xEF\xBB\xBF[Uninstall]\r\nLabel1=Gr\xC3\xBC\xC3\x9F""e,,,Arial,12\r\nLabel2=\r\n"}};
  RemoveScenario second({}, utf8);
  second.Start();
  uninstaller::TMainForm& other = second.Form();
  EXPECT_EQ(other.Label1->Caption(), u"Gr\u00fc\u00dfe");
  EXPECT_EQ(other.Label1->Font().Name, u"Arial");
  EXPECT_EQ(other.Label1->Font().Size, 12);
  EXPECT_EQ(other.Label1->BoundsRect(), (gui::TRect{88, 24, 88 + 353, 24 + 16})) << "bounds as designed";
  // An empty text hides the label just as "(null)" does in the first file.
  EXPECT_FALSE(other.Label2->Visible());
}

TEST(RemoveScenarioTest, TheShippedLanguagesCarryTheUninstallersTexts) {
  struct Case {
    std::u16string_view Folder;
    std::u16string_view Button;
    std::u16string_view Title;
  };
  const Case cases[] = {
      {u"English", u"Uninstall", u"Tonvex Audio Panel Uninstall (V1.2.3.4)"},
      {u"German", u"Deinstallieren", u"Tonvex Audio Panel deinstallieren (V1.2.3.4)"},
      {u"French", u"D\u00e9sinstaller", u"D\u00e9sinstallation de Tonvex Audio Panel (V1.2.3.4)"},
  };
  for (const Case& c : cases) {
    const std::string folder = ToUtf8(c.Folder);
    // Reads the language files of the real image instead of test data. Binary mode hands their
    // bytes over unchanged, so the encoding and line ends are those of the file itself.
    std::ifstream file(std::string(TONVEX_IMAGE_DIR) + "/Language/" + folder + "/Language.ini", std::ios::binary);
    ASSERT_TRUE(file) << folder;
    PackageLayout layout;
    layout.DefaultLanguage = c.Folder;
    layout.Languages = {{std::u16string(c.Folder), std::string(std::istreambuf_iterator<char>(file), {})}};
    RemoveScenario scenario({}, layout);
    scenario.Start();
    // Form() is used right below, so a program that ended without a form has to stop the test
    // here.
    ASSERT_TRUE(scenario.HasForm()) << folder;
    uninstaller::TMainForm& form = scenario.Form();
    EXPECT_THAT(scenario.Backend().MessageBoxes(), IsEmpty()) << folder;
    EXPECT_EQ(form.UninstallBitBtn->Caption(), c.Button) << folder;
    EXPECT_FALSE(form.CancelBitBtn->Caption().empty()) << folder;
    EXPECT_EQ(form.Caption(), c.Title) << folder;
    EXPECT_TRUE(form.Label1->Visible() && form.Label2->Visible()) << folder;
    // This text is not visible in the window before a restart message is needed, so it is read
    // from the form's own record. A translation without it would otherwise go unnoticed.
    EXPECT_FALSE(form.Text(uninstaller::TextSlot::RestartMessage).text.empty()) << folder;
  }
}

TEST(RemoveScenarioTest, WithoutALanguageTheButtonsAreBlankAndTheLabelsHidden) {
  PackageLayout layout;
  layout.DefaultLanguage.clear();  // and no Language.ini directly in the language folder
  RemoveOptions options;
  // With the version unreadable as well, the caption shrinks to its fixed parts: an empty title, a
  // space, and "(V" with ")" directly after it.
  options.Version = FileVersionRead{VersionReadStep::Unreadable};
  RemoveScenario scenario(options, layout);
  scenario.Start();
  uninstaller::TMainForm& form = scenario.Form();
  EXPECT_EQ(form.Caption(), u" (V)");
  EXPECT_EQ(form.UninstallBitBtn->Caption(), u"");
  EXPECT_FALSE(form.Label1->Visible());
  EXPECT_FALSE(form.Label2->Visible());
}

TEST(RemoveScenarioTest, ABadNumberShowsTheErrorAndLeavesTheDesignsCaptions) {
  PackageLayout layout;
  // The button's line is valid and comes first, the label's line has "red" where a number belongs.
  // Since the button keeps its design caption, the texts are applied together after parsing or not
  // at all.
  layout.Languages = {{u"English", "[Uninstall]\r\nLabelUninstallBtn=Go\r\nLabel1=Text,red\r\n"}};
  RemoveScenario scenario({}, layout);
  scenario.Start();
  ASSERT_EQ(scenario.Backend().MessageBoxes().size(), 1u);
  uninstaller::TMainForm& form = scenario.Form();
  EXPECT_EQ(form.UninstallBitBtn->Caption(), u"Uninstall") << "the texts were not applied";
  EXPECT_EQ(form.Label1->Caption(), u"Click \"Uninstall\" to Uninstall 7.1 Tonvex");
  // The error does not end the program: the window stays open and can still be cancelled.
  scenario.ClickCancel();
  EXPECT_EQ(scenario.WaitForExit(), 0);
  EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexPanel.exe"));
}

TEST(RemoveScenarioTest, TheWindowStaysWhileTheStepsRunAndTheRestartMessageWaits) {
  // A catalogue that does not select the plugged chip: its filter and the
  // extension stay, so the restart message comes.
  PackageLayout layout;
  layout.UsbIds = {u"USB\\VID_3A7C&PID_0999&REV_XXXX&MI_00"};
  RemoveScenario scenario({}, layout);
  scenario.Start();
  // Each flag starts with the value that fails its check, so the test cannot pass if the message
  // box never appears and the callback never runs.
  bool closedDuringRun = true;
  bool closeGreyed = false;
  bool buttonsDisabled = false;
  int32_t progress = 0;
  // The callback runs while the message box is open, which lets the test look at the form after
  // the steps are done but before the program ends. The values are stored and checked later, once
  // the program has exited.
  scenario.Backend().MessageBoxAnswers.push_back([&](const gui::CMessageBoxCall&) {
    uninstaller::TMainForm& form = scenario.Form();
    progress = form.ProgressBar->Position();
    closeGreyed = !scenario.Backend().Window(form.Handle())->CloseCommandEnabled;
    buttonsDisabled = !form.UninstallBitBtn->Enabled() && !form.CancelBitBtn->Enabled();
    form.Close();  // as a WM_CLOSE would
    // The form must still exist after Close, because the run has not returned yet and goes on to
    // use it.
    closedDuringRun = !scenario.HasForm();
    return gui::MessageBoxResult::IDOK;
  });
  scenario.PressEnter();
  EXPECT_EQ(scenario.WaitForExit(), 0);
  EXPECT_TRUE(closeGreyed);
  EXPECT_TRUE(buttonsDisabled);
  EXPECT_FALSE(closedDuringRun);
  EXPECT_EQ(progress, 100) << "the steps are done when the message shows";
  ASSERT_EQ(scenario.Backend().MessageBoxes().size(), 1u);
  const gui::CMessageBoxCall& box = scenario.Backend().MessageBoxes()[0];
  EXPECT_EQ(box.Text, u"Please restart the computer to finish the uninstall.");
  EXPECT_EQ(box.Caption, u"Uninstall");
  EXPECT_EQ(box.Flags, gui::MessageBoxFlag::MB_OK);
  EXPECT_EQ(Filters(scenario), std::vector<std::u16string>{u"Tvxdrv"});
  // One started program shows that the helper is still launched although the filter stayed in
  // place and a restart is needed.
  EXPECT_EQ(scenario.Programs().Started().size(), 1u) << "the self-removal follows the message";
}

// Both ways of leaving the window must act alike: exit code 0, the panel's file kept and no helper
// started.
TEST(RemoveScenarioTest, CancelAndTheCloseBoxEndWithoutRemovingAnything) {
  for (bool closeBox : {false, true}) {
    RemoveScenario scenario;
    scenario.Start();
    if (closeBox) {
      scenario.CloseBox();
    } else {
      scenario.ClickCancel();
    }
    EXPECT_EQ(scenario.WaitForExit(), 0);
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexPanel.exe"));
    EXPECT_THAT(scenario.Programs().Started(), IsEmpty());
  }
}

TEST(RemoveScenarioTest, UnsafeNamesRemoveNothingOutsideThePackage) {
  struct Case {
    std::u16string_view Section;
    std::u16string_view Key;
    std::u16string_view Value;
  };
  // The names cover empty values, parent folders, absolute paths and paths that climb out and down
  // into a neighbour. They are put in place one at a time, so a failure points to a single
  // setting.
  const Case cases[] = {
      {u"Install", u"InstallFolderName", u""},
      {u"Install", u"InstallFolderName", u".."},
      {u"Install", u"InstallFolderName", u"..\\Other Product"},
      {u"Install", u"InstallFolderName", u"C:\\Windows"},
      {u"Skin", u"SkinFolderName", u".."},
      {u"Skin", u"SkinFolderName", u""},
      {u"Language", u"LanguageFolderName", u"..\\..\\Other Product"},
      {u"Install", u"ShortcutFolderName", u""},
      {u"Install", u"ShortcutFolderName", u"..\\Other Product"},
      {u"Install", u"AppShortcutName", u"..\\..\\desktop"},
      {u"Install", u"APPFileName", u"..\\..\\..\\Windows\\explorer"},
      {u"Install", u"InstallIconFileName", u"..\\desktop.ini"},
  };
  for (const Case& c : cases) {
    // Copying the characters one by one is enough for this label, since the keys and values in the
    // table are plain ASCII.
    const std::string what = std::string(c.Key.begin(), c.Key.end()) + "=" + std::string(c.Value.begin(), c.Value.end());
    PackageLayout layout;
    RemoveScenario scenario({}, layout);
    // The installer laid out the package with good names; the configuration is changed afterwards.
    PackageLayout changed = layout;
    // Only the copy is changed. The scenario keeps its original layout, so OthersMissing compares
    // against the package as it was installed.
    changed.Set(c.Section, c.Key, c.Value);
    scenario.Machine().WriteTextFile(kProgram + u"AudioConfig.cfg", changed.ConfigText());
    // A neighbour of the package's per-user folder, with a Skin folder of its own, that has to
    // survive in each case.
    scenario.Machine().WriteTextFile(u"C:\\Users\\User\\AppData\\Roaming\\Other Product\\Skin\\x.bmp", "other");
    scenario.Start();
    scenario.PressEnter();
    EXPECT_EQ(scenario.WaitForExit(), 0) << what;
    // The result is deliberately left unchecked: these cases demand that nothing outside the
    // package is lost, not that the package is removed completely.
    scenario.RunStartedTailsweep();
    EXPECT_EQ(scenario.Layout().OthersMissing(scenario.Machine()), std::vector<std::u16string>{}) << what;
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(u"C:\\Program Files (x86)")) << what;
    EXPECT_TRUE(scenario.Machine().FileSystem().Exists(u"C:\\Users\\User\\AppData\\Roaming\\Other Product\\Skin\\x.bmp"))
        << what;
  }
}

TEST(RemoveScenarioTest, AJunctionInThePerUserFolderLeadsNowhere) {
  RemoveScenario scenario;
  // The link sits two levels below the per-user folder, so it is met in the middle of the
  // recursive deletion and not as its start path.
  ASSERT_TRUE(scenario.Machine().FileSystem().CreateJunction(kUser + u"Profiles\\Shared", u"C:\\Windows"));
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  EXPECT_FALSE(scenario.Machine().FileSystem().Exists(kUser));
  // The folder with the link is gone, and a file in the link's target still has its content, so
  // the deletion did not follow the link.
  EXPECT_EQ(scenario.Machine().ReadTextFile(u"C:\\Windows\\explorer.exe"), "other");
}

TEST(RemoveScenarioTest, APlantedTailsweepIsNeitherOverwrittenNorStarted) {
  RemoveScenario scenario;
  // The file is created before the uninstaller runs, under the helper's name in a place outside
  // the install folder.
  scenario.Machine().WriteTextFile(u"C:\\ProgramData\\Tailsweep.exe", "planted");
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  EXPECT_EQ(scenario.Machine().ReadTextFile(u"C:\\ProgramData\\Tailsweep.exe"), "planted");
  const auto started = scenario.Programs().Started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].File, u"C:\\ProgramData\\Tailsweep.exe");
  // Cutting the started path at its last backslash gives its folder. That folder must be the
  // single one created for administrators, so the helper was started from there.
  EXPECT_THAT(scenario.Programs().AdminFolders(), ElementsAre(started[0].File.substr(0, started[0].File.rfind(u'\\'))));
  // The file already present must not keep the self-removal from working either.
  EXPECT_TRUE(scenario.RunStartedTailsweep());
}

TEST(RemoveScenarioTest, AFileTheStepsDoNotNameKeepsTheInstallFolder) {
  RemoveScenario scenario;
  // No step names this file and the folder is not deleted recursively, so the file stays.
  scenario.Machine().WriteTextFile(kProgram + u"Notes.txt", "mine");
  scenario.Start();
  scenario.PressEnter();
  ASSERT_EQ(scenario.WaitForExit(), 0);
  ASSERT_TRUE(scenario.RunStartedTailsweep());
  // The helper deletes the uninstaller's file first and then tries the folder. Notes.txt keeps the
  // folder from being empty, so just the first of the two succeeds.
  EXPECT_FALSE(scenario.Machine().FileSystem().Exists(kProgram + u"TonvexRemove.exe"));
  EXPECT_TRUE(scenario.Machine().FileSystem().Exists(kProgram + u"Notes.txt"));
}

}  // namespace
}  // namespace tonvex::scenario
