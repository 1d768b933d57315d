// The device while the panel runs: a HID interface that arrives may be the
// panel's device coming (back), the removal of its HID interface takes it out
// of use. Only the presence state, the LED and the driver extension's first
// requests follow an arrival; the other settings stay where the device keeps
// them, unless the user asked for them again (ArrivalResend.h).

#include "features/Led.h"
#include "shell/ArrivalResend.h"
#include "shell/AudioMainForm.h"
#include "shell/DevicePresence.h"

namespace tonvex::shell {

namespace {

// How long an arrived device is given before its microphone and its driver
// extension are spoken to.
constexpr uint32_t kArrivalSettleMs = 100;

}  // namespace

void TAudioMainForm::OnDeviceArrival(const DeviceBroadcast& broadcast) {
  // While the presence handle is open, every arrival is another device's.
  if (Device.HidHandle) return;
  if (broadcast.InterfaceClass != DeviceClassGuid::HidInterface) return;
  // A fresh catalogue and search for every HID arrival: no match leaves the state as it was.
  const std::u16string id = FindCatalogueDevice(platform_, ProgramFolder);
  if (id.empty()) return;
  const DeviceState state = TakeDevice(platform_, id, Device, Driver);
  ApplyDeviceState(state, Settings, *Design.Controls.DeviceActiveLabel, Language, Screen());
  if (state == DeviceState::Active) features::SetLed(Context, Settings.LedOn);
  if (Settings.DeviceActive == 1) StartArrivalWait();
}

// The wait is a one-shot timer of the window rather than a sleep: the window
// keeps handling its messages meanwhile, and the rest of the arrival runs as
// soon as the 100 ms are over, on the GUI thread as before.
void TAudioMainForm::StartArrivalWait() {
  if (arrivalWait_ == nullptr) {
    arrivalWait_ = &Create<gui::TTimer>(u"ArrivalWait");
    arrivalWait_->SetEnabled(false);
    arrivalWait_->SetInterval(kArrivalSettleMs);
    arrivalWait_->OnTimer = [this](gui::TComponent&) { SettleArrival(); };
  }
  arrivalWait_->SetEnabled(false);
  arrivalWait_->SetEnabled(true);
}

void TAudioMainForm::SettleArrival() {
  arrivalWait_->SetEnabled(false);
  // A removal within the wait has taken the device out of use again.
  if (Settings.DeviceActive != 1) return;
  if (Dispatch.Actions.RefreshMicState) Dispatch.Actions.RefreshMicState();
  // The driver extension's answers are not used.
  uint32_t status = 0;
  Driver.QueryDriverStatus(status);
  Driver.SetSpeakerLayout(0, SpeakerPayload{});
  uint32_t value = 0;
  Driver.QueryDriverValue(0, value);
  // Last, so that the layout sent is the panel's and not the neutral one above.
  if (ResendOnArrivalWanted(platform_, UserDataFolder)) ResendSettings(Context, Equalizer, Dispatch.Actions);
}

void TAudioMainForm::OnDeviceRemoval(const DeviceBroadcast& broadcast) {
  if (broadcast.InterfaceClass != DeviceClassGuid::HidInterface) return;
  const VidPid ids = ParseVidPid(broadcast.Name);
  // The IDs stay after a removal, so a second broadcast of it matches and changes nothing more.
  if (ids.Vid != Device.DeviceVid || ids.Pid != Device.DevicePid) return;
  ApplyDeviceState(DeviceState::Absent, Settings, *Design.Controls.DeviceActiveLabel, Language, Screen());
  if (arrivalWait_ != nullptr) arrivalWait_->SetEnabled(false);
  if (!Device.HidHandle) return;
  Device.HidHandle.reset();
  // The capture endpoint is dropped and the level meter's stream let go: the meter stops queueing buffers.
  if (Dispatch.Actions.DetachMicOnRemoval) Dispatch.Actions.DetachMicOnRemoval();
}

}  // namespace tonvex::shell
