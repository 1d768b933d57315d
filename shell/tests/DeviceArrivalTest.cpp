// The device coming and going while the panel runs: the HID arrivals that
// take it into use, the ones that are ignored, the removal of its HID
// interface, and what follows an arrival at once and 100 ms later.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "device/DriverChannel.h"
#include "device/RegisterMap.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "shell/ArrivalResend.h"
#include "platform/Text.h"
#include "shell/DefaultDevice.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;

// Drops the payloads and keeps the order, so that a whole exchange compares with one list of
// codes.
std::vector<uint32_t> Codes(const std::vector<sim::DriverRequestLogEntry>& log) {
  std::vector<uint32_t> codes;
  for (const auto& entry : log) codes.push_back(entry.Code);
  return codes;
}

// Fills up to 17 bytes with zeros behind the given head. The head may hold 17 bytes at most, as
// the copy does not check the length.
std::vector<uint8_t> Report(std::initializer_list<uint8_t> head) {
  std::vector<uint8_t> bytes(17, 0);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}
// Which of these two goes out on an arrival depends on the LED setting: this one with LedOn 1, the
// next with LedOn 0.
const std::vector<uint8_t> kGpioRead = Report({0, 0x60, 0x00, 0x00, 0x30});
const std::vector<uint8_t> kGpioWriteAllOff = Report({0, 0x60, 0x00, 0xFF, 0x3C});
// Expected right behind the LED report, as the last report of an arrival.
const std::vector<uint8_t> kEndOfSequence(17, 0);

// The order counts: the tests compare the full list, and the layout's payload is looked up at
// index 1.
const std::vector<uint32_t> kArrivalRequests = {DriverControlCode::QueryStatus, DriverControlCode::SetLayout,
                                                DriverControlCode::QueryValue};

// A panel started without its device, with label texts of its own and the
// microphone page's two entries counted.
struct RunningPanel {
  // Tests that need the device present from the start pass ScenarioOptions{} instead. The label
  // texts are set after Start, so the label keeps its start-up caption until the next change of
  // state.
  explicit RunningPanel(ScenarioOptions options = {.DevicePlugged = false}) : scenario(options) {
    panel = &scenario.Start();
    TAudioMainForm& form = panel->Form();
    form.Language.Labels[u"LabelActive"].text = u"Ready";
    form.Language.Labels[u"LabelUnDriver"].text = u"No driver";
    form.Language.Labels[u"LabelUnactive"].text = u"Unplugged";
    // Replaces the form's own action by a counter. The lambda keeps `this`, which stays valid
    // because the atomic members prevent a copy or move of the struct.
    form.Dispatch.Actions.RefreshMicState = [this] { ++micRefreshes; };
    form.Dispatch.Actions.DetachMicOnRemoval = [this] { ++micDetaches; };
  }
  TAudioMainForm& Form() { return panel->Form(); }
  std::u16string Label() { return Form().Design.Controls.DeviceActiveLabel->Caption(); }
  // The reports and requests since the last call.
  std::vector<std::vector<uint8_t>> NewReports() {
    // The scenario gives its full log each time, and seenReports marks where the last call ended.
    // With 2 reports seen and 5 in the log, entries 2 to 4 come back. A call whose result is
    // dropped just moves the mark.
    auto reports = scenario.ChipReports();
    std::vector<std::vector<uint8_t>> fresh(reports.begin() + static_cast<std::ptrdiff_t>(seenReports), reports.end());
    seenReports = reports.size();
    return fresh;
  }
  // Works like NewReports with a mark of its own, so reading one log leaves the other untouched.
  std::vector<uint32_t> NewRequests() {
    auto codes = Codes(scenario.DriverRequests());
    std::vector<uint32_t> fresh(codes.begin() + static_cast<std::ptrdiff_t>(seenRequests), codes.end());
    seenRequests = codes.size();
    return fresh;
  }

