// The legacy wave mixer over winmm. Every request addresses the opened mixer by
// its handle; the handle is closed with the port object.

#include <vector>

#include "platform/win32/audio/AudioApi.h"
#include "platform/win32/audio/Win32Audio.h"

namespace tonvex::win32 {

namespace {

// Five DWORDs (20 bytes), names of 16 and 64 wide characters (32 and 128), and two blocks of six
// DWORDs (24 each) add up to 228. Different packing would break the record size given to winmm.
static_assert(sizeof(MIXERCONTROLW) == 228, "the control records the requests hand back");

// Tells winmm that the object argument is an open mixer handle; without it the value would be read
// as a device index.
constexpr DWORD ByHandle = MIXER_OBJECTF_HMIXER;

MixerLine FromLine(const MIXERLINEW& line) {
  MixerLine out;
  out.Destination = line.dwDestination;
  out.Source = line.dwSource;
  out.LineId = line.dwLineID;
  out.ComponentType = line.dwComponentType;
  out.Channels = line.cChannels;
  out.Connections = line.cConnections;
  out.Controls = line.cControls;
  out.ShortName = FromWideBuffer(line.szShortName, MIXER_SHORT_NAME_CHARS);
  out.Name = FromWideBuffer(line.szName, MIXER_LONG_NAME_CHARS);
  out.TargetProductName = FromWideBuffer(line.Target.szPname, MAXPNAMELEN);
  return out;
}

MixerControlInfo FromControl(const MIXERCONTROLW& control) {
  MixerControlInfo out;
  out.ControlId = control.dwControlID;
  out.ControlType = control.dwControlType;
  out.Flags = control.fdwControl;
  out.MultipleItems = control.cMultipleItems;
  // Bounds is a union read here as unsigned, so a signed minimum of -32768 arrives as 4294934528.
  out.Minimum = control.Bounds.dwMinimum;
  out.Maximum = control.Bounds.dwMaximum;
  out.ShortName = FromWideBuffer(control.szShortName, MIXER_SHORT_NAME_CHARS);
  out.Name = FromWideBuffer(control.szName, MIXER_LONG_NAME_CHARS);
  return out;
}

class Win32MixerDevice final : public MixerDevice {
 public:
  explicit Win32MixerDevice(HMIXER mixer) : mixer_(mixer) {}
  // Closes the handle exactly once, as this object is its only owner after OpenMixer.
  ~Win32MixerDevice() override { mixerClose(mixer_); }

  uint32_t GetLineInfoByComponentType(uint32_t componentType, MixerLine& out) override {
    MIXERLINEW line{};
    line.cbStruct = sizeof line;
    line.dwComponentType = componentType;
    // The component type picks the line; winmm fills in the rest of the same structure.
    return Line(MIXER_GETLINEINFOF_COMPONENTTYPE, line, out);
  }

  // Sources are numbered from 0 within a destination, up to one less than that line's Connections.
  uint32_t GetLineInfoBySource(uint32_t destination, uint32_t source, MixerLine& out) override {
    MIXERLINEW line{};
    line.cbStruct = sizeof line;
    line.dwDestination = destination;
    line.dwSource = source;
    return Line(MIXER_GETLINEINFOF_SOURCE, line, out);
  }

  // The count should be the Controls number of the same line, as winmm checks it against the line
  // and fails on a mismatch.
  uint32_t GetAllLineControls(uint32_t lineId, uint32_t count, std::vector<MixerControlInfo>& out) override {
    if (count == 0) return MMSYSERR_INVALPARAM;  // there is nothing to hand back into
    std::vector<MIXERCONTROLW> controls(count);
    // Each record must state its own size before the call, besides the record size in the request.
    for (auto& control : controls) control.cbStruct = sizeof control;
    MIXERLINECONTROLSW request{};
    request.cbStruct = sizeof request;
    request.dwLineID = lineId;
    request.cControls = count;
    request.cbmxctrl = sizeof(MIXERCONTROLW);
    request.pamxctrl = controls.data();
    const MMRESULT result = mixerGetLineControlsW(Object(), &request, ByHandle | MIXER_GETLINECONTROLSF_ALL);
    if (result != MMSYSERR_NOERROR) return result;
    // Cleared only after success, so a failed request leaves the caller's list as it was.
    out.clear();
    for (const auto& control : controls) out.push_back(FromControl(control));
    return result;
  }

