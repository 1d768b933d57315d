// The panel as a program on a simulated machine: its start-up with and without
// the device and the driver extension, its shut-down, the "-start" switch,
// the exit message, the single instance, and an error of the start-up.

#include <gtest/gtest.h>

#include "device/DriverChannel.h"
#include "device/RegisterMap.h"
#include "gui/Dialogs.h"
#include "gui/TrayIcon.h"
#include "platform/Text.h"
#include "shell/DefaultDevice.h"
#include "shell/OsGeneration.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;

// Runs the panel as a process on a simulated machine and judges it by what gets out: driver
// requests, chip reports, windows, the tray icon and message boxes. A PanelScenario holds the
// machine and its installation, and each Start adds a process to it, so options and image are
// settled first. The logs keep growing over a scenario's life; tests of a later phase therefore
// note the sizes and compare only what was added. Effects of a shut-down are read after
// WaitForExit has returned.
std::vector<uint32_t> Codes(const std::vector<sim::DriverRequestLogEntry>& log) {
  std::vector<uint32_t> codes;
  for (const auto& entry : log) codes.push_back(entry.Code);
  return codes;
}

// Active is the value expected of both DeviceActive and DeviceSync, and Handle tells whether the
// HID handle is open.
struct StartCase {
  const char* What;
  bool Plugged;
  bool Driver;
  int32_t Active;
  uint16_t Vid;
  uint16_t Pid;
  bool Handle;
  std::vector<uint32_t> Requests;  // reaching the driver extension at start-up
};