  PanelScenario scenario;
  PanelProcess* panel = nullptr;
  // Atomic because the actions run on the panel's thread while the test reads the counts on its
  // own.
  std::atomic<int> micRefreshes{0};
  std::atomic<int> micDetaches{0};
  size_t seenReports = 0;
  size_t seenRequests = 0;
};

// The start-up's search shows its state with the language's record: its
// text and its place.
TEST(DeviceStartUp, TheLabelShowsTheStateFoundWithTheLanguagesRecord) {
  struct Case {
    bool Plugged;
    bool Driver;
    std::u16string_view Caption;
  };
  // An absent device shows as inactive even with the driver installed; the driver only matters
  // once the device is plugged in.
  const Case cases[] = {
      {false, true, u"Device Unactive"}, {true, false, u"Driver Missing"}, {true, true, u"Device Active"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Caption));
    PanelScenario scenario({.DevicePlugged = c.Plugged, .DriverInstalled = c.Driver});
    PanelProcess& panel = scenario.Start();
    const gui::TLabel& label = *panel.Form().Design.Controls.DeviceActiveLabel;
    EXPECT_EQ(label.Caption(), c.Caption);
    EXPECT_EQ(label.Left(), 600);
    EXPECT_EQ(label.Top(), 470);
  }
}

TEST(DeviceArrival, TheLedGoesAtOnceAndTheMicrophoneAndDriverRequests100msLater) {
  struct Case {
    int32_t LedOn;
    std::vector<uint8_t> LedReport;
  };
  const Case cases[] = {{1, kGpioRead}, {0, kGpioWriteAllOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LedOn);
    RunningPanel run;
    ASSERT_EQ(run.Form().Settings.DeviceActive, 0);
    EXPECT_EQ(run.Form().Device.DeviceVid, 0);
    // Set before the device is plugged in, because the LED report goes out during the arrival
    // itself.
    run.Form().Settings.LedOn = c.LedOn;

    run.scenario.PlugDevice();
    TAudioMainForm& form = run.Form();
    EXPECT_EQ(form.Settings.DeviceActive, 1);
    EXPECT_EQ(form.Settings.DeviceSync, 1);
    EXPECT_EQ(form.Device.DeviceVid, shell::kDefaultVid);
    EXPECT_EQ(form.Device.DevicePid, shell::kDefaultPid);
    EXPECT_NE(form.Device.HidHandle, nullptr);
    EXPECT_EQ(run.Label(), u"Ready");
    EXPECT_EQ(run.NewReports(), (std::vector<std::vector<uint8_t>>{c.LedReport, kEndOfSequence}));
    EXPECT_TRUE(run.NewRequests().empty());
    EXPECT_EQ(run.micRefreshes, 0);

    // Stops one millisecond short of the wait; the single step after it then shows that the work
    // starts at 100 ms and not before.
    run.scenario.Advance(99);
    EXPECT_TRUE(run.NewRequests().empty());
    EXPECT_EQ(run.micRefreshes, 0);
    run.scenario.Advance(1);
    EXPECT_EQ(run.micRefreshes, 1);
    // Takes the full log because the payloads are needed as well. The device was absent at the
    // start, so the log holds the arrival's three requests and nothing older.
    const auto log = run.scenario.DriverRequests();
    ASSERT_EQ(Codes(log), kArrivalRequests);
    EXPECT_TRUE(std::all_of(log[1].Input.begin(), log[1].Input.end(), [](uint8_t b) { return b == 0; }))
        << "the layout goes with the switch off and a payload of zeros";
    // Nothing else is sent again, and the wait does not come back.
    EXPECT_TRUE(run.NewReports().empty());
    run.scenario.Advance(1000);
    EXPECT_EQ(run.micRefreshes, 1);
    // Compares the full log again, so a fourth request in the extra second would show.
    EXPECT_EQ(Codes(run.scenario.DriverRequests()), kArrivalRequests);
  }
}

