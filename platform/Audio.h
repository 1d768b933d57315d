#pragma once
// Audio port: what the panel asks of Windows audio for the device's microphone.
// - the DirectSound capture-device enumeration, with each device's interface path;
// - the multimedia-device API: COM for the calling thread, the device enumerator,
//   active capture endpoints, their property store, endpoint volume, and the
//   device topology down to the automatic gain control;
// - the legacy wave mixer: devices, lines, controls and their details;
// - a wave-in stream on the wave mapper with window notices.
// The COM objects are owned: the destructor is Release (or CoUninitialize,
// mixerClose, waveInClose), so every path gives back what it obtained.
// Statuses are the numbers Windows returns: HRESULTs and MMRESULTs.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Devices.h"

namespace tonvex {

// HRESULTs the callers and the simulated machine use.
namespace ComStatus {
inline constexpr int32_t Ok = 0;                                          // S_OK
inline constexpr int32_t False = 1;                                       // S_FALSE
inline constexpr int32_t NotImplemented = static_cast<int32_t>(0x80004001);  // E_NOTIMPL
inline constexpr int32_t NoInterface = static_cast<int32_t>(0x80004002);     // E_NOINTERFACE
inline constexpr int32_t Fail = static_cast<int32_t>(0x80004005);            // E_FAIL
inline constexpr int32_t InvalidArg = static_cast<int32_t>(0x80070057);      // E_INVALIDARG
inline constexpr int32_t NotFound = static_cast<int32_t>(0x80070490);        // HRESULT_FROM_WIN32(ERROR_NOT_FOUND)
inline constexpr int32_t NotInitialized = static_cast<int32_t>(0x800401F0);  // CO_E_NOTINITIALIZED
inline constexpr int32_t ChangedMode = static_cast<int32_t>(0x80010106);     // RPC_E_CHANGED_MODE
inline constexpr int32_t ClassNotRegistered = static_cast<int32_t>(0x80040154);  // REGDB_E_CLASSNOTREG
inline constexpr int32_t DeviceInvalidated = static_cast<int32_t>(0x88890004);   // AUDCLNT_E_DEVICE_INVALIDATED
}  // namespace ComStatus

constexpr bool ComSucceeded(int32_t status) { return status >= 0; }

// A COM object obtained by a call, with the call's status; Object is set when
// the status is a success.
template <typename Interface>
struct ComResult {
  int32_t Status = ComStatus::Fail;
  std::unique_ptr<Interface> Object;