  uint32_t GetLineControlByType(uint32_t lineId, uint32_t controlType, MixerControlInfo& out) override {
    MIXERCONTROLW control{};
    control.cbStruct = sizeof control;
    MIXERLINECONTROLSW request{};
    request.cbStruct = sizeof request;
    request.dwLineID = lineId;
    request.dwControlType = controlType;
    // One record is enough, as this request returns a single control of the type; a line without
    // one gives an error and out stays unchanged.
    request.cControls = 1;
    request.cbmxctrl = sizeof(MIXERCONTROLW);
    request.pamxctrl = &control;
    const MMRESULT result = mixerGetLineControlsW(Object(), &request, ByHandle | MIXER_GETLINECONTROLSF_ONEBYTYPE);
    if (result == MMSYSERR_NOERROR) out = FromControl(control);
    return result;
  }

  uint32_t GetControlValue(uint32_t controlId, uint32_t& value) override {
    MIXERCONTROLDETAILS_UNSIGNED detail{};
    // The request only points at detail, so detail must stay alive until the call has written the
    // value through it.
    MIXERCONTROLDETAILS request = Details(controlId, detail);
    const MMRESULT result = mixerGetControlDetailsW(Object(), &request, ByHandle | MIXER_GETCONTROLDETAILSF_VALUE);
    if (result == MMSYSERR_NOERROR) value = detail.dwValue;
    return result;
  }

  uint32_t SetControlValue(uint32_t controlId, uint32_t value) override {
    MIXERCONTROLDETAILS_UNSIGNED detail{value};
    MIXERCONTROLDETAILS request = Details(controlId, detail);
    // This function handles no text, so it has no A and W forms and goes by its plain name.
    return mixerSetControlDetails(Object(), &request, ByHandle | MIXER_SETCONTROLDETAILSF_VALUE);
  }

 private:
  HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(mixer_); }

  // The structure is both question and answer: callers set its size and the fields that how
  // selects by, and winmm overwrites it.
  uint32_t Line(DWORD how, MIXERLINEW& line, MixerLine& out) {
    const MMRESULT result = mixerGetLineInfoW(Object(), &line, ByHandle | how);
    if (result == MMSYSERR_NOERROR) out = FromLine(line);
    return result;
  }

  // One channel, no multiple items, one unsigned value.
  static MIXERCONTROLDETAILS Details(uint32_t controlId, MIXERCONTROLDETAILS_UNSIGNED& detail) {
    MIXERCONTROLDETAILS request{};
    request.cbStruct = sizeof request;
    request.dwControlID = controlId;
    // With one channel the control is treated as uniform, so a value that is set applies to all
    // channels of the line.
    request.cChannels = 1;
    request.cMultipleItems = 0;
    request.cbDetails = sizeof detail;
    request.paDetails = &detail;
    return request;
  }

  HMIXER mixer_;
};

}  // namespace

uint32_t Win32Audio::MixerDeviceCount() { return mixerGetNumDevs(); }

std::unique_ptr<MixerDevice> Win32Audio::OpenMixer(uint32_t index, uint32_t& result) {
  HMIXER mixer = nullptr;
  // Here the device is named by index, from 0 to MixerDeviceCount() - 1, and no callback is asked
  // for. The code goes to result even when no object is returned.
  result = mixerOpen(&mixer, index, 0, 0, MIXER_OBJECTF_MIXER | CALLBACK_NULL);
  if (result != MMSYSERR_NOERROR || !mixer) return nullptr;
  return std::make_unique<Win32MixerDevice>(mixer);
}

}  // namespace tonvex::win32
