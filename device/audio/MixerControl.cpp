/*
 * Reads or writes one microphone control through the legacy mixer interface, for the capture
 * device with the given USB vendor and product IDs. MixerControl turns the IDs into a device name,
 * FindControlLine walks the mixers for a line of that device that carries the wanted control type,
 * and the control is then fetched from that line by type and read or written. FoundLine carries
 * the open mixer together with the line id, because the id is used on that mixer, which has to
 * outlive the search until the value call is done.
 */
#include "device/audio/MixerControl.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "device/audio/CaptureDevice.h"
#include "platform/Text.h"

namespace tonvex {

namespace {

constexpr uint32_t LastKind = MixerKind::SetBoost;

// NotHere lets the search move on to the next line, while Failed ends it for all mixers.
enum class Search { Found, NotHere, Failed };

// Whether the line has a control of the type. A line without controls has none
// to list.
Search LineHasControl(MixerDevice& mixer, const MixerLine& line, uint32_t controlType) {
  if (line.Controls == 0) return Search::NotHere;
  std::vector<MixerControlInfo> controls;
  if (mixer.GetAllLineControls(line.LineId, line.Controls, controls) != MmResult::NoError) return Search::Failed;
  const bool found = std::any_of(controls.begin(), controls.end(),
                                 [&](const MixerControlInfo& control) { return control.ControlType == controlType; });
  return found ? Search::Found : Search::NotHere;
}

bool RecordsFromMicrophone(const MixerLine& line) {
  return line.ComponentType == MixerComponentType::SourceMicrophone ||
         line.ComponentType == MixerComponentType::SourceUndefined;
}

// A null Mixer means that nothing was found, and LineId has a meaning only beside a mixer.
struct FoundLine {
  std::unique_ptr<MixerDevice> Mixer;
  uint32_t LineId = 0;
};

// The line with the control on the mixer of the capture device; nullopt when a
// control list cannot be read, an empty mixer when no mixer has it.
std::optional<FoundLine> FindControlLine(Audio& audio, const std::u16string& name, uint32_t controlType) {
  const uint32_t mixers = audio.MixerDeviceCount();
  for (uint32_t m = 0; m < mixers; ++m) {
    uint32_t opened = MmResult::NoError;
    auto mixer = audio.OpenMixer(m, opened);
    // A mixer that does not open, or that has no wave-in destination, is passed over and the next
    // one is tried.
    if (!mixer) continue;
    MixerLine destination;
    if (mixer->GetLineInfoByComponentType(MixerComponentType::DestinationWaveIn, destination) != MmResult::NoError) {
      continue;
    }
    if (!EqualsNoCase(destination.TargetProductName, name)) continue;
    // The destination is asked before its sources, so a control there wins over one of the same
    // type on a microphone line.
    Search search = LineHasControl(*mixer, destination, controlType);
    if (search == Search::Failed) return std::nullopt;
    if (search == Search::Found) return FoundLine{std::move(mixer), destination.LineId};
    for (uint32_t j = 0; j < destination.Connections; ++j) {
      MixerLine source;
      // A source that cannot be read ends this mixer's list only; the outer loop goes on with the
      // next mixer.
      if (mixer->GetLineInfoBySource(destination.Destination, j, source) != MmResult::NoError) break;
      if (!RecordsFromMicrophone(source)) continue;
      search = LineHasControl(*mixer, source, controlType);
      if (search == Search::Failed) return std::nullopt;
      if (search == Search::Found) return FoundLine{std::move(mixer), source.LineId};
    }
  }
  return FoundLine{};
}

}  // namespace

uint32_t MixerControlTypeOf(uint32_t kind) {
  // Kinds come in pairs of get and set, so halving names the pair: 2 and 3 both give 1, the mute
  // switch.
  switch (kind / 2) {
    case 0: return MixerControlType::Volume;
    case 1: return MixerControlType::Mute;
    default: return MixerControlType::Mux;
  }
}

uint32_t MixerControl(Audio& audio, uint32_t kind, uint32_t& value, uint32_t& minimum, uint32_t& maximum,
                      uint16_t vendorId, uint16_t productId) {
  if (kind > LastKind) return MixerControlResult::Failed;
  const std::u16string name = FindCaptureDeviceName(audio, vendorId, productId);
  if (name.empty()) return MixerControlResult::Failed;
  const uint32_t controlType = MixerControlTypeOf(kind);
  auto line = FindControlLine(audio, name, controlType);
  if (!line || !line->Mixer) return MixerControlResult::Failed;

  MixerControlInfo control;
  if (line->Mixer->GetLineControlByType(line->LineId, controlType, control) != MmResult::NoError) {
    return MixerControlResult::Failed;
  }
  const bool write = kind % 2 == 1;
  if (write) {
    return line->Mixer->SetControlValue(control.ControlId, value) == MmResult::NoError ? MixerControlResult::Done
                                                                                      : MixerControlResult::Failed;
  }
  // The value goes through a local so that a failed read leaves the caller's number as it was.
  uint32_t read = 0;
  if (line->Mixer->GetControlValue(control.ControlId, read) != MmResult::NoError) return MixerControlResult::Failed;
  value = read;
  if (kind == MixerKind::GetVolume) {
    minimum = control.Minimum;
    maximum = control.Maximum;
  }
  return MixerControlResult::Done;
}

}  // namespace tonvex