  explicit operator bool() const { return Object != nullptr; }
};

template <typename Interface>
ComResult<Interface> ComFailure(int32_t status) {
  return {status, nullptr};
}
template <typename Interface>
ComResult<Interface> ComObtained(std::unique_ptr<Interface> object) {
  return {ComStatus::Ok, std::move(object)};
}

// COM on the calling thread (CoInitialize): the destructor is CoUninitialize when
// the initialisation succeeded (S_OK, or S_FALSE when it already was).
class ComApartment {
 public:
  virtual ~ComApartment() = default;
  virtual int32_t Status() const = 0;
};

// PROPERTYKEY.
struct PropertyKey {
  Guid FormatId;
  uint32_t PropertyId = 0;
  friend bool operator==(const PropertyKey&, const PropertyKey&) = default;
};

// PKEY_Device_FriendlyName: the name the system's sound settings show.
inline constexpr PropertyKey DeviceFriendlyNameKey{
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};

// VARTYPEs of a property value the programs look at.
namespace PropertyType {
inline constexpr uint16_t Empty = 0;    // VT_EMPTY
inline constexpr uint16_t Text = 31;    // VT_LPWSTR
}  // namespace PropertyType

// A PROPVARIANT read from a store: its type and, for text, the text.
struct PropertyValue {
  uint16_t Type = PropertyType::Empty;
  std::u16string Text;
};

// IPropertyStore opened for reading.
class PropertyStore {
 public:
  virtual ~PropertyStore() = default;
  virtual int32_t GetValue(const PropertyKey& key, PropertyValue& out) = 0;
};

// IAudioEndpointVolume. The event-context GUID of the changes is all zero.
class AudioEndpointVolume {
 public:
  virtual ~AudioEndpointVolume() = default;
  virtual int32_t GetVolumeStepInfo(uint32_t& step, uint32_t& stepCount) = 0;
  // SetMasterVolumeLevelScalar: 0.0 to 1.0.
  virtual int32_t SetMasterVolumeLevelScalar(float level) = 0;
  virtual int32_t GetMute(bool& mute) = 0;
  virtual int32_t SetMute(bool mute) = 0;
};

// IAudioAutoGainControl. Changes carry no event-context GUID.
class AudioAutoGainControl {
 public:
  virtual ~AudioAutoGainControl() = default;
  virtual int32_t GetEnabled(bool& enabled) = 0;
  virtual int32_t SetEnabled(bool enabled) = 0;
};

// IPart of a subunit.
class AudioPart {
 public:
  virtual ~AudioPart() = default;
  // IPart::Activate(CLSCTX_ALL, IID_IAudioAutoGainControl).
  virtual ComResult<AudioAutoGainControl> ActivateAutoGainControl() = 0;
};

// ISubunit.
class AudioSubunit {
 public:
  virtual ~AudioSubunit() = default;
  // QueryInterface for IPart.
  virtual ComResult<AudioPart> QueryPart() = 0;
};

// IConnector.
class AudioConnector {
 public:
  virtual ~AudioConnector() = default;
  // GetDeviceIdConnectedTo: the ID of the device on the other side (the text is
  // freed by the port).
  virtual int32_t GetDeviceIdConnectedTo(std::u16string& id) = 0;
};

// IDeviceTopology.
class AudioDeviceTopology {
 public:
  virtual ~AudioDeviceTopology() = default;
  virtual ComResult<AudioConnector> GetConnector(uint32_t index) = 0;
  virtual int32_t GetSubunitCount(uint32_t& count) = 0;
  virtual ComResult<AudioSubunit> GetSubunit(uint32_t index) = 0;
};

// IMMDevice: an endpoint, or the adapter device a connector leads to.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // OpenPropertyStore(STGM_READ).
  virtual ComResult<PropertyStore> OpenPropertyStore() = 0;
  // Activate(IID_IAudioEndpointVolume, CLSCTX_ALL).
  virtual ComResult<AudioEndpointVolume> ActivateEndpointVolume() = 0;
  // Activate(IID_IDeviceTopology, CLSCTX_ALL).
  virtual ComResult<AudioDeviceTopology> ActivateDeviceTopology() = 0;
};

// IMMDeviceCollection.
class AudioDeviceCollection {
 public:
  virtual ~AudioDeviceCollection() = default;
  virtual int32_t GetCount(uint32_t& count) = 0;
  virtual ComResult<AudioDevice> Item(uint32_t index) = 0;
};

// IMMDeviceEnumerator.
class AudioDeviceEnumerator {
 public:
  virtual ~AudioDeviceEnumerator() = default;
  // EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE).
  virtual ComResult<AudioDeviceCollection> EnumActiveCaptureEndpoints() = 0;
  // GetDevice by its ID text.
  virtual ComResult<AudioDevice> GetDevice(std::u16string_view id) = 0;
};

// One device of the DirectSound capture enumeration. The first one the system
// lists is the default device, which comes without an identity.
struct CaptureDeviceInfo {
  std::optional<Guid> Id;
  std::u16string Description;
  std::u16string Module;
  // The device-interface path of the device; nullopt when it cannot be found.
  std::optional<std::u16string> InterfacePath;
};

