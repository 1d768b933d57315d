#pragma once
// The audio side of the simulated machine, which a test scripts: DirectSound
// capture devices with descriptions and interface paths; capture endpoints with
// friendly names, volume steps, level and mute; the adapter devices their
// connector leads to, with a list of subunits that may hold the automatic gain
// control; legacy mixers with lines and controls; and the default recording
// device, whose wave-in streams hand back scripted bytes through MM_WIM_DATA
// at the virtual times their buffers fill (events of the machine's clock, so
// every way the clock moves on delivers them in order). It counts COM initialisation per thread and the COM
// objects alive, so tests prove that every operation gives back what it took.
// Each endpoint also has its key under MMDevices in the registry's 64-bit view.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Registry.h"
#include "platform/sim/desktop/SimClock.h"

namespace tonvex::sim {

// The byte a recording device captures at each position of a stream (counted
// from the stream's first start).
using SimSampleSource = std::function<uint8_t(uint64_t position)>;
SimSampleSource SilenceSource();
// Samples alternating low, high, low, ...
SimSampleSource SquareWaveSource(uint8_t low, uint8_t high);
// The bytes given, then silence.
SimSampleSource ScriptedSource(std::vector<uint8_t> bytes);

struct SimCaptureDeviceSpec {
  Guid Id;
  std::u16string Description;
  std::u16string Module = u"usbaudio.sys";
  // nullopt: the device's interface path cannot be found.
  std::optional<std::u16string> InterfacePath;
  bool Present = true;
};

struct SimSubunitSpec {
  bool Obtainable = true;          // GetSubunit gives it
  bool HasPart = true;             // it answers the query for its part
  bool HasAutoGainControl = false; // its part activates the gain control
  bool Enabled = false;            // the gain control's state
  bool FailGainControlCalls = false;
};

struct SimAdapterSpec {
  std::u16string Id;  // as a connector names it
  std::vector<SimSubunitSpec> Subunits;
  bool Present = true;
  bool FailTopology = false;
  bool FailSubunitCount = false;
};

struct SimEndpointSpec {
  std::u16string Id;  // "{0.0.1.00000000}.{...}"; the MMDevices key is the part after the last dot
  // nullopt: the property is not set (an empty value).
  std::optional<std::u16string> FriendlyName;
  bool Active = true;
  uint32_t StepCount = 101;
  uint32_t Step = 50;
  float Level = 0.5f;
  bool Mute = false;
  uint32_t Connectors = 1;
  // What connector 0 leads to; empty: it is not connected.
  std::u16string ConnectedDeviceId;
  // The identity value under the endpoint's Properties key; nullopt: not written.
  std::optional<RegValue> RegistryIdentity;
  // Faults.
  bool FailPropertyStore = false;
  bool FailFriendlyName = false;
  bool FailVolume = false;
  bool FailStepInfo = false;
  bool FailVolumeCalls = false;  // every call on the volume interface fails
  bool FailTopology = false;
};

struct SimMixerControlSpec {
  uint32_t ControlType = MixerControlType::Volume;
  std::u16string Name;
  uint32_t Value = 0;  // of the first channel (and first item)
  uint32_t Minimum = 0;
  uint32_t Maximum = 65535;
  uint32_t MultipleItems = 0;
  bool FailRead = false;
  bool FailWrite = false;
};

struct SimMixerLineSpec {
  uint32_t ComponentType = MixerComponentType::SourceMicrophone;
  std::u16string Name;
  std::u16string TargetProductName;  // of a destination: the device it records from
  std::vector<SimMixerControlSpec> Controls;
  std::vector<SimMixerLineSpec> Sources;  // of a destination
  bool FailInfo = false;      // the line's information cannot be read
  bool FailControls = false;  // the list of its controls cannot be read
};

struct SimMixerSpec {
  std::u16string Name;
  std::vector<SimMixerLineSpec> Destinations;
  bool Present = true;
  bool FailOpen = false;
};

struct SimRecordingDevice {
  SimSampleSource Source = SilenceSource();
  bool FailStart = false;
};

// A message the audio side sends to a window.
struct SimWindowMessage {
  WindowHandle Window = 0;
  uint32_t Message = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

struct SimComCalls {
  uint32_t Initialize = 0;
  uint32_t Uninitialize = 0;
  int32_t Depth = 0;  // successful initialisations not yet undone
};

// How the microphone of a USB audio device looks on each road.
struct SimMicrophoneOptions {
  std::u16string Description = u"Tonvex USB Audio";
  std::vector<SimSubunitSpec> Subunits{{}, {}, {.HasAutoGainControl = true}};
  uint32_t StepCount = 101;
  uint32_t Step = 50;
  // The boost on the mixer road: a multiplexer (found) or an on/off control (not).
  uint32_t MixerBoostType = MixerControlType::Mux;
};

// Where AddUsbMicrophone put the device's parts, for tests to change them.
struct SimMicrophone {
  size_t CaptureDevice = 0;
  size_t Endpoint = 0;
  size_t Adapter = 0;
  size_t Mixer = 0;
};

class SimAudio : public Audio {
 public:
  // The machine's lock, its registry for the MMDevices keys (none: not
  // written), and its clock, on which the streams record.
  SimAudio(std::recursive_mutex& lock, Registry* registry, SimClock& clock);
  ~SimAudio() override;
  SimAudio(const SimAudio&) = delete;
  SimAudio& operator=(const SimAudio&) = delete;

  // The MMDevices key of the capture endpoints (below HKLM, 64-bit view).
  static constexpr std::u16string_view CaptureEndpointsKey =
      u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture";
  static constexpr std::u16string_view IdentityValueName = u"{233164c8-1b2c-4c7d-bc68-b671687a2567},1";

