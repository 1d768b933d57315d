// The Mic page on the simulated machine's audio side: the state read on both
// roads onto the slider, the value label and the two switches; failures that
// leave it as it was; the writes of the slider and the switch presses; the
// meter as the page is shown and left; the refresh of the start-up and the
// device arrival, the let-go of a removal; and listen-to-device. The machine's
// COM bookkeeping is the witness that every operation gave back what it took.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "device/audio/CaptureDevice.h"
#include "device/audio/ListenToDevice.h"
#include "features/Microphone.h"
#include "features/ToggleSwitch.h"
#include "features/tests/PanelFixture.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "platform/Text.h"

namespace tonvex::features::testing {
namespace {

constexpr int32_t kMicTop = 40;
constexpr int32_t kMicLength = 150;
constexpr int32_t kMeterLength = 203;

// The pages' panel with the device's microphone on every road, the page's
// controller wired into the dispatch, and COM initialised on the test's
// thread as the program's start leaves it on the GUI thread.
struct MicPanel {
  MicPanel() {
    panel.settings.MicSliderTop = kMicTop;
    panel.settings.MicSliderLength = kMicLength;
    panel.settings.MicMeterLength = kMeterLength;
    mic.FillPanelActions(panel.dispatch.Actions);
    panel.PlugChip();
  }

  // Every COM initialisation since the GUI thread's own was undone, no
  // interface is alive, and no endpoint is held.
  void ExpectBalanced() {
    const sim::SimComCalls calls = sim.ComCalls();
    EXPECT_EQ(calls.Depth, 1);
    EXPECT_EQ(calls.Initialize, calls.Uninitialize + 1);
    EXPECT_EQ(sim.LiveInterfaces(), 0u) << sim.LiveInterfaceNames();
    EXPECT_EQ(captureEndpoint, nullptr);
  }

  // What the page shows and holds of the microphone.
  struct MicLook {
    int32_t Volume, Boost, Mute;
    std::u16string Label;
    int32_t SliderTop;
    std::u16string BoostPicture, MutePicture;
    friend bool operator==(const MicLook&, const MicLook&) = default;
    friend void PrintTo(const MicLook& l, std::ostream* out) {
      *out << "volume " << l.Volume << " (label " << ToUtf8(l.Label) << ", slider at " << l.SliderTop << "), boost "
           << l.Boost << " (" << ToUtf8(l.BoostPicture) << "), mute " << l.Mute << " (" << ToUtf8(l.MutePicture)
           << ")";
    }
  };
  MicLook Look() {
    const ui::MainFormControls& c = panel.controls;
    return {panel.settings.MicVolume,      panel.settings.MicBoost,     panel.settings.MicMute,
            c.MicValueLabel->Caption(),    c.MicSliderImage->Top(),     panel.Shows(*c.MicBoostImage),
            panel.Shows(*c.MicMuteImage)};
  }
  static std::u16string Picture(const char16_t* control, int32_t on) {
    return std::u16string(control) + (on ? u"ImageDown" : u"ImageUp");
  }
  // The look of a volume read and of the switches drawn as they are set.
  MicLook Expected(int32_t volume, std::u16string label, int32_t boost, int32_t mute) {
    return {volume, boost, mute, std::move(label), kMicLength + kMicTop - volume * kMicLength / 100,
            Picture(u"MicBoost", boost), Picture(u"MicMute", mute)};
  }

  sim::SimEndpointSpec& Endpoint() { return sim.Endpoint(usb.Endpoint); }
  sim::SimSubunitSpec& GainControl() { return sim.Adapter(usb.Adapter).Subunits[2]; }
  // The microphone source's controls on the mixer: volume, mute, boost.
  sim::SimMixerControlSpec& MixerControlOf(size_t index) {
    return sim.Mixer(usb.Mixer).Destinations[0].Sources[0].Controls[index];
  }

