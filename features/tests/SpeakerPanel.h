#pragma once
// The panel fixture with the Virtual 7.1 page and the slider tracking beside
// the equalizer, the tracking installed as the application's message hook,
// the speaker circle of a small skin (centre 200, 150, radius 100 on a panel
// picture at 90, 40 of 220 × 220), and the layout requests read back from the
// driver extension's log.

#include <array>
#include <cstring>
#include <vector>

#include "device/DriverChannel.h"
#include "features/SliderTracking.h"
#include "features/Virtual71.h"
#include "features/tests/PanelFixture.h"
#include "gui/Image.h"

namespace tonvex::features::testing {

inline constexpr int32_t kCenterX = 200;
inline constexpr int32_t kCenterY = 150;
inline constexpr int32_t kRadius = 100;
inline constexpr int32_t kSpeakerSize = 10;

// One speaker-layout request as the driver took it.
struct LayoutRequest {
  uint32_t Enabled = 0;
  std::array<float, kSpeakerCount> Gains{};
  std::array<float, kSpeakerCount> Angles{};
};

inline std::vector<LayoutRequest> LayoutRequests(const std::vector<sim::DriverRequestLogEntry>& log) {
  std::vector<LayoutRequest> requests;
  for (const sim::DriverRequestLogEntry& entry : log) {
    if (entry.Code != DriverControlCode::SetLayout) continue;
    EXPECT_EQ(entry.Input.size(), 72u);
    EXPECT_EQ(entry.OutputBytes, 0u);
    if (entry.Input.size() != 72) continue;
    uint32_t head = 0;
    std::memcpy(&head, entry.Input.data(), 4);
    EXPECT_EQ(head, 0u) << "the first field is 0";
    LayoutRequest request;
    std::memcpy(&request.Enabled, entry.Input.data() + 4, 4);
    std::memcpy(request.Gains.data(), entry.Input.data() + 8, 32);
    std::memcpy(request.Angles.data(), entry.Input.data() + 40, 32);
    requests.push_back(request);
  }
  return requests;
}

class SpeakerPanel : public Panel {
 public:
  SpeakerPanel() {
    settings.VirtualCenterX = kCenterX;
    settings.VirtualCenterY = kCenterY;
    settings.VirtualRadius = kRadius;
    controls.VirtualPicImage->SetBounds(90, 40, 220, 220);
    controls.VirtualPicImage->Show();
    for (int32_t i = 0; i < kSpeakerCount; ++i) {
      gui::TImage* speaker = virtual71.SpeakerImage(i);
      speaker->SetBounds(kCenterX, kCenterY, kSpeakerSize, kSpeakerSize);
      speaker->Show();
    }
    app.OnMessage = [this](gui::TMessage& message, bool&) { tracking.TrackMouse(message); };
  }
  ~SpeakerPanel() { app.OnMessage = nullptr; }

  // The chip and its driver extension, found as the device search finds them.
  void PlugDevice() {
    PlugChip();
    driver.FindDriverInterface(kChipVid, kChipPid);
    Driver().ClearLog();
  }
  std::vector<LayoutRequest> Requests() { return LayoutRequests(Driver().Log()); }

  gui::TPoint PlaceOf(int32_t speaker) const {
    const gui::TImage* image = virtual71.SpeakerImage(speaker);
    return {image->Left(), image->Top()};
  }
  std::array<gui::TPoint, kSpeakerCount> Places() const {
    std::array<gui::TPoint, kSpeakerCount> places{};
    for (int32_t i = 0; i < kSpeakerCount; ++i) places[i] = PlaceOf(i);
    return places;
  }
  void PlaceAt(int32_t speaker, int32_t left, int32_t top) {
    gui::TImage* image = virtual71.SpeakerImage(speaker);
    image->SetBounds(left, top, image->Width(), image->Height());
  }

  // Mouse messages at client points of the window, each handled as it comes.
  void Mouse(uint32_t msg, int32_t x, int32_t y) {
    backend.PostMouse(form, msg, x, y, msg == gui::Msg::WM_LBUTTONUP ? 0 : gui::MouseKey::MK_LBUTTON);
    app.ProcessMessages();
  }
  void PressAt(int32_t x, int32_t y) { Mouse(gui::Msg::WM_LBUTTONDOWN, x, y); }
  void MoveTo(int32_t x, int32_t y) { Mouse(gui::Msg::WM_MOUSEMOVE, x, y); }
  void ReleaseAt(int32_t x, int32_t y) { Mouse(gui::Msg::WM_LBUTTONUP, x, y); }

  DriverChannel driver{machine.Platform().Control};
  CVirtual71 virtual71{context, driver};
  CSliderTracking tracking{context, equalizer, virtual71, dispatch.Actions};
};

}  // namespace tonvex::features::testing
