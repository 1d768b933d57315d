// The Mic page in the real panel on a simulated machine: the microphone state
// read at the start on the system's road, COM on the GUI thread balanced over
// the program's life, the meter moving with the virtual clock while the page
// is shown, the refresh and let-go that arrival and removal call, and the
// listen-to-device box.

#include <gtest/gtest.h>

#include "device/audio/AudioService.h"
#include "device/audio/ListenToDevice.h"
#include "gui/CheckBox.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "platform/Text.h"
#include "shell/OsGeneration.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

// The panel's threads: exactly one holds COM, once, while the panel runs
// (nothing else is left initialised), and none once it has ended.
void ExpectGuiThreadCom(sim::SimAudio& audio, int32_t depth) {
  int32_t held = 0;
  for (const sim::SimComCalls& calls : audio.ComCallsOfEveryThread()) {
    EXPECT_EQ(calls.Initialize, calls.Uninitialize + static_cast<uint32_t>(calls.Depth));
    EXPECT_LE(calls.Depth, 1);
    held += calls.Depth;
  }
  EXPECT_EQ(held, depth);
}

struct StartCase {
  const char* What;
  sim::SimMachineOptions Machine;
  bool Renamed;  // the endpoint's name no longer holds the device's
  int32_t Volume;
  int32_t Mute;
};

