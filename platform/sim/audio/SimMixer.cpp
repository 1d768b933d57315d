// The legacy mixers of the simulated audio side. Lines and controls answer with
// the IDs and the name lengths the mixer structures have on Windows.

#include "platform/sim/audio/SimAudio.h"

namespace tonvex::sim {

namespace {

// Answers line and control queries from the mixer specs SimAudio holds, and reads and writes
// control values there. A program opens a mixer by its number among the present ones, finds a line
// by component type or by source, then uses the line ID to get controls and a control ID to reach
// a value. Neither kind of ID is stored: both are computed from positions in the specs, so adding
// or removing lines or controls can change them. An open device looks its mixer up again in each
// call and fails once it is gone.
constexpr uint32_t DestinationLineBase = 0xFFFF0000;

uint32_t DestinationLineId(size_t destination) { return DestinationLineBase + static_cast<uint32_t>(destination); }
uint32_t SourceLineId(size_t destination, size_t source) {
  // The high word holds the source plus one and the low word the destination: destination 1,
  // source 0 gives 0x00010001, and destination 0, source 2 gives 0x00030000. IDs stay distinct
  // while destinations fit in 16 bits and source indexes stay below 0xFFFE, since a high word of
  // 0xFFFF marks a destination.
  return static_cast<uint32_t>((source + 1) << 16 | destination);
}

std::u16string Clip(const std::u16string& text, size_t chars) {
  // One place is left for the terminator of the fixed-size field, so with chars 16 a name of 20
  // keeps its first 15. chars must be at least 1.
  return text.substr(0, std::min(text.size(), chars - 1));
}

// Calls `visit(lineId, line)` for every line, destinations before their sources.
template <typename Visit>
void EachLine(SimMixerSpec& mixer, Visit visit) {
  // FindLine and MixerControlById both count controls along this walk, so a change of order here
  // renumbers the controls.
  for (size_t d = 0; d < mixer.Destinations.size(); ++d) {
    auto& destination = mixer.Destinations[d];
    visit(DestinationLineId(d), destination);
    for (size_t s = 0; s < destination.Sources.size(); ++s) visit(SourceLineId(d, s), destination.Sources[s]);
  }
}

// Control IDs are numbered from 1 over the lines in that order.
struct LocatedControl {
  SimMixerLineSpec* Line = nullptr;
  SimMixerControlSpec* Control = nullptr;
  uint32_t FirstControlId = 0;  // of the line
};

LocatedControl FindLine(SimMixerSpec& mixer, uint32_t lineId) {
  LocatedControl found;
  uint32_t next = 1;
  EachLine(mixer, [&](uint32_t id, SimMixerLineSpec& line) {
    // Taken before this line's controls are added. If destination 0 has two controls and its first
    // source three, the destination starts at 1 and the source at 3.
    if (!found.Line && id == lineId) found = {&line, nullptr, next};
    next += static_cast<uint32_t>(line.Controls.size());
  });
  return found;
}

MixerControlInfo InfoOf(const SimMixerControlSpec& control, uint32_t id) {
  MixerControlInfo info;
  info.ControlId = id;
  info.ControlType = control.ControlType;
  // A control with any multiple items gets the flag, one with none does not.
  info.Flags = control.MultipleItems ? 0x00000002u : 0u;  // MIXERCONTROL_CONTROLF_MULTIPLE
  info.MultipleItems = control.MultipleItems;
  info.Minimum = control.Minimum;
  info.Maximum = control.Maximum;
  info.ShortName = Clip(control.Name, SimAudio::ShortNameChars);
  info.Name = Clip(control.Name, SimAudio::NameChars);
  return info;
}

}  // namespace

SimMixerControlSpec* SimAudio::MixerControlById(size_t mixer, uint32_t controlId) {
  // GetControlValue and SetControlValue call this with lock_ already held, so the mutex has to
  // allow the same thread to lock it again.
  std::lock_guard guard(lock_);
  SimMixerControlSpec* found = nullptr;
  uint32_t next = 1;
  EachLine(mixers_.at(mixer), [&](uint32_t, SimMixerLineSpec& line) {
    for (auto& control : line.Controls) {
      // The number advances for each control, matching or not, which keeps it in step with
      // FirstControlId in FindLine. ID 0 belongs to no control.
      if (next++ == controlId) found = &control;
    }
  });
  // Points into the spec, so it must not be kept across a change to the line's list of controls.
  return found;
}

class SimMixerDevice : public MixerDevice {
 public:
  SimMixerDevice(SimAudio& audio, size_t mixer) : audio_(audio), mixer_(mixer) {}

  uint32_t GetLineInfoByComponentType(uint32_t componentType, MixerLine& out) override {
    std::lock_guard guard(audio_.lock_);
    SimMixerSpec* mixer = Mixer();
    if (!mixer) return MmResult::InvalidHandle;
    for (size_t d = 0; d < mixer->Destinations.size(); ++d) {
      // Only destinations are compared, and the first of several with the same type is taken.
      if (mixer->Destinations[d].ComponentType == componentType) return Describe(*mixer, d, std::nullopt, out);
    }
    return MmResult::InvalidLine;
  }

  uint32_t GetLineInfoBySource(uint32_t destination, uint32_t source, MixerLine& out) override {
    std::lock_guard guard(audio_.lock_);
    SimMixerSpec* mixer = Mixer();
    if (!mixer) return MmResult::InvalidHandle;
    // The destination is tested first because its source list can be read only if it exists.
    if (destination >= mixer->Destinations.size() || source >= mixer->Destinations[destination].Sources.size()) {
      return MmResult::InvalidLine;
    }
    return Describe(*mixer, destination, source, out);
  }

