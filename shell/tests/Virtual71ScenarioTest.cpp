// The Virtual 7.1 page and the drag hook in the running panel: the layout
// requests of the start-up and the shut-down, the timer's animation on the
// virtual clock, a speaker dragged by mouse messages, a new skin's rescale
// through the page's seam, and the equalizer and microphone sliders dragged
// onto the chip and the capture endpoint.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "device/DriverChannel.h"
#include "features/SpeakerLayout.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using features::kSpeakerCount;
namespace Speaker = features::Speaker;

// One decoded SetLayout request: the switch word, then a gain and an angle per speaker. The copies
// in Layouts fill 32 bytes of each array, so they rely on kSpeakerCount being eight 4-byte floats.
struct Layout {
  uint32_t Enabled = 0;
  std::array<float, kSpeakerCount> Gains{};
  std::array<float, kSpeakerCount> Angles{};
};

// Decodes the layout requests found in the driver log from entry `from` onwards. `from` counts log
// entries of every kind, not layouts, so callers pass a DriverRequests().size() taken before the
// action under test.
std::vector<Layout> Layouts(const std::vector<sim::DriverRequestLogEntry>& log, size_t from = 0) {
  std::vector<Layout> layouts;
  for (size_t i = from; i < log.size(); ++i) {
    const sim::DriverRequestLogEntry& entry = log[i];
    // The size check keeps the fixed offsets below inside the buffer: the angles start at byte 40
    // and end at 72. A layout request of another size is skipped, so it would show up as a wrong
    // count in a test.
    if (entry.Code != DriverControlCode::SetLayout || entry.Input.size() != 72) continue;
    Layout layout;
    std::memcpy(&layout.Enabled, entry.Input.data() + 4, 4);
    std::memcpy(layout.Gains.data(), entry.Input.data() + 8, 32);
    std::memcpy(layout.Angles.data(), entry.Input.data() + 40, 32);
    layouts.push_back(layout);
  }
  return layouts;
}

// The order plays no part here, since ShowVirtualPage gives each name the same starting rectangle.
constexpr std::array<std::u16string_view, kSpeakerCount> kSpeakerNames = {
    u"VirtualLImage",  u"VirtualRImage",  u"VirtualCImage",  u"VirtualSUBImage",
    u"VirtualLSImage", u"VirtualRSImage", u"VirtualLBImage", u"VirtualRBImage",
};

// The Virtual 7.1 page of a skin, as its loader will lay it out: the circle
// (200, 150, 100) on its panel picture, 10-pixel speakers, the motion and
// reset buttons beside it; then RESET, so the speakers stand at their defaults.
void ShowVirtualPage(PanelProcess& panel) {
  // The circle has to be set before the RESET click at the end, because the default places are
  // worked out from it: with centre (200, 150) and radius 100 the centre speaker comes to (200,
  // 70), 80 pixels above the centre.
  settings::SoundSettings& settings = panel.Form().Settings;
  settings.VirtualCenterX = 200;
  settings.VirtualCenterY = 150;
  settings.VirtualRadius = 100;
  panel.Place(u"VirtualPicImage", {90, 40, 310, 260});
  for (std::u16string_view name : kSpeakerNames) panel.Place(name, {0, 0, 10, 10});
  panel.Place(u"VirtualClockwiseImage", {700, 200, 740, 220});
  panel.Place(u"VirtualNarrowImage", {700, 240, 740, 260});
  panel.Place(u"VirtualEnableImage", {700, 280, 740, 300});
  panel.Place(u"VirtualResetImage", {700, 320, 740, 340});
  panel.Click(u"VirtualResetImage");
}

// Gives the control's top left corner. The tests compare this corner, not the middle of the
// picture, with points measured from the circle's centre.
gui::TPoint PlaceOf(PanelProcess& panel, std::u16string_view name) {
  const gui::TControl& control = panel.Control(name);
  return {control.Left(), control.Top()};
}

TEST(Virtual71Scenario, TheStartSendsTheSkinsLayoutThenTheDefaultOneWithTheSwitchOff) {
  PanelScenario scenario;
  scenario.Start();
  const auto layouts = Layouts(scenario.DriverRequests());
  ASSERT_EQ(layouts.size(), 2u) << "the skin's places, then the reset";
  for (const Layout& layout : layouts) EXPECT_EQ(layout.Enabled, 0u);
}