  // Set-up. Each part is listed after the ones added before it.
  size_t AddCaptureDevice(SimCaptureDeviceSpec spec);
  size_t AddEndpoint(SimEndpointSpec spec);
  size_t AddAdapter(SimAdapterSpec spec);
  size_t AddMixer(SimMixerSpec spec);
  // The capture side of a USB audio device on every road: its DirectSound
  // device, its endpoint "Microphone (<description>)" with its MMDevices key and
  // adapter, and a mixer whose wave-in destination records from it. The first
  // one also becomes the default recording device.
  SimMicrophone AddUsbMicrophone(uint16_t vendorId, uint16_t productId, const SimMicrophoneOptions& options = {});
  // Plugs or unplugs every part of it.
  void SetMicrophonePresent(const SimMicrophone& microphone, bool present);
  // The default recording device the wave mapper opens; nullopt: there is none.
  void SetDefaultRecordingDevice(std::optional<SimRecordingDevice> device);
  void SetRecordingSource(SimSampleSource source);

  // The parts as they are now, to change or read back (valid until the next Add).
  SimCaptureDeviceSpec& CaptureDevice(size_t index) { return captureDevices_.at(index); }
  SimEndpointSpec& Endpoint(size_t index) { return endpoints_.at(index); }
  SimAdapterSpec& Adapter(size_t index) { return adapters_.at(index); }
  SimMixerSpec& Mixer(size_t index) { return mixers_.at(index); }
  // A control of a mixer by its ID as the port hands it out.
  SimMixerControlSpec* MixerControlById(size_t mixer, uint32_t controlId);

  // Faults of the COM calls of the whole machine.
  void FailComInitialize(bool fail) { failComInitialize_ = fail; }
  void FailDeviceEnumerator(bool fail) { failEnumerator_ = fail; }
  void FailEndpointList(bool fail) { failEndpointList_ = fail; }
  void FailCaptureEnumeration(bool fail) { failCaptureEnumeration_ = fail; }

  // COM bookkeeping.
  SimComCalls ComCalls(std::thread::id thread = std::this_thread::get_id()) const;
  // Of every thread that has called, for a program whose threads a test does not know.
  std::vector<SimComCalls> ComCallsOfEveryThread() const;
  uint32_t LiveInterfaces() const;
  // "IMMDevice x2, IPropertyStore" for failure messages.
  std::string LiveInterfaceNames() const;

  // Messages to windows: handed to PostMessage when it is set; what it does not
  // take (no such window on the desktop) is queued for TakeMessages.
  std::function<bool(const SimWindowMessage&)> PostMessage;
  std::vector<SimWindowMessage> TakeMessages();
  size_t OpenStreams() const;
  // The sizes the mixer line structures hold their names in (with the NUL).
  static constexpr size_t ShortNameChars = 16;
  static constexpr size_t NameChars = 64;
  static constexpr size_t ProductNameChars = 32;

  // The port.
  std::unique_ptr<ComApartment> InitializeCom() override;
  int32_t EnumerateCaptureDevices(std::vector<CaptureDeviceInfo>& out) override;
  ComResult<AudioDeviceEnumerator> CreateDeviceEnumerator() override;
  uint32_t MixerDeviceCount() override;
  std::unique_ptr<MixerDevice> OpenMixer(uint32_t index, uint32_t& result) override;
  std::unique_ptr<WaveInStream> OpenWaveIn(const WaveFormat& format, WindowHandle window, uint32_t& result) override;

 private:
  friend class SimComObject;
  friend class SimApartment;
  friend class SimDeviceEnumerator;
  friend class SimEndpointCollection;
  friend class SimAudioDevice;
  friend class SimPropertyStore;
  friend class SimEndpointVolume;
  friend class SimDeviceTopology;
  friend class SimConnector;
  friend class SimSubunit;
  friend class SimPart;
  friend class SimAutoGainControl;
  friend class SimMixerDevice;
  friend class SimWaveInStream;
  struct Stream;

  void CountInterface(const char* name, int delta);
  void Uninitialize(std::thread::id thread);
  void WriteEndpointKey(const SimEndpointSpec& spec);
  void Send(const SimWindowMessage& message);
  void Record(Stream& stream, uint64_t bytes);
  void ReturnBuffer(Stream& stream);
  // Records what the stream captured since it last looked at the clock.
  void CatchUp(Stream& stream);
  void CatchUpAll();
  // The clock event at which the buffer being filled is full (none while the
  // stream is stopped or has no buffer queued).
  void Schedule(Stream& stream);
  void ScheduleAll();
  void BufferDue(uintptr_t streamHandle);

  std::recursive_mutex& lock_;
  Registry* registry_;
  SimClock& clock_;
  std::vector<SimCaptureDeviceSpec> captureDevices_;
  std::vector<SimEndpointSpec> endpoints_;
  std::vector<SimAdapterSpec> adapters_;
  std::vector<SimMixerSpec> mixers_;
  std::optional<SimRecordingDevice> recordingDevice_;
  bool failComInitialize_ = false;
  bool failEnumerator_ = false;
  bool failEndpointList_ = false;
  bool failCaptureEnumeration_ = false;
  std::map<std::thread::id, SimComCalls> comCalls_;
  std::map<std::string, int32_t> liveInterfaces_;
  uint32_t microphones_ = 0;
  std::vector<Stream*> streams_;
  uintptr_t nextStreamHandle_ = 0x5A10;
  intptr_t nextBufferToken_ = 0x7B000;
  std::vector<SimWindowMessage> pending_;
};

}  // namespace tonvex::sim