// MMRESULTs of the mixer and wave-in functions.
namespace MmResult {
inline constexpr uint32_t NoError = 0;          // MMSYSERR_NOERROR
inline constexpr uint32_t Error = 1;            // MMSYSERR_ERROR
inline constexpr uint32_t BadDeviceId = 2;      // MMSYSERR_BADDEVICEID
inline constexpr uint32_t InvalidHandle = 5;    // MMSYSERR_INVALHANDLE
inline constexpr uint32_t NoDriver = 6;         // MMSYSERR_NODRIVER
inline constexpr uint32_t InvalidFlag = 10;     // MMSYSERR_INVALFLAG
inline constexpr uint32_t InvalidParam = 11;    // MMSYSERR_INVALPARAM
inline constexpr uint32_t BadFormat = 32;       // WAVERR_BADFORMAT
inline constexpr uint32_t StillPlaying = 33;    // WAVERR_STILLPLAYING
inline constexpr uint32_t Unprepared = 34;      // WAVERR_UNPREPARED
inline constexpr uint32_t InvalidLine = 1024;   // MIXERR_INVALLINE
inline constexpr uint32_t InvalidControl = 1025;  // MIXERR_INVALCONTROL
}  // namespace MmResult

// MIXERLINE_COMPONENTTYPE_* values the programs look for.
namespace MixerComponentType {
inline constexpr uint32_t DestinationSpeakers = 4;     // MIXERLINE_COMPONENTTYPE_DST_SPEAKERS
inline constexpr uint32_t DestinationWaveIn = 7;       // MIXERLINE_COMPONENTTYPE_DST_WAVEIN
inline constexpr uint32_t SourceUndefined = 0x1000;    // MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED
inline constexpr uint32_t SourceLine = 0x1002;         // MIXERLINE_COMPONENTTYPE_SRC_LINE
inline constexpr uint32_t SourceMicrophone = 0x1003;   // MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE
}  // namespace MixerComponentType

// MIXERCONTROL_CONTROLTYPE_* values.
namespace MixerControlType {
inline constexpr uint32_t OnOff = 0x20010001;     // MIXERCONTROL_CONTROLTYPE_ONOFF
inline constexpr uint32_t Mute = 0x20010002;      // MIXERCONTROL_CONTROLTYPE_MUTE
inline constexpr uint32_t Loudness = 0x20010004;  // MIXERCONTROL_CONTROLTYPE_LOUDNESS
inline constexpr uint32_t Volume = 0x50030001;    // MIXERCONTROL_CONTROLTYPE_VOLUME
inline constexpr uint32_t Mux = 0x70010001;       // MIXERCONTROL_CONTROLTYPE_MUX
}  // namespace MixerControlType

// The MIXERLINEW fields the programs read; names at most 15, 63 and 31 characters
// as the structure holds them.
struct MixerLine {
  uint32_t Destination = 0;
  uint32_t Source = 0;
  uint32_t LineId = 0;
  uint32_t ComponentType = 0;
  uint32_t Channels = 0;
  uint32_t Connections = 0;
  uint32_t Controls = 0;
  std::u16string ShortName;
  std::u16string Name;
  std::u16string TargetProductName;
};

// The MIXERCONTROLW fields the programs read (a record of 228 bytes).
struct MixerControlInfo {
  uint32_t ControlId = 0;
  uint32_t ControlType = 0;
  uint32_t Flags = 0;
  uint32_t MultipleItems = 0;
  uint32_t Minimum = 0;  // Bounds.dwMinimum
  uint32_t Maximum = 0;  // Bounds.dwMaximum
  std::u16string ShortName;
  std::u16string Name;
};

// A mixer opened by its number without a callback; the destructor is mixerClose.
// Every request addresses it by its handle.
class MixerDevice {
 public:
  virtual ~MixerDevice() = default;
  // mixerGetLineInfoW, MIXER_GETLINEINFOF_COMPONENTTYPE: the first destination of the type.
  virtual uint32_t GetLineInfoByComponentType(uint32_t componentType, MixerLine& out) = 0;
  // mixerGetLineInfoW, MIXER_GETLINEINFOF_SOURCE.
  virtual uint32_t GetLineInfoBySource(uint32_t destination, uint32_t source, MixerLine& out) = 0;
  // mixerGetLineControlsW, MIXER_GETLINECONTROLSF_ALL, for `count` controls
  // (the line's Controls, as Windows requires).
  virtual uint32_t GetAllLineControls(uint32_t lineId, uint32_t count, std::vector<MixerControlInfo>& out) = 0;
  // mixerGetLineControlsW, MIXER_GETLINECONTROLSF_ONEBYTYPE.
  virtual uint32_t GetLineControlByType(uint32_t lineId, uint32_t controlType, MixerControlInfo& out) = 0;
  // mixerGetControlDetailsW / mixerSetControlDetails, MIXER_*CONTROLDETAILSF_VALUE:
  // one channel, no multiple items, one 4-byte unsigned value.
  virtual uint32_t GetControlValue(uint32_t controlId, uint32_t& value) = 0;
  virtual uint32_t SetControlValue(uint32_t controlId, uint32_t value) = 0;
};