TEST(DeviceArrival, ADeviceWithoutTheDriverExtensionShowsItAndGetsNothing) {
  RunningPanel run({.DevicePlugged = false, .DriverInstalled = false});
  run.scenario.PlugDevice();
  EXPECT_EQ(run.Form().Settings.DeviceActive, 0);
  EXPECT_EQ(run.Form().Settings.DeviceSync, 0);
  // The presence handle is open although the device counts as inactive: the HID interface was
  // found, and only the driver extension is missing.
  EXPECT_NE(run.Form().Device.HidHandle, nullptr);
  EXPECT_EQ(run.Label(), u"No driver");
  // Twice the wait of a normal arrival, so late work would have shown by now.
  run.scenario.Advance(200);
  EXPECT_TRUE(run.NewReports().empty());
  EXPECT_EQ(run.micRefreshes, 0);
}

TEST(DeviceArrival, ArrivalsThatAreNotTheDevicesChangeNothing) {
  // Absent: a HID device the catalogue does not accept.
  {
    RunningPanel run;
    const std::u16string label = run.Label();
    // Shares the vendor with the panel's device and differs in the product alone, so a match on
    // the vendor would be caught here.
    run.scenario.Machine().DeviceTree().AddUsbAudioDevice(shell::kDefaultVid, 0x0999);
    run.scenario.Machine().DeviceTree().AddHidMouse();
    run.scenario.WaitIdle();
    run.scenario.Advance(200);
    EXPECT_EQ(run.Form().Settings.DeviceActive, 0);
    EXPECT_EQ(run.Form().Device.HidHandle, nullptr);
    EXPECT_EQ(run.Form().Device.DeviceVid, 0);
    EXPECT_EQ(run.Label(), label);
  }
  // Active: every arrival is ignored while the presence handle is open.
  {
    RunningPanel run(ScenarioOptions{});
    ASSERT_EQ(run.Form().Settings.DeviceActive, 1);
    // Drops the requests of the start-up, so that the check below sees only what the mouse's
    // arrival caused.
    run.NewRequests();
    run.scenario.Machine().DeviceTree().AddHidMouse();
    run.scenario.WaitIdle();
    run.scenario.Advance(200);
    EXPECT_EQ(run.Form().Settings.DeviceActive, 1);
    // NewReports was not called before in this block, so this covers the start-up too: the chip
    // has received no report since the panel began.
    EXPECT_TRUE(run.NewReports().empty());
    EXPECT_TRUE(run.NewRequests().empty());
    EXPECT_EQ(run.micRefreshes, 0);
  }
}

TEST(DeviceRemoval, AnotherDevicesRemovalChangesNothing) {
  RunningPanel run(ScenarioOptions{});
  sim::SimDeviceTree& tree = run.scenario.Machine().DeviceTree();
  const sim::SimDeviceId mouse = tree.AddHidMouse();
  const sim::SimUsbAudio sibling = tree.AddUsbAudioDevice(shell::kDefaultVid, 0x0999);
  // Lets the panel handle both arrivals first, so that the removals below are separate events.
  run.scenario.WaitIdle();
  tree.Unplug(mouse);
  tree.Unplug(sibling.Hid);  // the same vendor, another product
  run.scenario.WaitIdle();
  EXPECT_EQ(run.Form().Settings.DeviceActive, 1);
  EXPECT_NE(run.Form().Device.HidHandle, nullptr);
  EXPECT_EQ(run.micDetaches, 0);
}

