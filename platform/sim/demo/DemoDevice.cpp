#include "platform/sim/demo/DemoDevice.h"

#include <chrono>
#include <cmath>

namespace tonvex::sim {

SimSampleSource DemoMicrophoneSource(uint32_t samplesPerSecond) {
  return [samplesPerSecond](uint64_t position) -> uint8_t {
    constexpr double kPi = 3.14159265358979;
    const double seconds = static_cast<double>(position) / samplesPerSecond;
    // A 3-second swell between a tenth and the whole of the range, on a 440 Hz tone.
    const double loudness = 0.55 - 0.45 * std::cos(2 * kPi * seconds / 3.0);
    const double sample = 127.0 * loudness * std::sin(2 * kPi * 440.0 * seconds);
    return static_cast<uint8_t>(std::lround(128.0 + sample));
  };
}

DemoDevice::DemoDevice(WindowSystem& windows, uint16_t vendorId, uint16_t productId,
                       std::unique_ptr<std::ostream> log)
    : windows_(windows),
      tree_(lock_),
      audio_(lock_, nullptr, clock_),
      services_(lock_),
      log_(std::move(log)),
      hid_(tree_.Hid(), log_),
      control_(tree_.Control(), log_) {
  // Nothing is registered yet, so adding the device broadcasts to no one.
  usb_ = tree_.AddUsbAudioDevice(vendorId, productId);
  microphone_ = audio_.AddUsbMicrophone(vendorId, productId);
  audio_.SetRecordingSource(DemoMicrophoneSource());
  // Sent, as the system sends them: a device-change message carries a pointer
  // to its broadcast, and Windows refuses to post such a message.
  tree_.OnDeviceChange = [this](const DeviceChangeMessage& message) {
    windows_.SendMessage(message.Window, DeviceChange::Message, message.Event, static_cast<intptr_t>(message.LParam));
  };
  audio_.PostMessage = [this](const SimWindowMessage& message) {
    return windows_.PostMessage(message.Window, message.Message, message.WParam, message.LParam);
  };
}

DemoDevice::~DemoDevice() {
  {
    std::lock_guard guard(clockLock_);
    stopping_ = true;
  }
  clockWake_.notify_all();
  if (clockThread_.joinable()) clockThread_.join();
}

Platform DemoDevice::Attach(const Platform& real) {
  return Platform{real.Environment, real.Files, real.Profile, real.Registry, real.Crypto, tree_.Devices(),
                  hid_, control_, real.Windows, audio_, services_};
}

bool DemoDevice::Plugged() const { return tree_.IsPresent(usb_.Hid); }

void DemoDevice::Unplug() {
  std::lock_guard guard(lock_);
  if (!Plugged()) return;
  audio_.SetMicrophonePresent(microphone_, false);
  tree_.Unplug(usb_.Hid);
  tree_.Unplug(usb_.Audio);
}

// The audio function first: the panel looks for it when the HID interface arrives.
void DemoDevice::Plug() {
  std::lock_guard guard(lock_);
  if (Plugged()) return;
  tree_.Plug(usb_.Audio);
  audio_.SetMicrophonePresent(microphone_, true);
  tree_.Plug(usb_.Hid);
}

void DemoDevice::TogglePlug() {
  std::lock_guard guard(lock_);
  if (Plugged()) {
    Unplug();
  } else {
    Plug();
  }
}

void DemoDevice::AdvanceClock(uint64_t milliseconds) {
  const uint64_t now = clock_.Now();
  if (milliseconds > now) clock_.Advance(milliseconds - now);
}

void DemoDevice::StartClock() {
  if (clockThread_.joinable()) return;
  clockThread_ = std::thread([this] { RunClock(); });
}

void DemoDevice::RunClock() {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock guard(clockLock_);
  while (!clockWake_.wait_for(guard, std::chrono::milliseconds(ClockStepMilliseconds), [this] { return stopping_; })) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    AdvanceClock(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  }
}

ChipModel& DemoDevice::Chip() { return *tree_.Chip(usb_.Hid); }
DriverModel& DemoDevice::Driver() { return *tree_.Driver(usb_.Audio); }

}  // namespace tonvex::sim