TEST(Virtual71Scenario, TheTimerMovesTheLayoutWhileAMotionIsOn) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  ShowVirtualPage(panel);
  EXPECT_EQ(PlaceOf(panel, u"VirtualCImage"), (gui::TPoint{200, 70}));

  // Log length before the step; `seen` is taken anew before later steps so that each check counts
  // only its own requests.
  size_t seen = scenario.DriverRequests().size();
  scenario.Advance(1000);
  EXPECT_EQ(scenario.DriverRequests().size(), seen) << "no motion, nothing sent";

  panel.Click(u"VirtualClockwiseImage");
  EXPECT_EQ(panel.Form().Settings.RotateClockwise, 1);
  EXPECT_EQ(scenario.DriverRequests().size(), seen) << "the press itself sends nothing";
  scenario.Advance(200);
  const auto turning = Layouts(scenario.DriverRequests(), seen);
  EXPECT_EQ(turning.size(), 10u) << "one layout every 20 ms";
  // Ten degrees on: the centre speaker has gone left of its top place.
  EXPECT_LT(PlaceOf(panel, u"VirtualCImage").X, 200);
  // The ten ticks turn the layout one degree each, so the angle grows from a quarter turn (90
  // degrees) to 100. The cosine is then negative, which is why X falls below 200.
  EXPECT_NEAR(panel.Form().Virtual71.SpeakerPolar[Speaker::C].Angle, 1.5707963 + 10 * features::kOneDegree, 1e-5);

  // Narrow takes over from CW and holds once the subwoofer is within 10 pixels.
  panel.Click(u"VirtualNarrowImage");
  EXPECT_EQ(panel.Form().Settings.RotateClockwise, 0);
  // 2000 ms is 100 ticks, enough for the subwoofer to reach the limit and hold there at distance
  // 9.
  scenario.Advance(2000);
  // A copy, not a reference, so the comparison after five more ticks would notice any further
  // movement.
  const features::SpeakerPolarTable held = panel.Form().Virtual71.SpeakerPolar;
  EXPECT_DOUBLE_EQ(held[Speaker::SUB].Distance, 9.0);
  seen = scenario.DriverRequests().size();
  scenario.Advance(100);
  EXPECT_EQ(Layouts(scenario.DriverRequests(), seen).size(), 5u) << "still sent at the limit";
  EXPECT_EQ(panel.Form().Virtual71.SpeakerPolar, held);

  // A second click on the same button ends the motion, and with it the sending.
  panel.Click(u"VirtualNarrowImage");
  seen = scenario.DriverRequests().size();
  scenario.Advance(200);
  EXPECT_EQ(scenario.DriverRequests().size(), seen);
}

TEST(Virtual71Scenario, ADraggedSpeakerFollowsTheMouseInsideItsCircle) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  ShowVirtualPage(panel);
  ASSERT_EQ(PlaceOf(panel, u"VirtualRSImage"), (gui::TPoint{280, 150}));
  const size_t seen = scenario.DriverRequests().size();

  // Each offset counts from the point of the press, not from the previous move: the last one gives
  // 280 - 40 = 240 and 150 - 20 = 130. The third would put the speaker 180 pixels from the centre,
  // outside the radius of 100, so it is refused, yet the drag goes on with the fourth.
  panel.Drag(u"VirtualRSImage", {{-10, 0}, {-30, 10}, {100, 0}, {-40, -20}});

  EXPECT_EQ(PlaceOf(panel, u"VirtualRSImage"), (gui::TPoint{240, 130}));
  const auto layouts = Layouts(scenario.DriverRequests(), seen);
  ASSERT_EQ(layouts.size(), 3u) << "the move out of the circle sends nothing";
  // The first move leaves the speaker at (270, 150), 70 pixels from the centre. Index 2 below is
  // the fourth move, as the refused one left no entry.
  EXPECT_FLOAT_EQ(layouts[0].Gains[Speaker::RS], features::SpeakerGain(70.0));
  EXPECT_FLOAT_EQ(layouts[2].Angles[Speaker::RS], features::SpeakerPolarOf(240, 130, 200, 150).Angle);
  EXPECT_FALSE(panel.Form().SliderTracking.Dragging);
}

