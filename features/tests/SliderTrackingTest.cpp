// The slider tracking through the application's message hook: drags of the
// equalizer, 3D and microphone sliders within their travel, clicks on the
// tracks, speaker drags, the end of a drag anywhere, and presses without a
// device or on hidden and disabled controls. Every drag is a sequence of
// mouse messages posted to the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tests/SpeakerPanel.h"
#include "gui/Image.h"
#include "platform/Text.h"

namespace tonvex::features::testing {
namespace {

// The 60 Hz band's value is spread over two registers, the low byte here and the high byte in the
// next one; Band0Writes joins them again.
constexpr uint16_t kBand0Low = 0x120;
constexpr uint16_t kBand0High = 0x121;

// Halves are cut to whole pixels: the equalizer slider at (400, 160), 20 by 10, gives (410, 165),
// the point that drags of it start from.
gui::TPoint CentreOf(const gui::TControl& control) {
  return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// The fixture's window with the sliders and tracks of a small skin.
class TrackingPanel : public SpeakerPanel {
 public:
  TrackingPanel() {
    // EQ: travel 100 to 220; the 60 Hz slider starts in the middle (flat).
    // Each page's controls stand apart, clear of the speaker panel picture.
    controls.EQ60HzBarImage->SetBounds(405, 80, 10, 170);
    // Controls that a test presses have to be shown, because a press passes through a hidden one
    // to whatever lies beneath it.
    controls.EQ60HzBarImage->Show();
    gui::TImage& eq = *controls.EQ60HzSliderImage;
    // The top is kept as the base fixture left it, since that is the flat position the drag cases
    // count from; the column and size are set here.
    eq.SetBounds(400, eq.Top(), 20, 10);
    eq.Show();
    // 3D: the left alpha slider.
    controls.D3LAlphaSliderImage->SetBounds(500, 150, 20, 10);
    controls.D3LAlphaSliderImage->Show();
    // Mic: travel 100 to 200.
    settings.MicSliderTop = 100;
    settings.MicSliderLength = 100;
    // The bar runs from 90 to 220, past both ends of the travel, so a click at 92 still hits it
    // and has to be clamped to 100.
    controls.MicBarImage->SetBounds(605, 90, 10, 130);
    controls.MicBarImage->Show();
    controls.MicSliderImage->SetBounds(600, 150, 20, 10);
    controls.MicSliderImage->Show();
    // The speaker tests count their expected places from this point: a move by (10, 0) ends at
    // (260, 150).
    PlaceAt(Speaker::RS, 250, 150);

    // The 3D and microphone actions are replaced by recorders, so the tests see the order and
    // arguments of the calls while no page controller runs. The lambdas hold this panel's address,
    // so it must stay where it was built.
    PanelActions& a = dispatch.Actions;
    a.Link3DSliders = [this](gui::TControl& slider, int32_t top) {
      calls.push_back("Link3DSliders " + ToUtf8(slider.Name) + " " + std::to_string(top));
    };
    a.Commit3DLeft = [this](int32_t sync) { calls.push_back("Commit3DLeft " + std::to_string(sync)); };
    a.Commit3DRight = [this](int32_t sync) { calls.push_back("Commit3DRight " + std::to_string(sync)); };
    a.Show3DValues = [this] { calls.push_back("Show3DValues"); };
    a.ApplyMicVolume = [this](int32_t percent) { calls.push_back("ApplyMicVolume " + std::to_string(percent)); };
    a.ReadMicVolume = [this] { calls.push_back("ReadMicVolume"); };
  }

  // A left-button drag from the control's centre through the moves (each an
  // offset from the press), released at the last.
  void Drag(const gui::TControl& control, const std::vector<gui::TPoint>& moves) {
    // Taken once before the press, because the control moves during the drag and its centre with
    // it. Offsets do not add up: {0, -10} then {0, -30} ends 30 above the press, not 40.
    const gui::TPoint from = CentreOf(control);
    PressAt(from.X, from.Y);
    gui::TPoint at = from;
    for (const gui::TPoint& move : moves) {
      at = {from.X + move.X, from.Y + move.Y};
      MoveTo(at.X, at.Y);
    }
    ReleaseAt(at.X, at.Y);
  }
  void ClickAt(int32_t x, int32_t y) {
    PressAt(x, y);
    ReleaseAt(x, y);
  }
  // The values written to the 60 Hz band, one per band write.
  std::vector<uint16_t> Band0Writes() const {
    std::vector<uint16_t> values;
    uint8_t low = 0;
    for (const RegisterWrite& write : Writes()) {
      // A low byte is kept until the high byte completes the value: 0x56 then 0x03 gives 0x356. A
      // low byte with no high byte after it adds no entry.
      if (write.Address == kBand0Low) low = write.Value;
      if (write.Address == kBand0High) values.push_back(static_cast<uint16_t>(low | write.Value << 8));
    }
    return values;
  }

  // One entry per recorded action, in call order, so comparing the whole list also catches an
  // extra or a swapped call.
  std::vector<std::string> calls;
};

// The scale has two slopes around flat: 0x400 lies at top 160, 0xFFF at 100 and 0 at 220. Ten
// pixels up from flat therefore add 0x200, while ten down take off 0xAA.
TEST(SliderTracking, AnEqSliderFollowsTheMouseWithinItsTravel) {
  struct Case {
    const char* What;
    std::vector<gui::TPoint> Moves;
    int32_t Top;
    std::vector<uint16_t> Written;  // per move
  };
  const Case cases[] = {
      {"up by 10, then by 30", {{0, -10}, {0, -30}}, 130, {0x600, 0x9FF}},
      {"sideways only: the slider keeps its column", {{40, 0}}, 160, {0x400}},
      {"far above its travel", {{0, -500}}, 100, {0xFFF}},
      {"far below its track, on every move", {{0, 200}, {0, 400}, {0, 900}}, 220, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TrackingPanel panel;
    panel.PlugDevice();
    // Drops what was logged up to here, so the band writes compared below are the drag's own.
    panel.Chip().ClearLog();
    gui::TImage& slider = *panel.controls.EQ60HzSliderImage;
    // The expected tops rest on this start, 100 + 120 / 2 = 160.
    ASSERT_EQ(slider.Top(), kSliderTop + kSliderLength / 2);
    panel.Drag(slider, c.Moves);

    EXPECT_EQ(slider.Top(), c.Top);
    EXPECT_EQ(slider.Left(), 400);
    // Each move writes once, even when the slider is already held at its end or did not move
    // vertically; the press and the release add no write.
    EXPECT_EQ(panel.Band0Writes(), c.Written);
    // The stored position is the distance from the top of the travel, not a window coordinate: top
    // 130 is stored as 30.
    EXPECT_EQ(panel.equalizer.SliderPositions[0][0], c.Top - kSliderTop);
    EXPECT_EQ(panel.equalizer.EqParams.band[0], c.Written.back()) << "the preset holds the value";
    EXPECT_FALSE(panel.tracking.Dragging);
    // Code that needs to know whether a drag is running has to ask Dragging, as DragMode still
    // names the last kind.
    EXPECT_EQ(panel.tracking.DragMode, DragModeKind::EqualizerBand) << "the mode stays after the drag";
  }
}

// The slider is centred on the click and then clamped. With a height of 10, a press at 175 gives
// top 170, while one at 90 gives 85, which is held at 100.
TEST(SliderTracking, AClickOnATrackJumpsTheSliderThereAndStartsNoDrag) {
  struct Case {
    const char* What;
    int32_t PressY;
    int32_t Top;
    uint16_t Value;
  };
  const Case cases[] = {
      {"10 pixels above the travel", 90, kSliderTop, 0xFFF},
      {"just below the slider", 175, 170, 0x356},
      {"a quarter from the bottom", 195, 190, 0x200},
      {"below the travel", 245, 220, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TrackingPanel panel;
    panel.PlugDevice();
    panel.Chip().ClearLog();
    panel.PressAt(410, c.PressY);
    // Checked while the button is still down; after the release it would be false for an ordinary
    // drag too.
    EXPECT_FALSE(panel.tracking.Dragging);
    panel.MoveTo(410, c.PressY + 30);
    panel.ReleaseAt(410, c.PressY + 30);

    gui::TImage& slider = *panel.controls.EQ60HzSliderImage;
    EXPECT_EQ(slider.Top(), c.Top) << "a move after the click leaves it";
    EXPECT_EQ(panel.Band0Writes(), std::vector<uint16_t>{c.Value});
    EXPECT_EQ(panel.equalizer.SliderPositions[0][0], c.Top - kSliderTop);
  }
}

TEST(SliderTracking, A3DSliderStaysBetween105And225AndCommitsBothSides) {
  struct Case {
    const char* What;
    int32_t Dy;
    int32_t Top;
  };
  for (const Case& c : {Case{"down past 225", 300, 225}, Case{"up past 105", -300, 105}, Case{"within", 20, 170}}) {
    SCOPED_TRACE(c.What);
    TrackingPanel panel;
    panel.PlugDevice();
    // The sideways 5 pixels must have no effect. The slider starts at 150, so 20 down gives 170,
    // and 300 either way runs into the limits.
    panel.Drag(*panel.controls.D3LAlphaSliderImage, {{5, c.Dy}});
    EXPECT_EQ(panel.controls.D3LAlphaSliderImage->Top(), c.Top);
    EXPECT_EQ(panel.controls.D3LAlphaSliderImage->Left(), 500);
    // The link call comes first and gets the clamped top, so that a partner slider is in place
    // before both sides are committed; the values are shown last.
    const std::vector<std::string> expected = {"Link3DSliders D3LAlphaSliderImage " + std::to_string(c.Top),
                                               "Commit3DLeft 1", "Commit3DRight 1", "Show3DValues"};
    EXPECT_EQ(panel.calls, expected);
  }
}

// The scale is upside down: the top of the travel is 100 percent and the bottom 0, so top 170 on
// the travel from 100 to 200 gives 30.
TEST(SliderTracking, TheMicrophoneSliderGivesItsVolumeInPercent) {
  struct Case {
    const char* What;
    bool Track;  // a click on the track instead of a drag
    int32_t Y;   // the move's dy, or the click's y
    int32_t Top;
    int32_t Percent;
  };
  const Case cases[] = {
      {"dragged to the top", false, -80, 100, 100},
      {"dragged past the bottom", false, 90, 200, 0},
      {"dragged by 20", false, 20, 170, 30},
      {"a click on the track", true, 135, 130, 70},
      {"a click above the track's travel", true, 92, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TrackingPanel panel;
    panel.PlugDevice();
    if (c.Track) {
      panel.ClickAt(610, c.Y);
    } else {
      panel.Drag(*panel.controls.MicSliderImage, {{0, c.Y}});
    }
    EXPECT_EQ(panel.controls.MicSliderImage->Top(), c.Top);
    // The volume is applied and then read back, once for the single move or click; the release
    // adds no call.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"ApplyMicVolume " + std::to_string(c.Percent), "ReadMicVolume"}));
  }
}

// A skin whose travel has no length (or a negative one) holds the sliders
// at the top of their travel; no volume is made of a travel of 0, and the
// band without travel is flat.
TEST(SliderTracking, ATravelWithoutLengthHoldsTheSliderAtItsTop) {
  struct Case {
    int32_t Length;
    std::vector<std::string> Calls;
  };
  const Case cases[] = {
      {0, {}},
      {-40, {"ApplyMicVolume 100", "ReadMicVolume", "ApplyMicVolume 100", "ReadMicVolume", "ApplyMicVolume 100",
             "ReadMicVolume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Length);
    TrackingPanel panel;
    panel.PlugDevice();
    // Overrides the lengths after construction, so both sliders start from places that were valid
    // on the normal travel.
    panel.settings.MicSliderLength = c.Length;
    panel.settings.EqSliderLength = c.Length;
    panel.Drag(*panel.controls.MicSliderImage, {{0, 30}, {0, -30}});
    // The slider is held at 100 to 110 by now, so this press lands on the track. It is the third
    // event after two moves, hence three pairs of calls for the length of -40.
    panel.ClickAt(610, 180);
    EXPECT_EQ(panel.controls.MicSliderImage->Top(), 100);
    EXPECT_EQ(panel.calls, c.Calls);
    panel.Chip().ClearLog();
    panel.Drag(*panel.controls.EQ60HzSliderImage, {{0, 40}});
    EXPECT_EQ(panel.controls.EQ60HzSliderImage->Top(), kSliderTop);
    // On the normal travel the top means 0xFFF; without a usable length the band gets the flat
    // value instead.
    EXPECT_EQ(panel.Band0Writes(), std::vector<uint16_t>{0x400});
  }
}

TEST(SliderTracking, ASpeakerDragStopsAtItsLastPlaceInTheCircle) {
  TrackingPanel panel;
  panel.PlugDevice();
  const gui::TImage& speaker = *panel.controls.VirtualRSImage;
  // Right surround at (250, 150): 10 right, then far out of the circle, then back in.
  panel.Drag(speaker, {{10, 0}, {200, 0}, {200, 50}, {30, -20}});
  EXPECT_EQ(panel.PlaceOf(Speaker::RS), (gui::TPoint{280, 130}));
  const auto requests = panel.Requests();
  // Stops the test here on a wrong count, as the next lines index both entries: the first belongs
  // to (260, 150), the second to (280, 130).
  ASSERT_EQ(requests.size(), 2u) << "moves outside the circle send nothing";
  EXPECT_FLOAT_EQ(requests[0].Gains[Speaker::RS], SpeakerGain(60.0));
  EXPECT_FLOAT_EQ(requests[1].Angles[Speaker::RS], SpeakerPolarOf(280, 130, kCenterX, kCenterY).Angle);
  EXPECT_EQ(panel.tracking.DragMode, DragModeKind::Speaker);
}

TEST(SliderTracking, AReleaseOutsideTheWindowEndsTheDrag) {
  TrackingPanel panel;
  panel.PlugDevice();
  const gui::TPoint from = CentreOf(*panel.controls.VirtualRSImage);
  panel.PressAt(from.X, from.Y);
  panel.MoveTo(from.X + 10, from.Y);
  // Negative coordinates lie outside the window. The release must still arrive, or the speaker
  // would go on following the mouse with the button up.
  panel.ReleaseAt(-400, -300);
  EXPECT_FALSE(panel.tracking.Dragging);
  EXPECT_EQ(panel.tracking.DragControl, nullptr);
  // This place would be accepted in a running drag, so the speaker staying at (260, 150) shows
  // that the drag has ended.
  panel.MoveTo(from.X + 20, from.Y + 5);
  EXPECT_EQ(panel.PlaceOf(Speaker::RS), (gui::TPoint{260, 150}));
  EXPECT_EQ(panel.Requests().size(), 1u);
}

TEST(SliderTracking, WithoutADeviceAPressWarnsAndStartsNothing) {
  struct Case {
    const char* What;
    gui::TPoint At;
  };
  const Case cases[] = {
      {"an equalizer slider", {410, 165}}, {"an equalizer track", {410, 90}}, {"a 3D slider", {510, 155}},
      {"the microphone slider", {610, 155}}, {"the microphone track", {610, 100}}, {"a speaker", {255, 155}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TrackingPanel panel;
    // Taken before the press, so any control that moved or changed shows up as a difference
    // afterwards.
    const WindowLook before = panel.Look();
    panel.PressAt(c.At.X, c.At.Y);
    panel.MoveTo(c.At.X + 15, c.At.Y + 25);
    panel.ReleaseAt(c.At.X + 15, c.At.Y + 25);
    // One box for the whole gesture: the press warns, and the move and release after it stay
    // silent.
    ASSERT_EQ(panel.backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(panel.backend.MessageBoxes()[0].Text, kWarningText);
    EXPECT_EQ(panel.Look(), before);
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_EQ(panel.tracking.DragMode, DragModeKind::None);
  }
}

TEST(SliderTracking, HiddenControlsAreNotFoundDisabledOnesAre) {
  TrackingPanel panel;
  panel.PlugDevice();
  gui::TImage& speaker = *panel.controls.VirtualRSImage;
  speaker.Hide();
  // A hidden control keeps its bounds, so the drag still aims at the spot where the speaker would
  // be.
  panel.Drag(speaker, {{10, 0}});
  EXPECT_EQ(panel.PlaceOf(Speaker::RS), (gui::TPoint{250, 150}));
  EXPECT_TRUE(panel.Requests().empty());
  EXPECT_EQ(panel.tracking.DragMode, DragModeKind::None) << "the press found the panel picture beneath";

  speaker.Show();
  // Disabling does not take the speaker out of the search for the pressed control, so it drags as
  // usual.
  speaker.SetEnabled(false);
  panel.Drag(speaker, {{10, 0}});
  EXPECT_EQ(panel.PlaceOf(Speaker::RS), (gui::TPoint{260, 150}));
  // The hidden half sent nothing, so this single request comes from the second drag.
  EXPECT_EQ(panel.Requests().size(), 1u);
}

TEST(SliderTracking, OnlyTheLeftButtonDrags) {
  TrackingPanel panel;
  panel.PlugDevice();
  const gui::TPoint from = CentreOf(*panel.controls.VirtualRSImage);
  // Posted directly, since the fixture's PressAt stands for the left button.
  panel.backend.PostMouse(panel.form, gui::Msg::WM_RBUTTONDOWN, from.X, from.Y, gui::MouseKey::MK_RBUTTON);
  // Delivers the queued press before the move, so the move would drag the speaker if the right
  // button had started anything.
  panel.app.ProcessMessages();
  panel.MoveTo(from.X + 10, from.Y);
  EXPECT_FALSE(panel.tracking.Dragging);
  EXPECT_EQ(panel.PlaceOf(Speaker::RS), (gui::TPoint{250, 150}));
}

}  // namespace
}  // namespace tonvex::features::testing