// The device alone gives the ids and an open handle, but it counts as active only when the driver
// extension answers too. In the first row the extension is installed and still receives nothing,
// because without a device it is not asked.
TEST(PanelStartUp, TheDeviceAndTheDriverDecideWhatTheStartReaches) {
  const StartCase cases[] = {
      {"no device", false, true, 0, 0, 0, false, {}},
      {"device without the driver extension", true, false, 0, shell::kDefaultVid, shell::kDefaultPid, true, {}},
      {"device and driver extension", true, true, 1, shell::kDefaultVid, shell::kDefaultPid, true,
       {DriverControlCode::QueryStatus, DriverControlCode::SetLayout, DriverControlCode::QueryValue,
        DriverControlCode::SetLayout}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario({.DevicePlugged = c.Plugged, .DriverInstalled = c.Driver});
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    TAudioMainForm& form = panel.Form();
    EXPECT_EQ(form.Settings.DeviceActive, c.Active);
    EXPECT_EQ(form.Settings.DeviceSync, c.Active);
    EXPECT_EQ(form.Device.DeviceVid, c.Vid);
    EXPECT_EQ(form.Device.DevicePid, c.Pid);
    EXPECT_EQ(form.Device.HidHandle != nullptr, c.Handle);
    // The order is part of the expectation: the status query comes first, and the layout is set
    // both before and after the value query.
    EXPECT_EQ(Codes(scenario.DriverRequests()), c.Requests);
    EXPECT_TRUE(scenario.ChipReports().empty()) << "the start-up writes nothing to the chip yet";

    // What does not depend on the device.
    EXPECT_EQ(form.ProgramFolder, scenario.Image().ProgramFolder);
    EXPECT_EQ(form.App().Title(), u"Tonvex Audio Panel");
    EXPECT_EQ(form.UserDataFolder, u"Tonvex");
    EXPECT_EQ(form.OsGeneration, shell::OsGenerationCode::VistaOrLater);
    EXPECT_NE(form.ExitMessageId, 0u);
    EXPECT_NE(form.DeviceNotification, nullptr);
    EXPECT_TRUE(panel.MainWindow().Visible);
    const auto tray = panel.Tray();
    ASSERT_TRUE(tray.has_value());
    EXPECT_EQ(tray->Hint, u"Tonvex Audio Panel");
    ASSERT_NE(tray->Icon, nullptr);
    EXPECT_EQ(tray->Icon->Bytes(), InstallImage::ProgramIcon()) << "the program's icon, behind the design's";
    // The index counts from 0, so the design's icon is 0 and the program's, added after it, is 1.
    EXPECT_EQ(form.Design.CTrayIcon->IconIndex(), 1);
  }
}

// [Version] OldVersion is read as a leading decimal number; anything else is 0.
TEST(PanelStartUp, OldVersionTakesTheLeadingDecimalNumber) {
  struct Case {
    std::optional<std::u16string_view> text;
    int32_t Value;
  };
  // Leading blanks and a sign are accepted and reading stops at the first other character, so " -3
  // and more" gives -3. Numbers too large for 32 bits stop at the limit: 99999999999 becomes
  // 2147483647. The lowest value is written as a subtraction because 2147483648 does not fit an
  // int.
  const Case cases[] = {
      {u"1", 1}, {u" -3 and more", -3}, {u"+7", 7}, {u"12abc", 12}, {u"abc", 0}, {u"", 0}, {std::nullopt, 0},
      {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    InstallImage image;
    if (c.text) {
      image.Set(u"Version", u"OldVersion", *c.text);
    } else {
      // A missing key and an empty one are separate cases that must both give 0.
      image.Remove(u"Version", u"OldVersion");
    }
    PanelScenario scenario({}, image);
    EXPECT_EQ(scenario.Start().Form().Settings.OldVersion, c.Value) << ToUtf8(c.text.value_or(u"(missing)"));
  }
}

TEST(PanelStartUp, TheQueriesCarryTheirBuffers) {
  PanelScenario scenario;
  scenario.Start();
  const auto log = scenario.DriverRequests();
  // Fatal on a mismatch, since the lines below index into the log. Entries 0 and 2 are the status
  // and the value query; 1 and 3 are the layout requests between and after them.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].Input, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));  // status: 1, then 0
  EXPECT_EQ(log[2].Input, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));  // value: 1, index 0, value 0
}

// The shut-down returns the device to neutral: the equalizer flat and
// bypassed with its 3D flag off (where the sync lets those writes through),
// the sound engine's control byte cleared last, no room effect, and the end
// of the exchange.
TEST(PanelShutDown, ReturnsAPresentDeviceToNeutral) {
  struct Case {
    const char* What;
    bool Driver;
    uint8_t Register129;             // the bypass (0x80) and 3D (0x10) bits after
    std::vector<uint32_t> Requests;  // after the start-up's
  };
  const Case cases[] = {
      {"with the driver extension", true, 0x80, {DriverControlCode::SetEffect, DriverControlCode::SetLayout}},
      {"without it the equalizer's switches stay", false, 0x10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario({.DriverInstalled = c.Driver});
    PanelProcess& panel = scenario.Start();
    // Both registers start away from neutral, with the 3D bit on and the bypass off, so a
    // shut-down that did nothing could not pass. With the driver 0x10 turns into 0x80; without it
    // 0x10 remains.
    scenario.Chip().SetRegister(reg::Control, 0x45);
    scenario.Chip().SetRegister(reg::EqBand4High, 0x10);
    const size_t startRequests = scenario.DriverRequests().size();
    panel.TrayMenu(u"CloseMenu");
    EXPECT_EQ(panel.WaitForExit(), 0);

    EXPECT_EQ(scenario.Chip().Register(reg::Control), 0);
    // The mask keeps 0x80 and 0x10 only; the register's other bits are not judged here.
    EXPECT_EQ(scenario.Chip().Register(reg::EqBand4High) & (reg::EqSwitch7 | reg::EqSwitch4), c.Register129);
    const auto writes = scenario.RegisterWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), (RegisterWrite{reg::Control, 0}));
    const auto reports = scenario.ChipReports();
    for (uint8_t byte : reports.back()) EXPECT_EQ(byte, 0) << "the exchange ends with the all-zero report";
    const auto log = scenario.DriverRequests();
    // Cuts the start-up's requests off the front: with the driver, 4 of the 6 entries are skipped
    // and the 2 of the shut-down remain.
    const std::vector<sim::DriverRequestLogEntry> shutDown(log.begin() + static_cast<ptrdiff_t>(startRequests),
                                                           log.end());
    EXPECT_EQ(Codes(shutDown), c.Requests);
    // Without the driver extension there is no request whose buffer could be looked at.
    if (!shutDown.empty()) {
      EXPECT_EQ(shutDown[0].Input, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0})) << "effect 0";
      EXPECT_EQ(scenario.Driver()->LastEffect, 0u);
    }
  }
}

TEST(PanelShutDown, WithoutTheDeviceNothingIsWritten) {
  struct Case {
    const char* What;
    bool Plugged;
  };
  for (const Case& c : {Case{"absent from the start", false}, Case{"unplugged while running", true}}) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario({.DevicePlugged = c.Plugged});
    PanelProcess& panel = scenario.Start();
    if (c.Plugged) scenario.UnplugDevice();
    // Counted after the start-up and the unplugging, so the comparison at the end covers the
    // shut-down alone. The chip needs no such count, because the start-up sends it no report.
    const size_t requests = scenario.DriverRequests().size();
    scenario.BroadcastExit();
    EXPECT_EQ(panel.WaitForExit(), 0);
    EXPECT_TRUE(scenario.ChipReports().empty());
    EXPECT_EQ(scenario.DriverRequests().size(), requests);
  }
}