  uint32_t GetAllLineControls(uint32_t lineId, uint32_t count, std::vector<MixerControlInfo>& out) override {
    std::lock_guard guard(audio_.lock_);
    SimMixerSpec* mixer = Mixer();
    if (!mixer) return MmResult::InvalidHandle;
    LocatedControl line = FindLine(*mixer, lineId);
    if (!line.Line) return MmResult::InvalidLine;
    if (line.Line->FailControls) return MmResult::Error;
    // The request must ask for exactly the line's controls, and for some.
    if (count == 0 || count != line.Line->Controls.size()) return MmResult::InvalidParam;
    // Reached only after the checks have passed, so a refused request leaves the caller's list as
    // it was.
    out.clear();
    for (size_t i = 0; i < line.Line->Controls.size(); ++i) {
      out.push_back(InfoOf(line.Line->Controls[i], line.FirstControlId + static_cast<uint32_t>(i)));
    }
    return MmResult::NoError;
  }

  uint32_t GetLineControlByType(uint32_t lineId, uint32_t controlType, MixerControlInfo& out) override {
    std::lock_guard guard(audio_.lock_);
    SimMixerSpec* mixer = Mixer();
    if (!mixer) return MmResult::InvalidHandle;
    LocatedControl line = FindLine(*mixer, lineId);
    if (!line.Line) return MmResult::InvalidLine;
    for (size_t i = 0; i < line.Line->Controls.size(); ++i) {
      if (line.Line->Controls[i].ControlType == controlType) {
        // The position within the line is added to the line's first ID: with FirstControlId 3, the
        // second control is 4.
        out = InfoOf(line.Line->Controls[i], line.FirstControlId + static_cast<uint32_t>(i));
        return MmResult::NoError;
      }
    }
    return MmResult::InvalidControl;
  }

  uint32_t GetControlValue(uint32_t controlId, uint32_t& value) override {
    std::lock_guard guard(audio_.lock_);
    if (!Mixer()) return MmResult::InvalidHandle;
    SimMixerControlSpec* control = audio_.MixerControlById(mixer_, controlId);
    if (!control) return MmResult::InvalidControl;
    // Read and write failures are set separately, so a control can be readable and still refuse a
    // new value.
    if (control->FailRead) return MmResult::Error;
    value = control->Value;
    return MmResult::NoError;
  }

  uint32_t SetControlValue(uint32_t controlId, uint32_t value) override {
    std::lock_guard guard(audio_.lock_);
    if (!Mixer()) return MmResult::InvalidHandle;
    SimMixerControlSpec* control = audio_.MixerControlById(mixer_, controlId);
    if (!control) return MmResult::InvalidControl;
    if (control->FailWrite) return MmResult::Error;
    control->Value = value;
    return MmResult::NoError;
  }

 private:
  // The mixer while it is there; its handle is dead once it has gone.
  SimMixerSpec* Mixer() {
    // mixer_ is a position among all mixers, absent ones included, so an open device stays on its
    // mixer when others come or go.
    auto& mixer = audio_.mixers_.at(mixer_);
    return mixer.Present ? &mixer : nullptr;
  }

  uint32_t Describe(SimMixerSpec& mixer, size_t d, std::optional<size_t> s, MixerLine& out) {
    const auto& destination = mixer.Destinations[d];
    const auto& line = s ? destination.Sources[*s] : destination;
    // Checked before out is touched, so a failure leaves the caller's line unchanged.
    if (line.FailInfo) return MmResult::Error;
    out = {};
    out.Destination = static_cast<uint32_t>(d);
    // A destination also reports source 0; LineId is what tells it from its first source.
    out.Source = s ? static_cast<uint32_t>(*s) : 0;
    out.LineId = s ? SourceLineId(d, *s) : DestinationLineId(d);
    out.ComponentType = line.ComponentType;
    out.Channels = 1;
    // Gives the range of sources that GetLineInfoBySource accepts for this destination; a source
    // has none.
    out.Connections = s ? 0 : static_cast<uint32_t>(destination.Sources.size());
    out.Controls = static_cast<uint32_t>(line.Controls.size());
    out.ShortName = Clip(line.Name, SimAudio::ShortNameChars);
    out.Name = Clip(line.Name, SimAudio::NameChars);
    out.TargetProductName = Clip(line.TargetProductName, SimAudio::ProductNameChars);
    return MmResult::NoError;
  }

  SimAudio& audio_;
  size_t mixer_;
};

uint32_t SimAudio::MixerDeviceCount() {
  std::lock_guard guard(lock_);
  uint32_t count = 0;
  for (const auto& mixer : mixers_) count += mixer.Present ? 1 : 0;
  return count;
}

std::unique_ptr<MixerDevice> SimAudio::OpenMixer(uint32_t index, uint32_t& result) {
  std::lock_guard guard(lock_);
  // Mixers are numbered among the present ones, as Windows numbers its devices.
  uint32_t seen = 0;
  for (size_t i = 0; i < mixers_.size(); ++i) {
    // The order of the test matters: absent mixers are skipped before seen goes up. With the first
    // of three absent, index 1 opens the one at position 2.
    if (!mixers_[i].Present || seen++ != index) continue;
    if (mixers_[i].FailOpen) {
      result = MmResult::Error;
      return nullptr;
    }
    result = MmResult::NoError;
    return std::make_unique<SimMixerDevice>(*this, i);
  }
  // Reached when index is not below the number of present mixers.
  result = MmResult::BadDeviceId;
  return nullptr;
}

}  // namespace tonvex::sim