// Step 20 clears the switches and the meter; step 21 reads the microphone
// with the meter open around it where it can be reached; no endpoint and no
// stream is left afterwards.
TEST(MicStartUp, TheMicrophoneStateIsReadOnTheSystemsRoad) {
  const StartCase cases[] = {
      {"Windows 10: the endpoint", {}, false, 50, 1},
      {"Windows 10, endpoint renamed: nothing read", {}, true, 0, 0},
      {"Windows XP: the mixer", {.Windows64 = false, .Version = {5, 1, 2600}}, true, 49, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario({.Machine = c.Machine});
    sim::SimAudio& audio = scenario.Machine().Audio();
    audio.Endpoint(scenario.Microphone().Endpoint).Mute = true;
    if (c.Renamed) audio.Endpoint(scenario.Microphone().Endpoint).FriendlyName = u"Headset";
    PanelProcess& panel = scenario.Start();
    shell::TAudioMainForm& form = panel.Form();
    EXPECT_EQ(form.Settings.MicVolume, c.Volume);
    EXPECT_EQ(form.Settings.MicMute, c.Mute);
    EXPECT_EQ(form.Settings.MicBoost, 0);
    // Nothing read leaves the start value, which the texts show.
    EXPECT_EQ(form.Design.Controls.MicValueLabel->Caption(), FromAscii(std::to_string(c.Volume)));
    EXPECT_EQ(form.Design.Controls.MicProgressImage->Width(), 0);
    EXPECT_EQ(form.CaptureEndpoint, nullptr);
    EXPECT_FALSE(form.Meter.WaveInHandle);
    EXPECT_EQ(audio.OpenStreams(), 0u);
    EXPECT_EQ(audio.LiveInterfaces(), 0u) << audio.LiveInterfaceNames();
    ExpectGuiThreadCom(audio, 1);

    scenario.BroadcastExit();
    ASSERT_EQ(panel.WaitForExit(), 0);
    ExpectGuiThreadCom(audio, 0);
  }
}

class MicPageScenario : public ::testing::Test {
 protected:
  MicPageScenario() {
    // What the skin gives the meter and the page tabs.
    panel.Form().Settings.MicMeterLength = 203;
    ShowTabs();
  }
  void ShowTabs() {
    panel.Place(u"PageEQLabel", {100, 460, 140, 480});
    panel.Place(u"PageMicLabel", {200, 460, 240, 480});
  }
  void ShowPage(std::u16string_view tab) {
    panel.Press(tab);
    ShowTabs();  // the page's layout hides what the test's language does not name
  }
  int32_t MeterWidth() { return panel.Form().Design.Controls.MicProgressImage->Width(); }

  PanelScenario scenario;
  sim::SimAudio& audio = scenario.Machine().Audio();
  PanelProcess& panel = scenario.Start();
};

// The meter's buffers come back on the panel's window as the clock runs, and
// the picture follows: full scale on a meter of 203 ends at 202, silence at 0.
TEST_F(MicPageScenario, TheMeterMovesWhileThePageIsShown) {
  audio.SetRecordingSource(sim::SquareWaveSource(0, 255));
  ShowPage(u"PageMicLabel");
  EXPECT_EQ(panel.Form().Settings.CurrentPage, 3);
  ASSERT_TRUE(panel.Form().Meter.WaveInHandle);
  scenario.Advance(49);
  EXPECT_EQ(MeterWidth(), 0);
  scenario.Advance(1);
  EXPECT_EQ(MeterWidth(), 202);
  audio.SetRecordingSource(sim::SilenceSource());
  scenario.Advance(200);
  EXPECT_EQ(MeterWidth(), 0);
  audio.SetRecordingSource(sim::SquareWaveSource(127, 127));
  scenario.Advance(1000);
  EXPECT_EQ(MeterWidth(), 18) << "the buffers kept coming for a second";

  ShowPage(u"PageEQLabel");
  EXPECT_FALSE(panel.Form().Meter.WaveInHandle);
  EXPECT_EQ(audio.OpenStreams(), 0u);
  audio.SetRecordingSource(sim::SquareWaveSource(0, 255));
  scenario.Advance(200);
  EXPECT_EQ(MeterWidth(), 18) << "the meter stays where it was";
}

// As the removal and the arrival will call them: the removal lets the stream
// go and the meter keeps its width; the arrival reads the state anew with the
// meter open around the reading only.
TEST_F(MicPageScenario, RemovalAndArrivalLetGoAndReadAgain) {
  audio.SetRecordingSource(sim::SquareWaveSource(0, 255));
  ShowPage(u"PageMicLabel");
  scenario.Advance(50);
  ASSERT_EQ(MeterWidth(), 202);

  scenario.UnplugDevice();
  panel.OnGuiThread([&] { panel.Form().Dispatch.Actions.DetachMicOnRemoval(); });
  EXPECT_FALSE(panel.Form().Meter.WaveInHandle);
  EXPECT_EQ(audio.OpenStreams(), 1u) << "let go, not closed";
  audio.SetRecordingSource(sim::SilenceSource());
  scenario.Advance(500);
  EXPECT_EQ(MeterWidth(), 202);

  audio.Endpoint(scenario.Microphone().Endpoint).Step = 80;
  scenario.PlugDevice();
  panel.OnGuiThread([&] { panel.Form().Dispatch.Actions.RefreshMicState(); });
  EXPECT_EQ(panel.Form().Settings.MicVolume, 80);
  EXPECT_FALSE(panel.Form().Meter.WaveInHandle) << "closed again after the reading";
  EXPECT_EQ(audio.OpenStreams(), 0u) << "the stream let go is closed with the new one's opening";
  EXPECT_EQ(panel.Form().CaptureEndpoint, nullptr);
  EXPECT_EQ(audio.LiveInterfaces(), 0u) << audio.LiveInterfaceNames();
  ExpectGuiThreadCom(audio, 1);
}

// The box (hidden and disabled in the design; enabled here) writes the
// device's endpoint values, restarts the audio service and waits 300 ms.
TEST_F(MicPageScenario, TheListenToDeviceBoxSwitchesThePlaybackAndRestartsTheService) {
  gui::TCheckBox& box = *panel.Form().Design.Controls.ListenToDeviceCheckBox;
  EXPECT_FALSE(box.Visible());
  EXPECT_FALSE(box.Enabled());
  box.SetEnabled(true);
  const uint64_t start = scenario.Machine().Clock().Now();
  panel.Backend().PostNativeClick(box);
  scenario.WaitIdle();
  EXPECT_TRUE(box.Checked());

  const std::u16string& id = audio.Endpoint(scenario.Microphone().Endpoint).Id;
  const std::u16string properties = std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" +
                                    id.substr(id.rfind(u'.') + 1) + u"\\Properties";
  const auto on = ListenToDeviceValue(true);
  for (auto name : {ListenToDeviceKey::ListenValue, ListenToDeviceKey::ListenValue4}) {
    auto value = scenario.Machine().RegistryModel().GetValue(Hive::LocalMachine, properties, name);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Data, std::vector<uint8_t>(on.begin(), on.end()));
  }
  using K = sim::SimServiceRequestKind;
  const std::vector<sim::SimServiceRequest> restart = {
      {K::Query, 0, true}, {K::Control, ServiceControlCode::Stop, true}, {K::Query, 0, true}, {K::Start, 0, true}};
  EXPECT_EQ(scenario.Machine().Services().Requests(AudioServiceName), restart);
  EXPECT_GE(scenario.Machine().Clock().Now() - start, 400u) << "a poll of 100 ms and the wait of 300 ms";
  EXPECT_EQ(scenario.Machine().Services().OpenHandles(), 0u);
}

}  // namespace
}  // namespace tonvex::scenario