TEST(Virtual71Scenario, TheShutDownSendsTheDefaultLayoutWithTheSwitchOff) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  ShowVirtualPage(panel);
  panel.Click(u"VirtualEnableImage");
  EXPECT_EQ(panel.Form().Settings.Virtual71Enabled, 1);
  // Takes the speaker from 80 to 50 pixels from the centre, so the gain checked after the exit can
  // only match if the shut-down really restored the default place.
  panel.Drag(u"VirtualRSImage", {{-30, 0}});
  const auto before = Layouts(scenario.DriverRequests());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back().Enabled, 1u);
  const size_t seen = scenario.DriverRequests().size();

  panel.TrayMenu(u"CloseMenu");
  // The log is read only after the process has ended, so that the count of one covers the whole
  // shut-down.
  EXPECT_EQ(panel.WaitForExit(), 0);
  const auto last = Layouts(scenario.DriverRequests(), seen);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].Enabled, 0u);
  EXPECT_FLOAT_EQ(last[0].Gains[Speaker::RS], features::SpeakerGain(80.0)) << "back at its default place";
}

TEST(Virtual71Scenario, ANewSkinRescalesTheLayoutAroundItsCircle) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  ShowVirtualPage(panel);
  const size_t seen = scenario.DriverRequests().size();
  // The skin switch: the new circle (300, 200, 50), the distances halved.
  settings::SoundSettings& settings = panel.Form().Settings;
  settings.VirtualCenterX = 300;
  settings.VirtualCenterY = 200;
  settings.VirtualRadius = 50;
  panel.Form().Dispatch.Actions.RescaleSpeakerLayout(50.0 / 100.0);
  EXPECT_EQ(PlaceOf(panel, u"VirtualLSImage"), (gui::TPoint{260, 199}));
  EXPECT_EQ(PlaceOf(panel, u"VirtualRSImage"), (gui::TPoint{340, 200}));
  EXPECT_EQ(PlaceOf(panel, u"VirtualCImage"), (gui::TPoint{299, 160}));
  EXPECT_EQ(scenario.DriverRequests().size(), seen) << "the rescale sends nothing itself";
}

TEST(SliderTrackingScenario, AnEqSliderDragReachesTheChip) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  panel.Form().Settings.EqSliderTop = 100;
  panel.Form().Settings.EqSliderLength = 120;
  panel.Place(u"EQ60HzSliderImage", {500, 160, 520, 170});
  // Both offsets count from the press, so the slider ends at 160 - 30 = 130, not at 120.
  panel.Drag(u"EQ60HzSliderImage", {{0, -10}, {0, -30}});
  EXPECT_EQ(panel.Control(u"EQ60HzSliderImage").Top(), 130);
  EXPECT_EQ(scenario.Chip().Register(0x120), 0xFF);
  EXPECT_EQ(scenario.Chip().Register(0x121), 0x09);
}

TEST(SliderTrackingScenario, TheMicrophoneSliderSetsTheEndpointsVolume) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  settings::SoundSettings& settings = panel.Form().Settings;
  settings.MicSliderTop = 100;
  settings.MicSliderLength = 100;
  panel.Place(u"MicBarImage", {605, 90, 615, 220});
  panel.Place(u"MicSliderImage", {600, 150, 620, 160});
  panel.Drag(u"MicSliderImage", {{0, 20}});
  // The travel runs from 100 down to 200, with full volume at the top: a slider at 150 + 20 = 170
  // leaves (200 - 170) / 100 = 0.3.
  EXPECT_FLOAT_EQ(scenario.Machine().Audio().Endpoint(scenario.Microphone().Endpoint).Level, 0.3f);
  EXPECT_EQ(settings.MicVolume, 30);
  EXPECT_EQ(panel.Control(u"MicSliderImage").Top(), 170) << "read back onto the slider";

  // The slider now covers 170 to 180, so this point hits the bar behind it instead.
  panel.PressAt(610, 105);  // the track near its top: the slider jumps to the top of its travel
  panel.Release(u"MicBarImage");
  EXPECT_EQ(settings.MicVolume, 100);
  EXPECT_EQ(panel.Control(u"MicSliderImage").Top(), 100);
}

}  // namespace
}  // namespace tonvex::scenario