TEST(DeviceRemoval, TheDeviceGoesAndComesBack) {
  RunningPanel run(ScenarioOptions{});
  run.Form().Language.Labels[u"LabelActive"].text = u"Ready";
  ASSERT_EQ(run.Form().Settings.DeviceActive, 1);
  // Moves both marks past the start-up, so the later checks hold only what the return of the
  // device sends.
  run.NewReports();
  run.NewRequests();

  run.scenario.UnplugDevice();
  EXPECT_EQ(run.Form().Settings.DeviceActive, 0);
  EXPECT_EQ(run.Form().Settings.DeviceSync, 0);
  EXPECT_EQ(run.Form().Device.HidHandle, nullptr);
  EXPECT_EQ(run.Label(), u"Unplugged");
  EXPECT_EQ(run.micDetaches, 1);
  // The IDs stay, so the removal is still the device's if it comes again.
  EXPECT_EQ(run.Form().Device.DeviceVid, shell::kDefaultVid);
  EXPECT_EQ(run.Form().Device.DevicePid, shell::kDefaultPid);

  run.scenario.PlugDevice();
  EXPECT_EQ(run.Form().Settings.DeviceActive, 1);
  EXPECT_EQ(run.Label(), u"Ready");
  // LedOn is as the start-up left it, and the expected report is the one for a LED that is on.
  EXPECT_EQ(run.NewReports(), (std::vector<std::vector<uint8_t>>{kGpioRead, kEndOfSequence}));
  run.scenario.Advance(100);
  EXPECT_EQ(run.NewRequests(), kArrivalRequests);
  EXPECT_EQ(run.micRefreshes, 1);

  // Gone within the wait: the microphone and the driver extension are left alone.
  run.scenario.UnplugDevice();
  // Begins a new 100 ms wait, and the removal comes before the clock moves. The wait then runs out
  // with the device gone.
  run.scenario.PlugDevice();
  run.scenario.UnplugDevice();
  run.scenario.Advance(200);
  EXPECT_TRUE(run.NewRequests().empty());
  EXPECT_EQ(run.micRefreshes, 1);
  // One detach from the first removal and two from this pair. Detaching does not wait for the
  // timer, unlike the refresh, which stays at 1.
  EXPECT_EQ(run.micDetaches, 3);
}

// With the microphone page itself: the removal lets the meter's stream go
// (the meter stops where it was), the arrival reads the microphone again
// 100 ms later with the meter open only around the reading.
TEST(DeviceRemoval, TheMeterStopsAndTheArrivalReadsTheMicrophoneAgain) {
  PanelScenario scenario;
  sim::SimAudio& audio = scenario.Machine().Audio();
  PanelProcess& panel = scenario.Start();
  panel.Form().Settings.MicMeterLength = 203;
  panel.Place(u"PageMicLabel", {200, 460, 240, 480});
  audio.SetRecordingSource(sim::SquareWaveSource(0, 255));
  panel.Press(u"PageMicLabel");
  scenario.Advance(50);
  ASSERT_TRUE(panel.Form().Meter.WaveInHandle);
  // Kept to compare with the width after the removal.
  const int32_t width = panel.Form().Design.Controls.MicProgressImage->Width();

  scenario.UnplugDevice();
  EXPECT_FALSE(panel.Form().Meter.WaveInHandle);
  EXPECT_EQ(panel.Form().CaptureEndpoint, nullptr);
  // With silence as the source, a meter still reading would change its bar. An unchanged width
  // after 500 ms therefore shows that it stopped.
  audio.SetRecordingSource(sim::SilenceSource());
  scenario.Advance(500);
  EXPECT_EQ(panel.Form().Design.Controls.MicProgressImage->Width(), width);

  // Changed while the device is away, so the value 80 can reach the settings only through a new
  // reading. That is why it must still be missing at 99 ms.
  audio.Endpoint(scenario.Microphone().Endpoint).Step = 80;
  scenario.PlugDevice();
  scenario.Advance(99);
  EXPECT_NE(panel.Form().Settings.MicVolume, 80);
  scenario.Advance(1);
  EXPECT_EQ(panel.Form().Settings.MicVolume, 80);
  EXPECT_FALSE(panel.Form().Meter.WaveInHandle) << "closed again after the reading";
  EXPECT_EQ(audio.OpenStreams(), 0u);
}