// WAVEFORMATEX of a PCM stream.
struct WaveFormat {
  uint16_t FormatTag = 1;  // WAVE_FORMAT_PCM
  uint16_t Channels = 1;
  uint32_t SamplesPerSec = 8000;
  uint32_t AvgBytesPerSec = 8000;
  uint16_t BlockAlign = 1;
  uint16_t BitsPerSample = 8;
};

// Notices of a stream opened with a window callback.
namespace WaveInMessage {
inline constexpr uint32_t Open = 0x03BE;   // MM_WIM_OPEN
inline constexpr uint32_t Close = 0x03BF;  // MM_WIM_CLOSE
inline constexpr uint32_t Data = 0x03C0;   // MM_WIM_DATA: wParam the stream, lParam its buffer's header
}  // namespace WaveInMessage

// A buffer a MM_WIM_DATA notice hands back: the stream's number for it and the
// bytes recorded into it (the header's dwBytesRecorded, never more than its length).
struct RecordedBuffer {
  uint32_t Index = 0;
  std::span<const uint8_t> Data;
};

// A wave-in stream; the stream owns its buffers and their headers. The
// destructor resets the stream, unprepares every buffer, closes the stream
// (waveInClose) and frees the buffers.
class WaveInStream {
 public:
  virtual ~WaveInStream() = default;
  // Allocates a buffer of `bytes` with its header (flags 0, one loop) and
  // prepares it (waveInPrepareHeader); `index` numbers it for the stream.
  virtual uint32_t PrepareBuffer(uint32_t bytes, uint32_t& index) = 0;
  // waveInAddBuffer.
  virtual uint32_t AddBuffer(uint32_t index) = 0;
  virtual uint32_t Start() = 0;  // waveInStart
  virtual uint32_t Stop() = 0;   // waveInStop
  virtual uint32_t Reset() = 0;  // waveInReset
  // The buffer of this stream a MM_WIM_DATA notice names; nullopt when the
  // notice is of another stream or names none of this stream's buffers (a notice
  // still queued from a stream closed since), so nothing is read that is gone.
  virtual std::optional<RecordedBuffer> Recorded(uintptr_t wParam, intptr_t lParam) = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;

  // CoInitialize(nullptr) for the calling thread.
  virtual std::unique_ptr<ComApartment> InitializeCom() = 0;

  // DirectSoundCaptureEnumerateW, in the system's order, with each device's
  // interface path; the status of the enumeration.
  virtual int32_t EnumerateCaptureDevices(std::vector<CaptureDeviceInfo>& out) = 0;

  // CoCreateInstance of the multimedia device enumerator (CLSCTX_ALL).
  virtual ComResult<AudioDeviceEnumerator> CreateDeviceEnumerator() = 0;

  // mixerGetNumDevs.
  virtual uint32_t MixerDeviceCount() = 0;
  // mixerOpen(MIXER_OBJECTF_MIXER, no callback); nullptr with the MMRESULT on failure.
  virtual std::unique_ptr<MixerDevice> OpenMixer(uint32_t index, uint32_t& result) = 0;

  // waveInOpen on the wave mapper (the default recording device) with
  // CALLBACK_WINDOW: the notices go to `window`. nullptr with the MMRESULT on failure.
  virtual std::unique_ptr<WaveInStream> OpenWaveIn(const WaveFormat& format, WindowHandle window,
                                                   uint32_t& result) = 0;
};

}  // namespace tonvex
