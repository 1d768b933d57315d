#pragma once
// The demo device: one simulated USB audio chip with its driver extension and
// its microphone, attached in-process to a program that otherwise runs on the
// real machine. It gives the Devices, Hid, ControlRequests and Audio ports, and
// the Services port with the audio service its microphone belongs to (so a
// restart the microphone's settings call for does not stop the machine's own
// sound); the window system, files, registry and the rest stay the program's own.
//
// The models run as in the tests; this adapter only connects them to the real
// window system and to real time: the device-change broadcasts of a plug or
// unplug are sent to the windows they are meant for (at once, on the thread
// that plugs, as the system sends them), the microphone's MM_WIM_DATA notices
// are posted to them, and a clock thread advances the microphone with the
// wall clock so that its recording streams fill and come back.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "platform/Platform.h"
#include "platform/sim/audio/SimAudio.h"
#include "platform/sim/desktop/SimClock.h"
#include "platform/sim/demo/DemoLog.h"
#include "platform/sim/devices/SimDeviceTree.h"
#include "platform/sim/services/SimServices.h"

namespace tonvex::sim {

// What the microphone hears: a tone whose loudness swells and fades over a
// few seconds, so a level meter never stands still (8-bit PCM, centred on 128).
SimSampleSource DemoMicrophoneSource(uint32_t samplesPerSecond = 8000);

class DemoDevice {
 public:
  // Interval of the clock thread.
  static constexpr uint32_t ClockStepMilliseconds = 20;

  // The device carries these IDs (its hardware ID is USB\VID_vvvv&PID_pppp&REV_0100&MI_00);
  // messages go out through `windows`; the report and request log goes to `log` (none: off).
  DemoDevice(WindowSystem& windows, uint16_t vendorId, uint16_t productId, std::unique_ptr<std::ostream> log);
  ~DemoDevice();
  DemoDevice(const DemoDevice&) = delete;
  DemoDevice& operator=(const DemoDevice&) = delete;

  // `real` with its Devices, Hid, Control, Audio and Services ports taken by the demo device.
  Platform Attach(const Platform& real);

  // Hot-plug: both functions of the chip and the microphone go and come back,
  // with their broadcasts.
  bool Plugged() const;
  void Unplug();
  void Plug();
  void TogglePlug();

  // Runs the microphone's clock on to this time, in milliseconds since the
  // device was made, with the buffers that filled until then coming back. The
  // clock thread calls it; tests may instead call it themselves.
  void AdvanceClock(uint64_t milliseconds);
  // Starts the clock thread (once); it ends with the device.
  void StartClock();

  ChipModel& Chip();
  DriverModel& Driver();
  SimAudio& Audio() { return audio_; }
  SimServices& Services() { return services_; }

 private:
  void RunClock();

  WindowSystem& windows_;
  std::recursive_mutex lock_;
  SimClock clock_;
  SimDeviceTree tree_;
  SimAudio audio_;
  SimServices services_;
  SimUsbAudio usb_;
  SimMicrophone microphone_;
  DemoLog log_;
  LoggingHid hid_;
  LoggingControlRequests control_;

  std::mutex clockLock_;
  std::condition_variable clockWake_;
  bool stopping_ = false;
  std::thread clockThread_;
};

}  // namespace tonvex::sim