// Calls of the other pages' entries, made on the panel's thread.
class CallLog {
 public:
  // Called on the panel's thread while the test may be reading, hence the lock.
  void Add(std::string call) {
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
  }
  // Returns a copy made under the lock, so the caller can go through it without holding the lock.
  std::vector<std::string> Calls() {
    std::lock_guard guard(lock_);
    return calls_;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> calls_;
};

// Off unless the user's configuration holds a number other than 0: then a
// device that comes back gets the panel's settings again, after the driver
// extension's first requests.
TEST(DeviceArrival, TheUsersSwitchSendsTheSettingsAgainToADeviceThatComesBack) {
  struct Case {
    std::optional<std::u16string_view> Value;
    bool Resent;
  };
  // A missing key, an empty value and text that is no number all count as 0. The last case shows
  // that a blank before the number does no harm.
  const Case cases[] = {{std::nullopt, false}, {u"", false}, {u"0", false}, {u"yes", false},
                        {u"1", true},          {u" 2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Value.value_or(u"(missing)")));
    RunningPanel run(ScenarioOptions{});
    // A missing value writes nothing, while an empty one writes the key without text, so the two
    // cases differ in the file. The panel is already running, so the switch has to be read after
    // the start-up.
    if (c.Value) {
      run.scenario.Machine().Platform().Profile.WriteString(run.scenario.UserFolder() + u"AudioConfig.cfg",
                                                            shell::kResendSection, shell::kResendKey, *c.Value);
    }
    CallLog log;
    TAudioMainForm& form = run.Form();
    features::PanelActions& actions = form.Dispatch.Actions;
    // These four actions only record their calls, with the argument where there is one, so that
    // the order can be checked at the end.
    actions.Apply3DEngine = [&log](int32_t on) { log.Add("Apply3DEngine " + std::to_string(on)); };
    actions.SetFbm = [&log](int32_t on) { log.Add("SetFbm " + std::to_string(on)); };
    actions.SendEffect = [&log](int32_t effect) { log.Add("SendEffect " + std::to_string(effect)); };
    actions.SendSpeakerLayout = [&log] { log.Add("SendSpeakerLayout"); };
    form.Settings.EqEnabled = 1;
    form.Settings.CurrentEffect = 3;
    form.Settings.FbmEnabled = 1;
    // The first and last band get values whose low bytes differ, so that a mix-up of bands would
    // show in the registers.
    form.Equalizer.EqParams.band = {0x155, 0x400, 0x400, 0x400, 0x9AB};
    form.Equalizer.StorePreset(0);

    run.scenario.UnplugDevice();
    run.scenario.PlugDevice();
    // Drops what the removal and the arrival sent at once, so only the work of the 100 ms timer is
    // left to check.
    run.NewReports();
    run.NewRequests();
    run.scenario.Advance(100);
    // The same three requests with the switch on or off: sending the settings again adds no driver
    // request of this kind.
    EXPECT_EQ(run.NewRequests(), kArrivalRequests);
    if (!c.Resent) {
      EXPECT_TRUE(run.NewReports().empty());
      EXPECT_TRUE(log.Calls().empty());
      continue;
    }
    sim::ChipModel& chip = run.scenario.Chip();
    // Band 0 was set to 0x155, which is split over two registers: 0x55 in the low one and 0x01 in
    // the high one.
    EXPECT_EQ(chip.Register(reg::EqBandLow(0)), 0x55);
    EXPECT_EQ(chip.Register(reg::EqBandHigh(0)), 0x01);
    EXPECT_EQ(chip.Register(reg::EqBandLow(4)), 0xAB);
    // This register holds band 4's high bits together with the switch, so the mask takes both and
    // leaves other bits out of the comparison.
    EXPECT_EQ(chip.Register(reg::EqBand4High) & (reg::EqBandHighBits | reg::EqSwitch7), 0x09) << "on, and band 4";
    EXPECT_EQ(chip.Register(reg::Control) & reg::ControlEngineEnable, reg::ControlEngineEnable);
    // The arguments come from the settings made above, FbmEnabled 1 and CurrentEffect 3. The
    // vector comparison also fixes the order and rules out a repeated call.
    EXPECT_EQ(log.Calls(),
              (std::vector<std::string>{"Apply3DEngine 0", "SetFbm 1", "SendEffect 3", "SendSpeakerLayout"}));
  }
}

}  // namespace
}  // namespace tonvex::scenario
