// The device search of the start-up: which audio device the catalogue
// accepts, the IDs read from its hardware ID, and the three device states.

#include <gtest/gtest.h>

#include "gui/Form.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/Text.h"
#include "shell/DefaultDevice.h"
#include "shell/DevicePresence.h"
#include "shell/OsGeneration.h"
#include "tests/scenario/InstallImage.h"

namespace tonvex::shell {
namespace {

TEST(ParseVidPid, ReadsUpToFourHexDigitsAfterEachMark) {
  struct Case {
    std::u16string_view text;
    VidPid Expected;
  };
  const Case cases[] = {
      {u"USB\\VID_3A7C&PID_0152&REV_0100&MI_00", {0x3A7C, 0x0152}},
      {u"usb\\Vid_3a7c&Pid_01f2", {0x3A7C, 0x01F2}},         // the other spelling, lower-case digits
      {u"\\\\?\\hid#vid_3a7c&pid_0152#7&2b3c", {0, 0}},     // neither spelling of the marks
      {u"VID_12345&PID_ABCDE", {0x1234, 0xABCD}},           // four characters only
      {u"VID_1G&PID_&", {0x0001, 0}},                       // stops at the first non-digit
      {u"PID_0152 without a vendor", {0, 0}},                // no vendor mark: nothing is read
      {u"VID_00FF", {0x00FF, 0}},                           // no product mark
      {u"VID_Vid_&PID_Pid_", {0, 0}},                       // the first spelling found wins, with no digits
      {u"xxVid_0001 VID_0002&PID_0003", {0x0002, 0x0003}},  // "VID_" is looked for first
      {u"VID_AB", {0x00AB, 0}},                             // the text ends early
      {u"", {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseVidPid(c.text), c.Expected) << ToUtf8(c.text);
  }
}

// A machine with the install image's catalogue (USB\VID_3A7C&PID_0152&REV_XXXX&MI_00)
// and audio devices added by the test.
class DeviceSearchTest : public ::testing::Test {
 protected:
  DeviceSearchTest() { image.Write(machine); }

  sim::SimDeviceId AddAudioDevice(std::vector<std::u16string> hardwareIds, bool present = true) {
    sim::SimDeviceSpec spec;
    spec.InstanceId = u"USB\\TEST\\" + DecimalText(++devices);
    spec.SetupClass = sim::SimDeviceTree::MediaSetupClass;
    spec.HardwareIds = std::move(hardwareIds);
    spec.Present = present;
    spec.Interfaces.push_back({DeviceClassGuid::KsCategoryAudio, u"\\\\?\\test#" + DecimalText(devices), {}, {}, false});
    return machine.DeviceTree().AddDevice(std::move(spec));
  }
  std::u16string Found() { return FindCatalogueDevice(machine.Platform(), image.ProgramFolder); }

  sim::SimMachine machine;
  scenario::InstallImage image;
  int devices = 0;
};

TEST_F(DeviceSearchTest, TheFirstPresentDeviceWhoseFirstIdTheCatalogueAcceptsAtTheDefaultLength) {
  EXPECT_EQ(Found(), u"") << "no device";
  AddAudioDevice({u"USB\\VID_9999&PID_0001&REV_0100&MI_00"});                  // not in the catalogue
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0100&MI_0"});                   // one character short
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0100&MI_001"});                 // one character long
  AddAudioDevice({u"USB\\VID_1111&PID_2222", u"USB\\VID_3A7C&PID_0152&REV_0100&MI_00"});  // only the first counts
  AddAudioDevice({});                                                           // no hardware-ID property
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0200&MI_00"}, false);           // not present
  EXPECT_EQ(Found(), u"");
  AddAudioDevice({u"usb\\vid_3a7c&pid_0152&rev_0300&mi_00"});  // letters without case
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0400&MI_00"});
  EXPECT_EQ(Found(), u"usb\\vid_3a7c&pid_0152&rev_0300&mi_00");
  EXPECT_EQ(kDefaultHardwareId.size(), 36u);
}

TEST_F(DeviceSearchTest, ACatalogueThatDoesNotLoadMatchesNothing) {
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0100&MI_00"});
  ASSERT_NE(Found(), u"");
  machine.WriteTextFile(image.ConfigPath(), "[USB_VID_PID]\r\n1=USB\\VID_3A7C&PID_0152&REV_XXXX&MI_00,forged\r\n");
  EXPECT_EQ(Found(), u"");
  machine.Platform().Files.DeleteFile(image.ConfigPath());
  EXPECT_EQ(Found(), u"");
}

TEST_F(DeviceSearchTest, DeviceListThatCannotBeMadeFindsNothing) {
  AddAudioDevice({u"USB\\VID_3A7C&PID_0152&REV_0100&MI_00"});
  machine.DeviceTree().FailDeviceLists(true);
  EXPECT_EQ(Found(), u"");
}

// The state with its IDs, presence handle and driver path, for the three
// ways the chip can be there.
TEST_F(DeviceSearchTest, DetectDeviceDecidesTheStateFromTheHidInterfaceAndTheDriver) {
  struct Case {
    const char* What;
    bool Plugged;
    bool Driver;
    DeviceState State;
    VidPid ids;
    bool Handle;
  };
  const Case cases[] = {
      {"absent", false, true, DeviceState::Absent, {0, 0}, false},
      {"no driver", true, false, DeviceState::NoDriver, {kDefaultVid, kDefaultPid}, true},
      {"active", true, true, DeviceState::Active, {kDefaultVid, kDefaultPid}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    sim::SimMachine own;
    image.Write(own);
    const sim::SimUsbAudio chip = own.DeviceTree().AddUsbAudioDevice(
        kDefaultVid, kDefaultPid, {.DriverInstalled = c.Driver, .Present = c.Plugged});
    features::DevicePresence device{kDefaultVid, kDefaultPid, nullptr};
    DriverChannel driver(own.Platform().Control);
    EXPECT_EQ(DetectDevice(own.Platform(), image.ProgramFolder, device, driver), c.State);
    EXPECT_EQ((VidPid{device.DeviceVid, device.DevicePid}), c.ids);
    EXPECT_EQ(device.HidHandle != nullptr, c.Handle);
    // The driver's path is formatted only once a HID interface opened.
    EXPECT_EQ(driver.DevicePath().empty(), !c.Handle);
    // The presence handle carries no report.
    EXPECT_TRUE(own.DeviceTree().Chip(chip.Hid)->Log().empty());
  }
}

TEST(ApplyDeviceState, EachStateShowsItsTextAndSetsBothFlags) {
  sim::SimMachine machine;
  gui::HeadlessBackend backend(machine.Process());
  gui::TApplication app(backend, machine.Platform().Files);
  gui::TForm& form = app.CreateForm<gui::TForm>();
  gui::TLabel& label = form.Create<gui::TLabel>(u"DeviceActiveLabel");
  label.SetCaption(u"Device Unactive");
  ui::CLanguageRecords language;
  language.Labels[u"LabelActive"].text = u"Ready";
  language.Labels[u"LabelActive"].colorUp = 0x00FF00;
  language.Labels[u"LabelActive"].colorUpGiven = true;
  language.Labels[u"LabelUnDriver"].text = u"No driver";
  language.Labels[u"LabelUnactive"].text = u"(null)";

  struct Case {
    DeviceState State;
    int32_t Active;
    std::u16string_view Caption;
    bool Visible;
  };
  const Case cases[] = {
      {DeviceState::Active, 1, u"Ready", true},
      {DeviceState::NoDriver, 0, u"No driver", true},
      {DeviceState::Absent, 0, u"No driver", false},  // "(null)" hides the label and leaves its text
  };
  settings::SoundSettings settings;
  for (const Case& c : cases) {
    settings.DeviceActive = settings.DeviceSync = 1 - c.Active;
    ApplyDeviceState(c.State, settings, label, language, {96, OsGenerationCode::VistaOrLater});
    EXPECT_EQ(settings.DeviceActive, c.Active);
    EXPECT_EQ(settings.DeviceSync, c.Active);
    EXPECT_EQ(label.Caption(), c.Caption);
    EXPECT_EQ(label.Visible(), c.Visible);
  }
  EXPECT_EQ(label.Font().Color, 0x00FF00) << "the active record's up colour stays";
}

}  // namespace
}  // namespace tonvex::shell
