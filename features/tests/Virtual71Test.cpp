// The Virtual 7.1 page: the polar form of a speaker's place and its gain, the
// default layout, the latched motions over many timer ticks (where they stop
// and what each tick sends), the drag rule, the switch, a new skin's rescale,
// and skins whose geometry is out of all reason. The expected numbers were
// worked out apart from this code, with the driver's rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "features/tests/SpeakerPanel.h"
#include "platform/Text.h"

namespace tonvex::features::testing {
namespace {

using Places = std::array<gui::TPoint, kSpeakerCount>;
using Floats = std::array<float, kSpeakerCount>;

// EXPECT_FLOAT_EQ allows a difference of a few units in the last place, and a mismatch doesn't end
// the test, so one run shows each speaker that is off, by its index in payload order.
void ExpectFloats(const Floats& actual, const Floats& expected, const char* what) {
  for (int32_t i = 0; i < kSpeakerCount; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " of speaker " << i;
}

void ExpectAllFinite(const LayoutRequest& request) {
  for (int32_t i = 0; i < kSpeakerCount; ++i) {
    EXPECT_TRUE(std::isfinite(request.Gains[i])) << "gain " << i;
    EXPECT_TRUE(std::isfinite(request.Angles[i])) << "angle " << i;
  }
}

// The default layout of the circle (200, 150, 100), in payload order L, R, C, SUB, LS, RS, LB, RB.
const Places kDefaultPlaces = {{{143, 93}, {256, 93}, {200, 70}, {200, 100}, {120, 150}, {280, 150}, {143, 206},
                                {256, 206}}};
// These follow 10^((90 - distance) / 50), with the distance taken from the whole-pixel place and
// not from the ideal radius. C is exactly 80 away and gets 10^0.2 = 1.5849. L at (143, 93) is 57
// left and 57 up, so 80.61 away, and gets 1.5410. R is only 56 right and gets 1.5918, which is why
// the four corners don't share one gain.
const Floats kDefaultGains = {1.5409783f, 1.5917546f, 1.5848932f, 6.3095737f,
                              1.5848932f, 1.5848932f, 1.5917546f, 1.6446778f};
// Angles start at 0 on the right and grow through the top, with pi taken as 3.14159 and a full
// turn as 6.28318. LB is 57 left and 56 down: 3.14159 + atan(56 / 57) = 3.9181. RB is 56 right and
// 56 down: 6.28318 - atan(1) = 5.4978.
const Floats kDefaultAngles = {2.3561919f, 0.7942475f, 1.5707964f, 1.5707964f,
                               3.1415901f, 0.0f,       3.9181388f, 5.4977818f};

// Checks the two conversions on which the later expectations rest. The gain is 1 at 90 pixels and
// changes tenfold for every 50: 40 pixels give 10^(50 / 50) = 10, 115 give 10^(-25 / 50) = 0.3162,
// and the centre gives 10^1.8 = 63.0957.
TEST(SpeakerPolar, AnglesDistancesAndGainsOfPlaces) {
  struct Case {
    const char* What;
    int32_t X, Y;
    float Angle;
    double Distance;
    float Gain;
  };
  const Case cases[] = {
      {"at the centre", 200, 150, 0.0f, 0.0, 63.095734f},
      {"90 right on the same row", 290, 150, 0.0f, 90.0, 1.0f},
      {"90 left", 110, 150, 3.14159f, 90.0, 1.0f},
      {"90 below", 200, 240, static_cast<float>(6.28318 - std::atan2(90.0, 0.0)), 90.0, 1.0f},
      {"90 above", 200, 60, static_cast<float>(std::atan2(90.0, 0.0)), 90.0, 1.0f},
      {"40 right", 240, 150, 0.0f, 40.0, 10.0f},
      {"115 right", 315, 150, 0.0f, 115.0, 0.31622776f},
      {"below left", 110, 240, 3.9269881f, std::sqrt(16200.0), 0.17964520f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const SpeakerPolarEntry entry = SpeakerPolarOf(c.X, c.Y, kCenterX, kCenterY);
    // The comparison is exact on purpose: a more precise pi would turn the 3.14159 of "90 left"
    // into 3.1415927 and fail here, and it would also change the angles sent to the driver.
    EXPECT_EQ(entry.Angle, c.Angle);
    EXPECT_DOUBLE_EQ(entry.Distance, c.Distance);
    EXPECT_FLOAT_EQ(SpeakerGain(entry.Distance), c.Gain);
  }
}

TEST(Virtual71, ResetPlacesTheDefaultLayoutAndSendsItWithTheSwitch) {
  for (int32_t enabled : {0, 1}) {
    SCOPED_TRACE(enabled);
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.settings.Virtual71Enabled = enabled;
    // Latched before the reset so that the last check can tell whether a reset clears a running
    // motion.
    panel.settings.RotateClockwise = 1;
    panel.virtual71.ResetSpeakerLayout();

    EXPECT_EQ(panel.Places(), kDefaultPlaces);
    const auto requests = panel.Requests();
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list. The same holds for the other size checks in these tests.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Enabled, static_cast<uint32_t>(enabled));
    ExpectFloats(requests[0].Gains, kDefaultGains, "gain");
    ExpectFloats(requests[0].Angles, kDefaultAngles, "angle");
    // The polar table is the one the motions go on from.
    EXPECT_DOUBLE_EQ(panel.virtual71.SpeakerPolar[Speaker::SUB].Distance, 50.0);
    // The stored distances scale with the circle: 80 is 0.8 of the radius of 100, and the
    // subwoofer's 50 is half of it.
    EXPECT_DOUBLE_EQ(panel.virtual71.SpeakerPolar[Speaker::LS].Distance, 80.0);
    EXPECT_EQ(panel.settings.Virtual71Enabled, enabled);
    EXPECT_EQ(panel.settings.RotateClockwise, 1) << "the motions stay";
  }
}

// A tick places the speakers from the stored angles, sends that layout, and leaves the stepped
// angles for the next tick. That is why both directions look alike after one tick, and why only
// the second tick shows the turn: RS then stands at 200 + 80 cos 1° = 279.99, cut to 279, and 150
// - 80 sin 1° = 148.6, cut to 148.
TEST(Virtual71, RotationPlacesAtTheAngleBeforeItsStep) {
  struct Case {
    const char* What;
    ui::ControlTag Motion;
    int32_t Ticks;
    Places Expected;
    Floats Gains;
    Floats Angles;
  };
  // Up to a pixel away from the default layout although no angle has stepped yet, because places
  // are recomputed from the polar table and cut to whole pixels. L's top comes to 92.9998, since
  // its angle was built with the short pi, and becomes 92.
  const Places kFirstTick = {{{143, 92}, {255, 92}, {199, 70}, {199, 100}, {120, 149}, {280, 150}, {142, 205},
                              {255, 206}}};
  const Floats kFirstGains = {1.4913958f, 1.5899211f, 1.5844371f, 6.3066688f,
                              1.5844371f, 1.5848932f, 1.5899211f, 1.6988665f};
  // The driver gets the angles of the cut places, not the stored ones. C now stands at (199, 70),
  // one left and 80 up, so 3.14159 - atan(80) = 1.5833 is sent, while the table started from about
  // 1.5708.
  const Floats kFirstAngles = {2.3474965f, 0.8119406f, 1.5832931f, 1.590791f,
                               3.1290905f, 0.0f,       3.9004457f, 5.4887729f};
  const Case cases[] = {
      {"CW, one tick", ui::ControlTag::RotateClockwise, 1, kFirstTick, kFirstGains, kFirstAngles},
      {"CCW, one tick: the same places", ui::ControlTag::RotateCounterclockwise, 1, kFirstTick, kFirstGains,
       kFirstAngles},
      {"CW, two ticks",
       ui::ControlTag::RotateClockwise,
       2,
       {{{142, 94}, {254, 92}, {198, 70}, {199, 100}, {120, 151}, {279, 148}, {143, 206}, {256, 205}}},
       {1.5400983f, 1.640858f, 1.5830699f, 6.3066688f, 1.5844371f, 1.6576535f, 1.5917546f, 1.6988665f},
       {2.373734f, 0.82109725f, 1.5957885f, 1.590791f, 3.1540895f, 0.025311049f, 3.9181388f, 5.5067906f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.virtual71.ResetSpeakerLayout();
    const SpeakerPolarTable before = panel.virtual71.SpeakerPolar;
    panel.virtual71.ToggleLayoutMotion(c.Motion);
    // Drops the request that the reset sent, so that the count below is of ticks alone.
    panel.Driver().ClearLog();
    for (int32_t tick = 0; tick < c.Ticks; ++tick) panel.virtual71.AnimateSpeakers();

    EXPECT_EQ(panel.Places(), c.Expected);
    const auto requests = panel.Requests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(c.Ticks)) << "one layout per tick";
    ExpectFloats(requests.back().Gains, c.Gains, "gain");
    ExpectFloats(requests.back().Angles, c.Angles, "angle");
    // The stored angles stepped by one degree a tick, in the direction of the motion.
    const double sign = c.Motion == ui::ControlTag::RotateClockwise ? 1 : -1;
    // C starts near a quarter turn, so a step or two in either direction stays far from 0 and from
    // a full turn, and a plain difference is enough. The check reads the table because the pixels
    // are too coarse to show a single degree exactly.
    EXPECT_NEAR(panel.virtual71.SpeakerPolar[Speaker::C].Angle - before[Speaker::C].Angle,
                sign * c.Ticks * kOneDegree, 1e-6);
  }
}

// Each moving tick changes all the distances by one pixel, and a limit met by one speaker stops
// the whole layout, which keeps its shape. Narrowing takes the subwoofer from 50 to 9 in 41 ticks,
// while LS stops at 80 - 41 = 39, at left 200 - 39 = 161. Enlarging takes LS to 80 + 31 = 111, at
// left 89.
TEST(Virtual71, NarrowAndEnlargeStopAtTheirLimitsYetSendEveryTick) {
  struct Case {
    const char* What;
    ui::ControlTag Motion;
    int32_t Steps;  // ticks that move before the limit holds the layout
    Places Expected;
    Floats Gains;
    Floats Angles;
  };
  const Case cases[] = {
      {"narrow: the subwoofer comes below 10 pixels",
       ui::ControlTag::NarrowLayout,
       41,
       {{{171, 121}, {227, 122}, {199, 111}, {199, 141}, {161, 149}, {239, 150}, {172, 177}, {227, 177}}},
       {9.5445652f, 10.520926f, 10.465106f, 41.580746f, 10.465106f, 10.471285f, 10.520926f, 10.872382f},
       {2.3561919f, 0.80357796f, 1.5964291f, 1.6814508f, 3.1159546f, 0.0f, 3.9088082f, 5.4977818f}},
      {"enlarge: the corners reach 111 pixels",
       ui::ControlTag::EnlargeLayout,
       31,
       {{{121, 71}, {277, 70}, {199, 39}, {199, 69}, {89, 149}, {311, 150}, {120, 227}, {277, 227}}},
       {0.36774144f, 0.37955907f, 0.38011053f, 1.5131310f, 0.38011053f, 0.38018942f, 0.37955907f, 0.41890073f},
       {2.3561919f, 0.8045041f, 1.5798024f, 1.5831387f, 3.1325812f, 0.0f, 3.9078822f, 5.4977818f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.virtual71.ResetSpeakerLayout();
    panel.virtual71.ToggleLayoutMotion(c.Motion);
    panel.Driver().ClearLog();
    for (int32_t tick = 0; tick < c.Steps; ++tick) panel.virtual71.AnimateSpeakers();
    EXPECT_EQ(panel.Places(), c.Expected);
    // Taken at the limit and compared exactly after 20 more ticks, so even a drift too small to
    // move a picture by a pixel would show.
    const SpeakerPolarTable atLimit = panel.virtual71.SpeakerPolar;
    for (int32_t tick = 0; tick < 20; ++tick) panel.virtual71.AnimateSpeakers();
    EXPECT_EQ(panel.Places(), c.Expected) << "held at the limit";
    EXPECT_EQ(panel.virtual71.SpeakerPolar, atLimit);

    const auto requests = panel.Requests();
    // The held ticks count too: the layout is sent again although nothing moved. The last request
    // therefore comes from a held tick and must still carry the limit's gains and angles.
    ASSERT_EQ(requests.size(), static_cast<size_t>(c.Steps + 20));
    ExpectFloats(requests.back().Gains, c.Gains, "gain");
    ExpectFloats(requests.back().Angles, c.Angles, "angle");
  }
}

// A press latches its motion and clears the other three, and a press on the latched motion clears
// it without bringing back an earlier one. CW, Narrow, Narrow goes from {1, 0, 0, 0} to {0, 0, 1,
// 0} to all zeros. A tag that is no motion changes nothing.
TEST(Virtual71, MotionsExcludeOneAnotherAndSendNothing) {
  using T = ui::ControlTag;
  struct Case {
    const char* What;
    std::vector<T> Presses;
    std::array<int32_t, 4> Flags;  // CW, CCW, Narrow, Enlarge
  };
  const Case cases[] = {
      {"CW", {T::RotateClockwise}, {1, 0, 0, 0}},
      {"CW then Narrow", {T::RotateClockwise, T::NarrowLayout}, {0, 0, 1, 0}},
      {"Narrow twice: all off", {T::RotateClockwise, T::NarrowLayout, T::NarrowLayout}, {0, 0, 0, 0}},
      {"CCW then CW", {T::RotateCounterclockwise, T::RotateClockwise}, {1, 0, 0, 0}},
      {"Enlarge then Narrow", {T::EnlargeLayout, T::NarrowLayout}, {0, 0, 1, 0}},
      {"Narrow then CCW", {T::NarrowLayout, T::RotateCounterclockwise}, {0, 1, 0, 0}},
      {"Narrow then Enlarge", {T::NarrowLayout, T::EnlargeLayout}, {0, 0, 0, 1}},
      {"not a motion", {T::Led}, {0, 0, 0, 0}},
  };
  // The order must be that of Flags, since the loop below pairs the two by index.
  const std::pair<T, gui::TImage* ui::MainFormControls::*> pictures[] = {
      {T::RotateClockwise, &ui::MainFormControls::VirtualClockwiseImage},
      {T::RotateCounterclockwise, &ui::MainFormControls::VirtualCounterclockwiseImage},
      {T::NarrowLayout, &ui::MainFormControls::VirtualNarrowImage},
      {T::EnlargeLayout, &ui::MainFormControls::VirtualEnlargeImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    for (T press : c.Presses) panel.virtual71.ToggleLayoutMotion(press);
    const settings::SoundSettings& s = panel.settings;
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ((std::array<int32_t, 4>{s.RotateClockwise, s.RotateCounterclockwise, s.NarrowLayout, s.EnlargeLayout}),
              c.Flags);
    // Each picture shows its flag (pictures of switches never pressed keep none).
    for (size_t i = 0; i < 4; ++i) {
      const std::u16string shows = panel.Shows(*(panel.controls.*pictures[i].second));
      EXPECT_EQ(shows.ends_with(u"DownImage"), c.Flags[i] == 1) << ToUtf8(shows);
    }
    EXPECT_TRUE(panel.Requests().empty());
  }
}

// Without an active device the press still latches, but a tick neither moves nor sends. Once the
// device is active again, the next tick carries on with no second press.
TEST(Virtual71, WithoutAnActiveDeviceTheMotionWaits) {
  SpeakerPanel panel;
  panel.PlugDevice();
  panel.virtual71.ResetSpeakerLayout();
  panel.Driver().ClearLog();
  panel.settings.DeviceActive = 0;
  panel.virtual71.ToggleLayoutMotion(ui::ControlTag::RotateClockwise);
  for (int32_t tick = 0; tick < 10; ++tick) panel.virtual71.AnimateSpeakers();
  EXPECT_EQ(panel.settings.RotateClockwise, 1);
  EXPECT_EQ(panel.Places(), kDefaultPlaces);
  EXPECT_TRUE(panel.Requests().empty());
  panel.settings.DeviceActive = 1;
  panel.virtual71.AnimateSpeakers();
  EXPECT_EQ(panel.Requests().size(), 1u);
}

TEST(Virtual71, TheSwitchSendsFromAScratchTable) {
  SpeakerPanel panel;
  panel.PlugDevice();
  panel.virtual71.ResetSpeakerLayout();
  // A speaker moved behind the polar table's back: the switch sends its
  // place, the table keeps what it held.
  panel.PlaceAt(Speaker::RS, 290, 150);
  const SpeakerPolarTable before = panel.virtual71.SpeakerPolar;
  panel.Driver().ClearLog();
  panel.virtual71.ToggleVirtual71();
  panel.virtual71.ToggleVirtual71();
  EXPECT_EQ(panel.virtual71.SpeakerPolar, before);
  const auto requests = panel.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Enabled, 1u);
  EXPECT_EQ(requests[1].Enabled, 0u);
  // RS now stands 90 pixels from the centre, which gives a gain of 1. The table still holds 80, so
  // a payload built from the table would have sent 1.5849.
  EXPECT_FLOAT_EQ(requests[0].Gains[Speaker::RS], 1.0f);
  EXPECT_EQ(panel.settings.Virtual71Enabled, 0);
  EXPECT_EQ(panel.Shows(*panel.controls.VirtualEnableImage), u"VirtualEnableImageUp");
}

// The circle decides first whether a move counts at all, and its edge is included: (300, 150) is
// exactly 100 away and is taken, while (271, 221) has 71² + 71² = 10082, over 100² = 10000, and is
// dropped unsent. After that each axis is judged alone. One past its margin keeps its old
// coordinate and is not clamped, so (200, 241) ends at (200, 160).
TEST(Virtual71, AMoveStaysInTheCircleAndInsideThePanelPicture) {
  struct Case {
    const char* What;
    gui::TPoint Proposed;
    gui::TPoint Expected;
    bool Sent;
  };
  // The speaker (10 × 10) starts at (180, 160). The circle is (200, 150, 100);
  // the picture's margins take lefts 101 to 290 and tops 50 to 240.
  const Case cases[] = {
      {"inside", {230, 170}, {230, 170}, true},
      {"on the circle, past the picture's right margin", {300, 150}, {180, 150}, true},
      {"outside the circle", {271, 221}, {180, 160}, false},
      {"on the picture's left margin", {100, 150}, {180, 150}, true},
      {"first left inside it", {101, 150}, {101, 150}, true},
      {"top of the circle, on the top margin", {200, 50}, {200, 50}, true},
      {"past the bottom margin", {200, 241}, {200, 160}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    // Moves only the picture. The layout is not reset in this test, so the table entry is still a
    // default one, and a dropped move is recognised by finding it unchanged.
    panel.PlaceAt(Speaker::RS, 180, 160);
    panel.virtual71.MoveSpeaker(*panel.controls.VirtualRSImage, c.Proposed.X, c.Proposed.Y);
    EXPECT_EQ(panel.PlaceOf(Speaker::RS), c.Expected);
    EXPECT_EQ(panel.Requests().size(), c.Sent ? 1u : 0u);
    const SpeakerPolarEntry expected = c.Sent ? SpeakerPolarOf(c.Expected.X, c.Expected.Y, kCenterX, kCenterY)
                                              : SpeakerPolarEntry{};
    EXPECT_EQ(panel.virtual71.SpeakerPolar[Speaker::RS], expected);
  }
}

// With OldVersion set, computing the payload also moves the LB picture from (664, 355) one pixel
// right and down, and the table takes the corrected place. No device is plugged in, as computing
// alone needs none.
TEST(Virtual71, TheOlderLayoutPutsItsOddSpeakerRight) {
  for (int32_t oldVersion : {0, 1}) {
    SpeakerPanel panel;
    panel.settings.OldVersion = oldVersion;
    panel.PlaceAt(Speaker::LB, 664, 355);
    SpeakerPayload payload{};
    panel.virtual71.ComputeSpeakerPayload(panel.virtual71.SpeakerPolar, payload);
    const gui::TPoint expected = oldVersion != 0 ? gui::TPoint{665, 356} : gui::TPoint{664, 355};
    EXPECT_EQ(panel.PlaceOf(Speaker::LB), expected) << oldVersion;
    EXPECT_EQ(panel.virtual71.SpeakerPolar[Speaker::LB], SpeakerPolarOf(expected.X, expected.Y, kCenterX, kCenterY));
  }
}

// Angles stay, distances are multiplied, and the places are worked out around the centre found in
// the settings, so the new centre must be stored before the call. LS at 80 goes to 120 and left
// 200 - 120 = 80 in the first case, and to 40 and left 300 - 40 = 260 in the second.
TEST(Virtual71, ANewSkinScalesTheDistancesAroundItsCentre) {
  struct Case {
    const char* What;
    int32_t CenterX, CenterY;
    double Factor;
    Places Expected;
  };
  const Case cases[] = {
      {"half again as large",
       kCenterX,
       kCenterY,
       1.5,
       {{{114, 64}, {283, 64}, {199, 30}, {199, 75}, {80, 149}, {320, 150}, {114, 233}, {283, 234}}}},
      {"half as large, centre moved",
       300,
       200,
       0.5,
       {{{271, 171}, {327, 171}, {299, 160}, {299, 175}, {260, 199}, {340, 200}, {271, 227}, {327, 228}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.virtual71.ResetSpeakerLayout();
    panel.Driver().ClearLog();
    panel.settings.VirtualCenterX = c.CenterX;
    panel.settings.VirtualCenterY = c.CenterY;
    panel.virtual71.RescaleSpeakerLayout(c.Factor);
    EXPECT_EQ(panel.Places(), c.Expected);
    // The table keeps the scaled distance itself, not one measured back from the cut pixels, so
    // rounding doesn't creep into it here.
    EXPECT_DOUBLE_EQ(panel.virtual71.SpeakerPolar[Speaker::LS].Distance, 80.0 * c.Factor);
  }
}

// Skins may give any geometry: no division, overflow or value that is not a
// number reaches the pictures or the driver.
TEST(Virtual71, GeometryOutOfAllReasonStaysSafe) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* What;
    int32_t CenterX, CenterY, Radius;
  };
  const Case cases[] = {
      {"no radius", 200, 150, 0},       {"negative radius", 200, 150, -100}, {"centre at the far corner", kMax, kMax, kMax},
      {"centre at the near corner", kMin, kMin, kMax}, {"huge radius", 0, 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.settings.VirtualCenterX = c.CenterX;
    panel.settings.VirtualCenterY = c.CenterY;
    panel.settings.VirtualRadius = c.Radius;
    // With the centre at the far corner, kMin - kMax doesn't fit in 32 bits. The layout is sent
    // once before the reset, while this place still stands.
    panel.PlaceAt(Speaker::L, kMin, kMax);
    panel.virtual71.SendCurrentLayout();
    panel.virtual71.ResetSpeakerLayout();
    for (ui::ControlTag motion : {ui::ControlTag::RotateClockwise, ui::ControlTag::EnlargeLayout,
                                  ui::ControlTag::NarrowLayout}) {
      panel.virtual71.ToggleLayoutMotion(motion);
      for (int32_t tick = 0; tick < 3; ++tick) panel.virtual71.AnimateSpeakers();
    }
    panel.virtual71.MoveSpeaker(*panel.controls.VirtualCImage, kMax, kMin);
    // Finite and positive, unlike the factors of the next test, yet far too large for the product
    // to fit a pixel coordinate.
    panel.virtual71.RescaleSpeakerLayout(1e300);
    panel.virtual71.SendCurrentLayout();
    const auto requests = panel.Requests();
    // Without this, an empty log would let the loop below pass with nothing checked.
    ASSERT_FALSE(requests.empty());
    for (const LayoutRequest& request : requests) ExpectAllFinite(request);
  }
  SpeakerPanel zero;
  zero.PlugDevice();
  zero.settings.VirtualRadius = 0;
  zero.virtual71.ResetSpeakerLayout();
  for (int32_t i = 0; i < kSpeakerCount; ++i) EXPECT_EQ(zero.PlaceOf(i), (gui::TPoint{kCenterX, kCenterY}));
  const auto requests = zero.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The payload treats the centre as a case of its own: SpeakerGain alone would give 63.0957 for
  // distance 0.
  EXPECT_EQ(requests[0].Gains, Floats{}) << "speakers at the centre send 0";
  EXPECT_EQ(requests[0].Angles, Floats{});
}

// A factor that is not finite or is negative must be refused before anything is written. The exact
// table comparison would also catch a NaN that got in, since NaN equals nothing, not even itself.
TEST(Virtual71, AFactorThatIsNoNumberLeavesTheLayout) {
  for (double factor : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0}) {
    SpeakerPanel panel;
    panel.PlugDevice();
    panel.virtual71.ResetSpeakerLayout();
    const SpeakerPolarTable before = panel.virtual71.SpeakerPolar;
    panel.virtual71.RescaleSpeakerLayout(factor);
    EXPECT_EQ(panel.Places(), kDefaultPlaces) << factor;
    EXPECT_EQ(panel.virtual71.SpeakerPolar, before) << factor;
  }
}

}  // namespace
}  // namespace tonvex::features::testing
