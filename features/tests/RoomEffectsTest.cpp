// The Effect page on the simulated driver extension: the effect buttons, the
// room picture and the effect request, read back from the driver's request log.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/DriverChannel.h"
#include "features/RoomEffects.h"
#include "features/tests/PanelFixture.h"
#include "gui/Image.h"
#include "gui/Label.h"

namespace tonvex::features::testing {
namespace {

using C = ui::MainFormControls;

// The pages' panel with the device and its driver extension present, and
// the Effect page's controller serving the dispatch.
struct EffectsPanel {
  Panel panel;
  DriverChannel channel{panel.machine.Platform().Control};
  CRoomEffects effects{panel.context, channel};
  sim::DriverModel* driver = nullptr;

  EffectsPanel() {
    sim::SimDeviceTree& tree = panel.machine.DeviceTree();
    driver = tree.Driver(tree.AddUsbAudioDevice(kChipVid, kChipPid).Audio);
    panel.settings.DeviceActive = 1;
    panel.settings.DeviceSync = 1;
    channel.FindDriverInterface(kChipVid, kChipPid);
    effects.FillPanelActions(panel.dispatch.Actions);
  }
  // The effect numbers the requests carried, in order.
  std::vector<uint32_t> Sent() const {
    std::vector<uint32_t> sent;
    for (const sim::DriverRequestLogEntry& entry : driver->Log()) {
      EXPECT_EQ(entry.Code, DriverControlCode::SetEffect);
      EXPECT_EQ(entry.Input.size(), 8u);
      if (entry.Input.size() != 8) continue;
      EXPECT_EQ(std::vector<uint8_t>(entry.Input.begin(), entry.Input.begin() + 4), std::vector<uint8_t>(4, 0));
      sent.push_back(entry.Input[4] | entry.Input[5] << 8 | entry.Input[6] << 16 | uint32_t{entry.Input[7]} << 24);
    }
    return sent;
  }
};

struct EffectControls {
  gui::TImage* C::*Button;
  gui::TLabel* C::*Label;
  std::u16string_view Name;  // the button's pictures are Name + "Up" / "Down"
  std::u16string_view Room;
};
const EffectControls kEffects[] = {
    {&C::EffectButtonNonImage, &C::EffectNonLabel, u"EffectButtonNonImage", u"EffectPicNonImage"},
    {&C::EffectButtonTheaterImage, &C::EffectTheaterLabel, u"EffectButtonTheaterImage", u"EffectPicTheaterImage"},
    {&C::EffectButtonBathroomImage, &C::EffectBathroomLabel, u"EffectButtonBathroomImage",
     u"EffectPicBathroomImage"},
    {&C::EffectButtonLivingroomImage, &C::EffectLivingroomLabel, u"EffectButtonLivingroomImage",
     u"EffectPicLivingroomImage"},
    {&C::EffectButtonStoneGalleryImage, &C::EffectStoneGalleryLabel, u"EffectButtonStoneGalleryImage",
     u"EffectPicStoneGalleryImage"},
};

// The five buttons drawn with effect `selected` (1 to 5, or none) chosen; the
// labels take the colours of the first effect label's record.
void ExpectButtons(const EffectsPanel& p, int32_t selected) {
  for (int32_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const EffectControls& e = kEffects[i - 1];
    EXPECT_EQ(p.panel.Shows(*(p.panel.controls.*e.Button)), std::u16string(e.Name) + (i == selected ? u"Down" : u"Up"));
    EXPECT_EQ((p.panel.controls.*e.Label)->Font().Color,
              i == selected ? DownColorOf(u"LabelEffectNothing") : UpColorOf(u"LabelEffectNothing"));
  }
}

TEST(RoomEffectsTest, EachButtonSelectsItsEffectShowsItsRoomAndSendsItsNumberLessOne) {
  for (int32_t n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EffectsPanel p;
    p.panel.Press(*(p.panel.controls.*kEffects[n - 1].Button));
    EXPECT_EQ(p.panel.settings.CurrentEffect, n);
    ExpectButtons(p, n);
    EXPECT_EQ(p.panel.Shows(*p.panel.controls.EffectPicImage), kEffects[n - 1].Room);
    EXPECT_EQ(p.Sent(), (std::vector<uint32_t>{static_cast<uint32_t>(n - 1)}));
    EXPECT_EQ(p.driver->LastEffect, static_cast<uint32_t>(n - 1));
  }
}

TEST(RoomEffectsTest, PressingTheSelectedEffectAgainSendsItAgain) {
  EffectsPanel p;
  p.panel.Press(*p.panel.controls.EffectBathroomLabel);
  p.panel.Press(*p.panel.controls.EffectButtonBathroomImage);
  EXPECT_EQ(p.Sent(), (std::vector<uint32_t>{2, 2}));
  ExpectButtons(p, 3);
}

TEST(RoomEffectsTest, WithoutADeviceAPressWarnsAndSendsNothing) {
  EffectsPanel p;
  p.effects.ShowEffect(1);
  p.panel.settings.DeviceActive = 0;
  p.panel.Press(*p.panel.controls.EffectButtonTheaterImage);
  EXPECT_EQ(p.panel.backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(p.panel.settings.CurrentEffect, 1);
  ExpectButtons(p, 1);
  EXPECT_TRUE(p.driver->Log().empty());
}

// A failed request is not reported: the selection and its pictures stay.
TEST(RoomEffectsTest, AFailedRequestKeepsTheNewSelection) {
  EffectsPanel p;
  p.driver->FailRequest(1);
  p.panel.Press(*p.panel.controls.EffectButtonLivingroomImage);
  ASSERT_EQ(p.driver->Log().size(), 1u);
  EXPECT_FALSE(p.driver->Log()[0].Succeeded);
  EXPECT_EQ(p.panel.settings.CurrentEffect, 4);
  ExpectButtons(p, 4);
  EXPECT_EQ(p.panel.Shows(*p.panel.controls.EffectPicImage), u"EffectPicLivingroomImage");
}

// What a profile may hold: a number outside 1 to 5 selects no button, keeps
// the room picture, and goes to the driver less one in 32-bit arithmetic.
TEST(RoomEffectsTest, AnEffectOutsideOneToFiveShowsNoSelectionAndIsSentLessOne) {
  struct Case {
    int32_t Effect;
    uint32_t Sent;
  };
  const Case cases[] = {{0, 0xFFFFFFFF}, {6, 5}, {-3, 0xFFFFFFFC}, {INT32_MIN, 0x7FFFFFFF}, {INT32_MAX, 0x7FFFFFFE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Effect);
    EffectsPanel p;
    p.effects.SelectEffect(2);
    p.driver->ClearLog();
    p.effects.ShowEffect(c.Effect);
    p.effects.SendEffect(c.Effect);
    ExpectButtons(p, 0);
    EXPECT_EQ(p.panel.Shows(*p.panel.controls.EffectPicImage), u"EffectPicTheaterImage");
    EXPECT_EQ(p.Sent(), (std::vector<uint32_t>{c.Sent}));
    EXPECT_EQ(p.driver->LastEffect, 1u) << "the driver takes only its five effects";
  }
}

}  // namespace
}  // namespace tonvex::features::testing
