/*
 * Carries the microphone's volume, mute and boost between Windows audio and the page's settings
 * and pictures. The road is chosen from OsGeneration inside each operation, and a read redraws the
 * page after it has succeeded. The endpoint and the meter belong to the main window and are
 * reached by reference, so an endpoint dropped here is gone there too. FillPanelActions offers the
 * operations to the press dispatch and the other pages as callbacks.
 */
#include "features/Microphone.h"

#include <algorithm>
#include <string>

#include "device/audio/AudioService.h"
#include "device/audio/CaptureDevice.h"
#include "device/audio/EndpointVolume.h"
#include "device/audio/ListenToDevice.h"
#include "device/audio/MicBoost.h"
#include "device/audio/MixerControl.h"
#include "features/ToggleSwitch.h"
#include "platform/Text.h"

namespace tonvex::features {

namespace {

constexpr uint32_t kMixerFullScale = 65535;

std::u16string Decimal(int32_t value) { return FromAscii(std::to_string(value)); }

}  // namespace

// Counts from the bottom of the travel: with top 100 and length 200, a slider at 150 gives (300 -
// 150) * 100 / 200 = 75. The result is not limited to 0 to 100; a slider at 350 would give -25.
std::optional<int32_t> MicSliderPercent(const settings::SoundSettings& settings, int32_t sliderTop) {
  if (settings.MicSliderLength <= 0) return std::nullopt;
  const int64_t fromBottom = int64_t{settings.MicSliderTop} + settings.MicSliderLength - sliderTop;
  return static_cast<int32_t>(fromBottom * 100 / settings.MicSliderLength);
}

CMicrophone::CMicrophone(PanelContext& context, CaptureState state) : context_(context), state_(state) {}

bool CMicrophone::EndpointRoad() const { return state_.OsGeneration == kEndpointRoadGeneration; }

// The operation has no return value, so callers capture a flag that starts false and stays false
// when no endpoint is found. Because the endpoint is dropped even if it was held on entry, two
// operations in a row mean two lookups.
template <class Operation>
void CMicrophone::WithEndpoint(Operation operation) {
  std::unique_ptr<AudioDevice>& endpoint = state_.CaptureEndpoint;
  if (!endpoint) {
    endpoint = FindCaptureEndpoint(context_.Platform.Audio, context_.Device.DeviceVid, context_.Device.DevicePid);
  }
  if (endpoint) operation(*endpoint);
  endpoint.reset();
}

// --- The three values on the two roads -------------------------------------------

bool CMicrophone::ReadVolumePercent(int32_t& percent) {
  Audio& audio = context_.Platform.Audio;
  if (EndpointRoad()) {
    bool read = false;
    WithEndpoint([&](AudioDevice& endpoint) {
      uint32_t value = 0;
      read = GetMicVolume(audio, endpoint, value) == MicVolumeResult::Ok;
      // Assigned even when the read failed, so the caller must test the return value before using
      // percent.
      percent = static_cast<int32_t>(std::min<uint32_t>(value, 100));
    });
    return read;
  }
  uint32_t value = 0, minimum = 0, maximum = 0;
  if (MixerControl(audio, MixerKind::GetVolume, value, minimum, maximum, context_.Device.DeviceVid,
                   context_.Device.DevicePid) != MixerControlResult::Done) {
    return false;
  }
  // A control without a range gives no percentage; one whose value lies past
  // its range shows as full.
  if (maximum <= minimum) return false;
  const double share = static_cast<double>(value) / static_cast<double>(maximum - minimum) * 100.0;
  // The conversion truncates: 32767 on a control ranging from 0 to 65535 gives 49.99 and shows as
  // 49.
  percent = static_cast<int32_t>(std::min(share, 100.0));
  return true;
}

// noControl tells a device without a gain control from a failed read. It can become true on the
// endpoint road alone; the mixer road reports both cases as a plain failure.
bool CMicrophone::ReadBoost(int32_t& boost, bool& noControl) {
  Audio& audio = context_.Platform.Audio;
  noControl = false;
  uint32_t value = 0;
  bool read = false;
  if (EndpointRoad()) {
    WithEndpoint([&](AudioDevice& endpoint) {
      const uint32_t result = GetMicBoost(audio, endpoint, value);
      read = result == MicBoostResult::Ok;
      noControl = result == MicBoostResult::NoGainControl;
    });
  } else {
    uint32_t minimum = 0, maximum = 0;
    read = MixerControl(audio, MixerKind::GetBoost, value, minimum, maximum, context_.Device.DeviceVid,
                        context_.Device.DevicePid) == MixerControlResult::Done;
  }
  // Any nonzero level counts as on. After a failure boost is left untouched, which lets
  // ReadMicSwitches pass the setting itself.
  if (read) boost = value != 0 ? 1 : 0;
  return read;
}

bool CMicrophone::ReadMute(int32_t& mute) {
  Audio& audio = context_.Platform.Audio;
  uint32_t value = 0;
  bool read = false;
  if (EndpointRoad()) {
    WithEndpoint([&](AudioDevice& endpoint) { read = GetMicMute(audio, endpoint, value) == MicMuteResult::Ok; });
  } else {
    uint32_t minimum = 0, maximum = 0;
    read = MixerControl(audio, MixerKind::GetMute, value, minimum, maximum, context_.Device.DeviceVid,
                        context_.Device.DevicePid) == MixerControlResult::Done;
  }
  if (read) mute = value != 0 ? 1 : 0;
  return read;
}

// An endpoint that is not found also returns false, so ApplyMicBoost treats it like a refused
// write.
bool CMicrophone::WriteBoost(int32_t boost) {
  Audio& audio = context_.Platform.Audio;
  uint32_t value = static_cast<uint32_t>(boost);
  if (EndpointRoad()) {
    bool written = false;
    WithEndpoint([&](AudioDevice& endpoint) { written = SetMicBoost(audio, endpoint, value) == MicBoostResult::Ok; });
    return written;
  }
  uint32_t minimum = 0, maximum = 0;
  return MixerControl(audio, MixerKind::SetBoost, value, minimum, maximum, context_.Device.DeviceVid,
                      context_.Device.DevicePid) == MixerControlResult::Done;
}

// The outcome is dropped on both roads; unlike a boost, a mute that failed leaves the switch as
// pressed.
void CMicrophone::WriteMute(int32_t mute) {
  Audio& audio = context_.Platform.Audio;
  uint32_t value = static_cast<uint32_t>(mute);
  if (EndpointRoad()) {
    WithEndpoint([&](AudioDevice& endpoint) { SetMicMute(audio, endpoint, value); });
    return;
  }
  uint32_t minimum = 0, maximum = 0;
  MixerControl(audio, MixerKind::SetMute, value, minimum, maximum, context_.Device.DeviceVid,
               context_.Device.DevicePid);
}

// --- The page's operations -----------------------------------------------------------

void CMicrophone::ClearMicState() {
  context_.Settings.MicBoost = 0;
  context_.Settings.MicMute = 0;
  // A skin or form without the meter picture leaves this pointer null; the settings are cleared
  // all the same.
  if (gui::TImage* meter = context_.Controls.MicProgressImage) meter->SetWidth(0);
}

void CMicrophone::ReadMicState() {
  ReadMicVolume();
  ReadMicSwitches();
}

// The setting, label and slider change together or not at all, since the early return comes before
// the first of them.
void CMicrophone::ReadMicVolume() {
  int32_t percent = 0;
  if (!ReadVolumePercent(percent)) return;
  settings::SoundSettings& settings = context_.Settings;
  settings.MicVolume = percent;
  if (gui::TLabel* label = context_.Controls.MicValueLabel) label->SetCaption(Decimal(percent));
  if (gui::TImage* slider = context_.Controls.MicSliderImage) {
    // The geometry comes from the skin's file: worked out wide, and wrapped to
    // 32 bits as the control's coordinates are.
    const int64_t length = settings.MicSliderLength;
    // The inverse of MicSliderPercent: with top 100 and length 200, 75 percent gives 200 + 100 -
    // 150 = 150. Setting the top here does not write the volume back.
    slider->SetTop(static_cast<int32_t>(length + settings.MicSliderTop - percent * length / 100));
  }
}

// Both reads store straight into the settings. A failed boost read ends the method before the
// mute, except when the device was found to have no boost.
void CMicrophone::ReadMicSwitches() {
  settings::SoundSettings& settings = context_.Settings;
  bool noControl = false;
  if (ReadBoost(settings.MicBoost, noControl)) {
    RedrawSwitch(context_, ui::ControlTag::MicBoost, settings.MicBoost);
  } else if (!noControl) {
    return;
  }
  // A device without a boost keeps its switch as it was, and its mute is read.
  if (ReadMute(settings.MicMute)) RedrawSwitch(context_, ui::ControlTag::MicMute, settings.MicMute);
}

void CMicrophone::ApplyMicVolume(int32_t percent) {
  Audio& audio = context_.Platform.Audio;
  // The slider tracking passes its percentage without limiting it to this range. The clamp must
  // come before the casts below, where a negative number would turn into a huge unsigned one.
  percent = std::clamp(percent, 0, 100);
  if (EndpointRoad()) {
    std::u16string line = u" ";
    line += Decimal(percent);
    line += u'\n';
    context_.Platform.Environment.OutputDebugString(line);
    WithEndpoint([&](AudioDevice& endpoint) { SetMicVolume(audio, endpoint, static_cast<uint32_t>(percent)); });
    return;
  }
  // Scales to the mixer's 16-bit range, truncating: 50 becomes 32767 and 100 becomes 65535. The
  // largest product, 6553500, fits in 32 bits.
  uint32_t value = static_cast<uint32_t>(percent) * kMixerFullScale / 100;
  uint32_t minimum = 0, maximum = 0;
  MixerControl(audio, MixerKind::SetVolume, value, minimum, maximum, context_.Device.DeviceVid,
               context_.Device.DevicePid);
}

void CMicrophone::ApplyMicMute(int32_t mute) { WriteMute(mute); }

void CMicrophone::ApplyMicBoost(int32_t boost) {
  if (WriteBoost(boost)) return;
  // The press has already flipped the setting, so toggling it once more restores both it and its
  // picture.
  int32_t& setting = context_.Settings.MicBoost;
  ToggleSwitch(context_, ui::ControlTag::MicBoost, setting);
}

// The lookup decides whether the microphone is read on the endpoint road; on the mixer road its
// result does not matter. The volume read uses the endpoint found here and drops it, and the
// switch reads then look it up again.
void CMicrophone::RefreshMicState() {
  state_.CaptureEndpoint =
      FindCaptureEndpoint(context_.Platform.Audio, context_.Device.DeviceVid, context_.Device.DevicePid);
  if (state_.CaptureEndpoint || !EndpointRoad()) {
    OpenLevelMeter();
    ReadMicState();
    CloseLevelMeter();
  }
  // Still needed on the mixer road, where the reads do not go through WithEndpoint and would leave
  // the endpoint held.
  state_.CaptureEndpoint.reset();
}

void CMicrophone::DetachMicOnRemoval() {
  state_.CaptureEndpoint.reset();
  ReleaseLevelMeter(state_.LevelMeter);
}

// --- The level meter -------------------------------------------------------------

bool CMicrophone::LevelMeterOpen() const { return state_.LevelMeter.WaveInHandle != nullptr; }

void CMicrophone::OpenLevelMeter() {
  // The window must have its handle before the next line passes it on, as the meter's notices are
  // sent to that window.
  context_.Form.HandleNeeded();
  tonvex::OpenLevelMeter(context_.Platform.Audio, state_.LevelMeter, context_.Form.Handle());
}

void CMicrophone::CloseLevelMeter() { tonvex::CloseLevelMeter(state_.LevelMeter); }

// The width is empty when there is nothing new to draw, and ShowMeterWidth then leaves the picture
// alone.
void CMicrophone::OnWaveInData(uintptr_t wParam, intptr_t lParam) {
  ShowMeterWidth(tonvex::OnWaveInData(state_.LevelMeter, context_.Settings.MicMeterLength, wParam, lParam));
}

void CMicrophone::ShowMeterWidth(std::optional<int32_t> width) {
  gui::TImage* meter = context_.Controls.MicProgressImage;
  if (width && meter != nullptr) meter->SetWidth(*width);
}

// --- Listen to this device -----------------------------------------------------------

void CMicrophone::ListenToDeviceCheckBoxClick(bool checked) {
  Platform& platform = context_.Platform;
  SetListenToDevice(platform.Registry, checked ? 1 : 0, context_.Device.DeviceVid, context_.Device.DevicePid);
  // The restart has to follow the registry write, so that the service comes up with the new
  // setting in place. The wait after it blocks the calling thread.
  RestartAudioService(platform.Services, platform.Environment);
  platform.Environment.Sleep(kListenToDeviceSettleMs);
}

// The callbacks hold this object's address, so it must outlive every use of the actions and must
// not be moved.
void CMicrophone::FillPanelActions(PanelActions& actions) {
  actions.ApplyMicBoost = [this](int32_t boost) { ApplyMicBoost(boost); };
  actions.ApplyMicMute = [this](int32_t mute) { ApplyMicMute(mute); };
  actions.LevelMeterOpen = [this] { return LevelMeterOpen(); };
  actions.OpenLevelMeter = [this] { OpenLevelMeter(); };
  actions.CloseLevelMeter = [this] { CloseLevelMeter(); };
  actions.ApplyMicVolume = [this](int32_t percent) { ApplyMicVolume(percent); };
  actions.ReadMicVolume = [this] { ReadMicVolume(); };
  actions.RefreshMicState = [this] { RefreshMicState(); };
  actions.DetachMicOnRemoval = [this] { DetachMicOnRemoval(); };
}

}  // namespace tonvex::features