// The switch is found as a piece of text, with case respected: "-startup" and "x-start" contain
// it, while "-Start" and "- start" do not.
TEST(PanelWindow, StartSwitchAnywhereInTheCommandLineStartsInTheTray) {
  struct Case {
    std::u16string_view Arguments;
    bool Hidden;
  };
  const Case cases[] = {
      {u"-start", true}, {u"/quiet -start", true}, {u"-startup", true}, {u"x-start", true},
      {u"-Start", false}, {u"- start", false},     {u"", false},
  };
  for (const Case& c : cases) {
    // Each character is narrowed to one byte for the trace, which is enough because the arguments
    // are plain ASCII.
    SCOPED_TRACE(std::string(c.Arguments.begin(), c.Arguments.end()));
    PanelScenario scenario;
    PanelProcess& panel = scenario.Start(c.Arguments);
    EXPECT_EQ(panel.MainWindow().Visible, !c.Hidden);
    // The application's window carries the taskbar button, so it has to be hidden along with the
    // main one; the tray icon is there in both cases.
    EXPECT_EQ(panel.ApplicationWindow().Visible, !c.Hidden);
    EXPECT_TRUE(panel.Tray().has_value());
    if (!c.Hidden) continue;
    // The icon's double-click shows the window, and it stays shown.
    panel.TrayDoubleClick();
    EXPECT_TRUE(panel.MainWindow().Visible);
    EXPECT_TRUE(panel.ApplicationWindow().Visible);
    EXPECT_EQ(scenario.Machine().Desktop().Foreground(), panel.Form().Handle());
  }
}

TEST(PanelWindow, TheExitMessageClosesAPanelHiddenInTheTrayThroughItsShutDown) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start(u"-start");
  ASSERT_FALSE(panel.MainWindow().Visible);
  scenario.BroadcastExit();
  EXPECT_EQ(panel.WaitForExit(), 0);
  // The start-up writes nothing to the chip, so any report must come from the shut-down. This
  // tells an orderly end from a process that merely stopped.
  EXPECT_FALSE(scenario.ChipReports().empty()) << "the shut-down ran";
  EXPECT_TRUE(scenario.Machine().Desktop().TopLevelWindows().empty());
}

// Below the page, where the skin puts nothing but the background.
TEST(PanelWindow, RightPressOnTheBackgroundEndsTheProgram) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  panel.PressAt(400, 490, gui::TMouseButton::mbRight);
  EXPECT_EQ(panel.WaitForExit(), 0);
}

// The mended fault: a second start leaves the device, the driver extension
// and the last profile alone, brings the first forward and ends at once.
TEST(PanelSingleInstance, ASecondStartActivatesTheFirstAndTouchesNothing) {
  PanelScenario scenario;
  PanelProcess& first = scenario.Start();
  // The handle is kept because the checks after the second start compare the foreground and the
  // top window with it.
  const WindowHandle firstApp = first.Form().App().Handle();
  // The first panel is minimized so that being brought forward is a visible change and not the
  // state it already had.
  first.Backend().PostMessage(firstApp, gui::Msg::WM_SYSCOMMAND, gui::SysCommand::SC_MINIMIZE, 0);
  scenario.WaitIdle();
  ASSERT_TRUE(first.ApplicationWindow().Minimized);
  const std::u16string lastProfile = scenario.UserFolder() + u"LastProfile.ini";
  // A content of the test's own, so that a second instance saving its profile would be noticed
  // even if it changed nothing else.
  scenario.Machine().WriteTextFile(lastProfile, "[EQ]\r\nEQ1=1,2,3,4,5,0\r\n");
  const auto reports = scenario.ChipReports().size();
  const auto requests = scenario.DriverRequests().size();

  sim::SimDesktop& desktop = scenario.Machine().Desktop();
  PanelProcess& second = scenario.Start();
  // The second process has to be over before the logs and the windows are compared, or a late
  // write could slip past the checks.
  EXPECT_EQ(second.WaitForExit(), 0);
  EXPECT_EQ(scenario.ChipReports().size(), reports);
  EXPECT_EQ(scenario.DriverRequests().size(), requests);
  EXPECT_EQ(scenario.Machine().ReadTextFile(lastProfile), "[EQ]\r\nEQ1=1,2,3,4,5,0\r\n");
  EXPECT_FALSE(first.ApplicationWindow().Minimized);
  EXPECT_TRUE(first.MainWindow().Visible);
  // It is the application's window that comes to the front here, not the main form as after a
  // double-click on the tray icon.
  EXPECT_EQ(desktop.Foreground(), firstApp);
  EXPECT_EQ(desktop.TopLevelWindows().front(), firstApp);
  for (WindowHandle window : desktop.TopLevelWindows()) {
    EXPECT_EQ(desktop.Window(window)->ProcessId, first.Process().Id()) << "the second left no window behind";
  }

  // Once the first has ended, the next start is the only instance again.
  scenario.BroadcastExit();
  // Waiting matters: while the first process is still closing, the next start could find it and
  // end as the second one did.
  ASSERT_EQ(first.WaitForExit(), 0);
  PanelProcess& third = scenario.Start();
  EXPECT_FALSE(third.Ended());
  EXPECT_TRUE(third.MainWindow().Visible);
}