  // The level meter's notices handed to the page as the main window does; the
  // meter picture's width afterwards.
  int32_t RunMeter(uint64_t milliseconds) {
    machine.AdvanceClock(milliseconds);
    for (const sim::SimWindowMessage& message : sim.TakeMessages()) {
      if (message.Message == WaveInMessage::Data) mic.OnWaveInData(message.WParam, message.LParam);
    }
    return panel.controls.MicProgressImage->Width();
  }

  Panel panel;
  sim::SimMachine& machine = panel.machine.Machine();
  sim::SimAudio& sim = machine.Audio();
  // The program's start initialises COM on the GUI thread.
  std::unique_ptr<ComApartment> guiCom = machine.Platform().Audio.InitializeCom();
  sim::SimMicrophone usb = sim.AddUsbMicrophone(kChipVid, kChipPid, {.StepCount = 16, .Step = 7});
  std::unique_ptr<AudioDevice> captureEndpoint;
  LevelMeter meter;
  uint8_t osGeneration = kEndpointRoadGeneration;
  CMicrophone mic{panel.context, {captureEndpoint, meter, osGeneration}};
};

// What a panel with its switches on and volume 77 shows, to see what a failed read keeps.
void ShowStartState(MicPanel& t) {
  t.panel.settings.MicVolume = 77;
  t.panel.controls.MicValueLabel->SetCaption(u"77");
  t.panel.controls.MicSliderImage->SetTop(t.Expected(77, u"77", 1, 1).SliderTop);
  t.panel.settings.MicBoost = t.panel.settings.MicMute = 1;
  RedrawSwitch(t.panel.context, ui::ControlTag::MicBoost, 1);
  RedrawSwitch(t.panel.context, ui::ControlTag::MicMute, 1);
}

// The endpoint gives 7 of 16 steps (46 %), the mixer 32767 of 65535 (49 %);
// mute and boost differ between the two, so each road shows its own values.
TEST(MicPageTest, TheStateIsReadOnTheRoadOfTheSystem) {
  MicPanel t;
  struct Case {
    const char* What;
    uint8_t Generation;
    MicPanel::MicLook Shown;
  };
  const Case cases[] = {
      {"endpoint road", 6, t.Expected(46, u"46", 0, 1)},
      {"mixer road, even with an endpoint there", 4, t.Expected(49, u"49", 1, 0)},
  };
  t.Endpoint().Mute = true;
  t.GainControl().Enabled = false;
  t.MixerControlOf(1).Value = 0;
  t.MixerControlOf(2).Value = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    t.osGeneration = c.Generation;
    t.panel.settings.MicBoost = t.panel.settings.MicMute = 0;
    t.mic.ReadMicState();
    EXPECT_EQ(t.Look(), c.Shown);
    t.ExpectBalanced();
  }
}

// What could not be read stays as it was: volume 77 on the slider, both
// switches on. A read that fails ends the reading, but a device without a
// boost control has its mute read all the same.
TEST(MicPageTest, WhatIsNotReadStaysAsItWas) {
  struct Case {
    const char* What;
    uint8_t Generation;
    std::function<void(MicPanel&)> Break;
    int32_t Volume;  // 77: unchanged
    int32_t Boost, Mute;
  };
  const Case cases[] = {
      {"endpoint renamed in the sound settings", 6, [](MicPanel& t) { t.Endpoint().FriendlyName = u"Headset"; },
       77, 1, 1},
      {"device absent, endpoint road", 6, [](MicPanel& t) { t.sim.SetMicrophonePresent(t.usb, false); }, 77, 1, 1},
      {"device absent, mixer road", 4, [](MicPanel& t) { t.sim.SetMicrophonePresent(t.usb, false); }, 77, 1, 1},
      {"fewer than two volume steps", 6, [](MicPanel& t) { t.Endpoint().StepCount = 1; }, 77, 0, 0},
      {"no volume interface", 6, [](MicPanel& t) { t.Endpoint().FailVolume = true; }, 77, 0, 1},
      {"no subunit offers the gain control", 6,
       [](MicPanel& t) { t.GainControl().HasAutoGainControl = false; }, 46, 1, 0},
      {"an adapter without subunits", 6, [](MicPanel& t) { t.sim.Adapter(t.usb.Adapter).Subunits.clear(); }, 46,
       1, 0},
      {"a boost the mixer shows as on/off", 4,
       [](MicPanel& t) { t.MixerControlOf(2).ControlType = MixerControlType::OnOff; }, 49, 1, 1},
      {"a mixer volume without a range", 4, [](MicPanel& t) { t.MixerControlOf(0).Maximum = 0; }, 77, 0, 0},
      {"a mixer volume past its range", 4, [](MicPanel& t) { t.MixerControlOf(0).Maximum = 1000; }, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    MicPanel t;
    t.osGeneration = c.Generation;
    ShowStartState(t);
    c.Break(t);

    t.mic.ReadMicState();
    EXPECT_EQ(t.Look(), t.Expected(c.Volume, FromAscii(std::to_string(c.Volume)), c.Boost, c.Mute));
    t.ExpectBalanced();
  }
}

TEST(MicPageTest, TheVolumeIsWrittenOnEitherRoad) {
  MicPanel t;
  struct Case {
    uint8_t Generation;
    int32_t Percent;
    float Level;     // of the endpoint
    uint32_t Value;  // of the mixer's volume control
  };
  const Case cases[] = {
      {6, 100, 1.0f, 32767}, {6, 0, 0.0f, 32767},   {6, 50, 0.5f, 32767},
      {4, 100, 0.4f, 65535}, {4, 0, 0.4f, 0},       {4, 50, 0.4f, 32767}, {4, 1, 0.4f, 655},
      {6, 130, 1.0f, 32767}, {4, -5, 0.4f, 0},  // beyond the slider's travel: its ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Generation) + " at " + std::to_string(c.Percent));
    t.osGeneration = c.Generation;
    t.Endpoint().Level = 0.4f;
    t.MixerControlOf(0).Value = 32767;
    const size_t debugLines = t.machine.DebugOutput().size();
    t.mic.ApplyMicVolume(c.Percent);
    EXPECT_FLOAT_EQ(t.Endpoint().Level, c.Level);
    EXPECT_EQ(t.MixerControlOf(0).Value, c.Value);
    // The endpoint road says the volume on the debugger output.
    const auto& output = t.machine.DebugOutput();
    if (c.Generation == 6) {
      ASSERT_EQ(output.size(), debugLines + 1);
      EXPECT_EQ(output.back(), u" " + FromAscii(std::to_string(std::clamp(c.Percent, 0, 100))) + u"\n");
    } else {
      EXPECT_EQ(output.size(), debugLines);
    }
    t.ExpectBalanced();
  }
}

// A slider dropped between two steps settles on the step the system took:
// of 51 steps, 60 % is step 30 (60 %), 59 % falls on step 29 (58 %).
TEST(MicPageTest, TheSliderSettlesOnTheStepTheSystemReports) {
  MicPanel t;
  t.Endpoint().StepCount = 51;
  for (auto [asked, shown] : {std::pair{60, 60}, {59, 58}, {100, 100}, {0, 0}}) {
    t.mic.ApplyMicVolume(asked);
    t.mic.ReadMicVolume();
    EXPECT_EQ(t.panel.settings.MicVolume, shown) << asked;
    EXPECT_EQ(t.panel.controls.MicSliderImage->Top(), kMicLength + kMicTop - shown * kMicLength / 100);
  }
  t.ExpectBalanced();
}

// The slider's geometry comes from a skin's file and may be of any size: its
// place is worked out wide and wrapped to 32 bits, never overflowed.
TEST(MicPageTest, ASkinsOutsizedSliderGeometryIsWorkedOutWide) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  MicPanel t;
  t.panel.settings.MicSliderTop = kMax - 10;
  t.panel.settings.MicSliderLength = kMax;
  t.mic.ReadMicVolume();
  EXPECT_EQ(t.panel.settings.MicVolume, 46);
  EXPECT_EQ(t.panel.controls.MicSliderImage->Top(),
            static_cast<int32_t>(int64_t{kMax} + (kMax - 10) - int64_t{46} * kMax / 100));
  EXPECT_EQ(MicSliderPercent(t.panel.settings, std::numeric_limits<int32_t>::min()),
            static_cast<int32_t>((int64_t{kMax} * 2 - 10 + (int64_t{kMax} + 1)) * 100 / kMax));
}

TEST(MicSliderPercent, TheTopOfTravelIsFullAndTheBottomSilent) {
  settings::SoundSettings settings;
  settings.MicSliderTop = kMicTop;
  settings.MicSliderLength = kMicLength;
  const std::pair<int32_t, int32_t> cases[] = {
      {kMicTop, 100}, {kMicTop + 75, 50}, {kMicTop + kMicLength, 0}, {kMicTop + 1, 99}, {kMicTop + 149, 0}};
  for (auto [top, percent] : cases) EXPECT_EQ(MicSliderPercent(settings, top), percent) << top;
  settings.MicSliderLength = 0;  // a skin without the slider's travel
  EXPECT_EQ(MicSliderPercent(settings, kMicTop), std::nullopt);
}

// The presses flip the setting and its picture, then the page writes the new
// setting. The system keeps a boost that could not be written, and so does
// the page; a mute write that fails leaves the press's new look.
TEST(MicPageTest, TheSwitchPressesWriteTheNewSetting) {
  MicPanel t;
  for (uint8_t generation : {6, 4}) {
    SCOPED_TRACE(generation);
    t.osGeneration = generation;
    t.panel.Click(*t.panel.controls.MicBoostImage);
    t.panel.Click(*t.panel.controls.MicMuteLabel);
    EXPECT_EQ(t.GainControl().Enabled, generation == 6);
    EXPECT_EQ(t.Endpoint().Mute, generation == 6);
    EXPECT_EQ(t.MixerControlOf(2).Value, generation == 6 ? 0u : 1u);
    EXPECT_EQ(t.MixerControlOf(1).Value, generation == 6 ? 0u : 1u);
    EXPECT_EQ(t.Look().BoostPicture, u"MicBoostImageDown");
    EXPECT_EQ(t.Look().MutePicture, u"MicMuteImageDown");
    t.panel.Click(*t.panel.controls.MicBoostImage);
    t.panel.Click(*t.panel.controls.MicMuteImage);
    EXPECT_FALSE(t.GainControl().Enabled);
    EXPECT_FALSE(t.Endpoint().Mute);
    EXPECT_EQ(t.MixerControlOf(1).Value + t.MixerControlOf(2).Value, 0u);
    t.ExpectBalanced();
  }

  struct Case {
    const char* What;
    uint8_t Generation;
    std::function<void(MicPanel&)> Break;
  };
  const Case failures[] = {
      {"no subunit offers the gain control", 6, [](MicPanel& t) { t.GainControl().HasAutoGainControl = false; }},
      {"no endpoint", 6, [](MicPanel& t) { t.Endpoint().FriendlyName = u"Headset"; }},
      {"the gain control refuses", 6, [](MicPanel& t) { t.GainControl().FailGainControlCalls = true; }},
      {"a boost the mixer shows as on/off", 4,
       [](MicPanel& t) { t.MixerControlOf(2).ControlType = MixerControlType::OnOff; }},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.What);
    MicPanel t;
    t.osGeneration = c.Generation;
    c.Break(t);
    t.panel.Click(*t.panel.controls.MicBoostImage);
    t.panel.Click(*t.panel.controls.MicMuteImage);
    EXPECT_EQ(t.panel.settings.MicBoost, 0);
    EXPECT_EQ(t.Look().BoostPicture, u"MicBoostImageUp");
    EXPECT_EQ(t.Look().MutePicture, u"MicMuteImageDown");
    EXPECT_EQ(t.panel.settings.MicMute, 1);
    t.ExpectBalanced();
  }
}