// A press travels from the window to the chip through the dispatch by Tag:
// EQ-EN switches the equalizer's bypass and the sound engine's bit; without
// a device the press shows the warning and nothing reaches the chip.
TEST(PanelPress, EqEnableFromThePressToTheChip) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  // The picture gets its bounds from the test, so that a press has a place to land on.
  panel.Place(u"EQEQENImage", {40, 120, 100, 144});
  // The control register starts at 0x41 without the 0x04 bit, and the band register at 0x94 with
  // the bypass bit 0x80 set: the equalizer is off in both places.
  scenario.Chip().SetRegister(reg::Control, 0x41);
  scenario.Chip().SetRegister(reg::EqBand4High, 0x94);
  struct Step {
    int32_t EqEnabled;
    uint8_t Control;
    bool Bypass;
  };
  // Two presses go there and back: the first gives 0x41 + 0x04 = 0x45 and clears the bypass, the
  // second returns to 0x41 and sets it. The other bits of the control register must come through
  // unchanged.
  for (const Step& step : {Step{1, 0x45, false}, Step{0, 0x41, true}}) {
    panel.Press(u"EQEQENImage");
    panel.Release(u"EQEQENImage");
    EXPECT_EQ(panel.Form().Settings.EqEnabled, step.EqEnabled);
    EXPECT_EQ(scenario.Chip().Register(reg::Control), step.Control);
    EXPECT_EQ((scenario.Chip().Register(reg::EqBand4High) & reg::EqSwitch7) != 0, step.Bypass);
  }
  EXPECT_TRUE(panel.Backend().MessageBoxes().empty());

  PanelScenario absent({.DevicePlugged = false});
  PanelProcess& alone = absent.Start();
  alone.Place(u"EQEQENImage", {40, 120, 100, 144});
  // Pressed by Tag this time, which reaches the same switch as the picture's name did above.
  alone.Press(ui::ControlTag::EqEnable);
  alone.Release(ui::ControlTag::EqEnable);
  EXPECT_EQ(alone.Form().Settings.EqEnabled, 0);
  // One box for press and release together, so the release must not repeat the warning.
  ASSERT_EQ(alone.Backend().MessageBoxes().size(), 1u);
  EXPECT_EQ(alone.Backend().MessageBoxes()[0].Caption, u"Tonvex Audio Panel");
  // 0x30 is MB_ICONWARNING with the plain OK button, whose own flag is 0.
  EXPECT_EQ(alone.Backend().MessageBoxes()[0].Flags, 0x30u);
  EXPECT_TRUE(absent.ChipReports().empty());
}

// A missing entry is read as empty text and fails the same conversion as a wrong one, hence the
// two quotes with nothing between them in the first message.
TEST(PanelStartUpError, AWindowShapeThatIsNoNumberEndsTheStartWithTheErrorBox) {
  struct Case {
    const char* What;
    std::optional<std::u16string_view> RegionCut;
    std::u16string_view Shown;
  };
  const Case cases[] = {
      {"missing", std::nullopt, u"'' is not a valid integer value"},
      {"not a number", u"yes", u"'yes' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    InstallImage image;
    if (c.RegionCut) {
      image.Set(u"Skin", u"RegionCut", *c.RegionCut);
    } else {
      image.Remove(u"Skin", u"RegionCut");
    }
    PanelScenario scenario({}, image);
    PanelProcess& panel = scenario.Start();
    EXPECT_EQ(panel.WaitForExit(), 0);
    const auto& boxes = panel.Backend().MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, c.Shown);
    EXPECT_EQ(boxes[0].Caption, u"Tonvex Audio Panel");
    // Masked, because the flags can hold button and other bits beside the icon.
    EXPECT_EQ(boxes[0].Flags & gui::MessageBoxFlag::MB_ICONERROR, gui::MessageBoxFlag::MB_ICONERROR);
    EXPECT_TRUE(scenario.ChipReports().empty());
    // The device and the driver extension are present in this scenario, so an empty log shows that
    // the start ended before it reached them.
    EXPECT_TRUE(scenario.DriverRequests().empty());
  }
}

}  // namespace
}  // namespace tonvex::scenario