// The meter runs while the Mic page is shown: two 400-byte buffers of 50 ms,
// each measured onto MicProgressImage and queued again; leaving the page
// closes it and the picture keeps its width.
TEST(MicPageTest, TheMeterRunsWhileThePageIsShown) {
  MicPanel t;
  struct Case {
    const char* What;
    sim::SimSampleSource Source;
    int32_t Width;
  };
  const Case cases[] = {
      {"silence", sim::SilenceSource(), 0},
      {"full-scale square wave: the widest step not past 203", sim::SquareWaveSource(0, 255), 202},
      {"level 3: three steps of 4 from 10", sim::SquareWaveSource(127, 127), 18},
      {"level 9", sim::SquareWaveSource(125, 125), 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    t.sim.SetRecordingSource(c.Source);
    t.panel.controls.MicProgressImage->SetWidth(77);
    t.panel.Click(*t.panel.controls.PageMicLabel);
    ASSERT_TRUE(t.mic.LevelMeterOpen());
    EXPECT_EQ(t.RunMeter(49), 77) << "no buffer full yet";
    EXPECT_EQ(t.RunMeter(1), c.Width);
    t.panel.controls.MicProgressImage->SetWidth(77);
    EXPECT_EQ(t.RunMeter(500), c.Width) << "the buffers keep coming";
    t.panel.Click(*t.panel.controls.PageMicLabel);
    EXPECT_EQ(t.sim.OpenStreams(), 1u) << "chosen again, the one stream stays";

    t.panel.Click(*t.panel.controls.PageEQLabel);
    EXPECT_FALSE(t.mic.LevelMeterOpen());
    EXPECT_EQ(t.sim.OpenStreams(), 0u);
    t.panel.controls.MicProgressImage->SetWidth(77);
    EXPECT_EQ(t.RunMeter(200), 77) << "closed: the meter stays";
  }
}

// Start-up and device arrival: the meter open around the reading where there
// is an endpoint, or on the mixer road; without an endpoint on the endpoint
// road nothing is opened or read. The endpoint is dropped in every case.
TEST(MicPageTest, TheRefreshReadsWhereTheMicrophoneIsReachable) {
  struct Case {
    const char* What;
    uint8_t Generation;
    bool Renamed;
    bool Read;
  };
  const Case cases[] = {
      {"endpoint found", 6, false, true},
      {"no endpoint on the endpoint road", 6, true, false},
      {"mixer road, no endpoint needed", 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    MicPanel t;
    t.osGeneration = c.Generation;
    if (c.Renamed) t.Endpoint().FriendlyName = u"Headset";
    t.panel.settings.MicVolume = 77;
    t.sim.TakeMessages();
    t.panel.dispatch.Actions.RefreshMicState();
    EXPECT_EQ(t.panel.settings.MicVolume, c.Read ? (c.Generation == 6 ? 46 : 49) : 77);
    std::vector<uint32_t> notices;
    for (const auto& message : t.sim.TakeMessages()) notices.push_back(message.Message);
    const std::vector<uint32_t> opened = {WaveInMessage::Open, WaveInMessage::Data, WaveInMessage::Data,
                                          WaveInMessage::Close};
    EXPECT_EQ(notices, c.Read ? opened : std::vector<uint32_t>{});
    EXPECT_EQ(t.sim.OpenStreams(), 0u);
    EXPECT_FALSE(t.mic.LevelMeterOpen());
    t.ExpectBalanced();
  }
}

// Removal: the stream is let go, not closed; its buffers are no longer read
// or queued, the meter keeps its width, and the next opening starts afresh.
TEST(MicPageTest, ARemovalLetsTheStreamGo) {
  MicPanel t;
  t.sim.SetRecordingSource(sim::SquareWaveSource(0, 255));
  t.panel.Click(*t.panel.controls.PageMicLabel);
  ASSERT_EQ(t.RunMeter(50), 202);
  t.captureEndpoint = FindCaptureEndpoint(t.machine.Platform().Audio, kChipVid, kChipPid);
  ASSERT_TRUE(t.captureEndpoint);

  t.panel.dispatch.Actions.DetachMicOnRemoval();
  EXPECT_EQ(t.captureEndpoint, nullptr);
  EXPECT_FALSE(t.mic.LevelMeterOpen());
  EXPECT_EQ(t.sim.OpenStreams(), 1u) << "not closed";
  t.sim.SetRecordingSource(sim::SilenceSource());
  EXPECT_EQ(t.RunMeter(500), 202);
  EXPECT_EQ(t.RunMeter(500), 202);

  t.panel.Click(*t.panel.controls.PageEQLabel);
  EXPECT_EQ(t.sim.OpenStreams(), 1u) << "the page switch closes only an open meter";
  t.panel.Click(*t.panel.controls.PageMicLabel);
  EXPECT_EQ(t.sim.OpenStreams(), 1u) << "the stream let go is closed when the meter opens anew";
  EXPECT_EQ(t.RunMeter(50), 0);
  t.ExpectBalanced();
}

// Listen-to-device: both values, 16 bytes each, on every endpoint of the
// device and nowhere else; the audio service is stopped and started again,
// and the switch waits 300 ms after it.
TEST(MicPageTest, ListenToDeviceWritesTheDevicesEndpointsAndRestartsTheService) {
  MicPanel t;
  const sim::SimMicrophone other = t.sim.AddUsbMicrophone(0x1234, 0x5678, {.Description = u"Other"});
  const sim::SimMicrophone second = t.sim.AddUsbMicrophone(kChipVid, kChipPid);
  sim::SimRegistryModel& registry = t.machine.RegistryModel();
  auto properties = [&](size_t endpoint) {
    const std::u16string& id = t.sim.Endpoint(endpoint).Id;
    return std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" + id.substr(id.rfind(u'.') + 1) +
           u"\\Properties";
  };
  auto listenValue = [&](size_t endpoint, std::u16string_view name) -> std::optional<std::vector<uint8_t>> {
    auto value = registry.GetValue(Hive::LocalMachine, properties(endpoint), name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->Type, RegType::Binary);
    return value->Data;
  };
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    const uint64_t start = t.machine.Clock().Now();
    const size_t requests = t.machine.Services().Requests(u"audiosrv").size();
    t.mic.ListenToDeviceCheckBoxClick(on);
    const auto bytes = ListenToDeviceValue(on);
    const std::vector<uint8_t> written(bytes.begin(), bytes.end());
    for (size_t endpoint : {t.usb.Endpoint, second.Endpoint}) {
      EXPECT_EQ(listenValue(endpoint, ListenToDeviceKey::ListenValue), written);
      EXPECT_EQ(listenValue(endpoint, ListenToDeviceKey::ListenValue4), written);
    }
    EXPECT_EQ(listenValue(other.Endpoint, ListenToDeviceKey::ListenValue), std::nullopt);
    EXPECT_EQ(listenValue(other.Endpoint, ListenToDeviceKey::ListenValue4), std::nullopt);

    const auto log = t.machine.Services().Requests(u"audiosrv");
    using K = sim::SimServiceRequestKind;
    const std::vector<sim::SimServiceRequest> restart = {
        {K::Query, 0, true}, {K::Control, ServiceControlCode::Stop, true}, {K::Query, 0, true}, {K::Start, 0, true}};
    EXPECT_EQ(std::vector<sim::SimServiceRequest>(log.begin() + static_cast<std::ptrdiff_t>(requests), log.end()),
              restart);
    EXPECT_EQ(t.machine.Services().Service(u"audiosrv").State, ServiceState::Running);
    EXPECT_EQ(t.machine.Clock().Now() - start, 100u + kListenToDeviceSettleMs) << "one poll, then the wait";
  }
  EXPECT_EQ(t.machine.Services().OpenHandles(), 0u);
}

}  // namespace
}  // namespace tonvex::features::testing
