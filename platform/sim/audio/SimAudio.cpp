/*
 * Holds the scripted parts of the simulated audio machine and keeps the endpoints' registry keys
 * in step with them. The Add calls append a part to its list and return its index;
 * AddUsbMicrophone adds one of each kind, and SetMicrophonePresent later switches the four through
 * those indexes. A change of the recording device or its source first catches up the streams and
 * then schedules them again. The lock is recursive, so these calls can nest.
 */
#include "platform/sim/audio/SimAudio.h"

#include <cstdio>
#include <stdexcept>

#include "platform/Text.h"

namespace tonvex::sim {

namespace {

// digits is a minimum width filled up with zeros: Hex(0xAB, 4, false) gives 00ab. The buffer holds
// up to 15 characters and the NUL.
std::u16string Hex(uint32_t value, int digits, bool upper) {
  char text[16];
  std::snprintf(text, sizeof text, upper ? "%0*X" : "%0*x", digits, value);
  return FromAscii(text);
}

// The text is 38 characters long with its braces, so it fits the buffer together with the NUL.
std::u16string GuidText(const Guid& guid) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return FromAscii(text);
}

// KSCATEGORY_AUDIO as interface paths spell it.
constexpr std::u16string_view AudioInterfaceClass = u"{6994ad04-93ef-11d0-a3cc-00a0c9223196}";
// DEVICE_STATE_ACTIVE and DEVICE_STATE_UNPLUGGED, as the endpoint keys keep them.
constexpr uint32_t DeviceStateActive = 1;
constexpr uint32_t DeviceStateUnplugged = 8;
constexpr std::u16string_view DeviceDescriptionValue = u"{a45c254e-df1c-4efd-8020-67d146a850e0},2";

// The last dot counts because the first part of an ID has dots of its own:
// {0.0.1.00000000}.{5a1f0c01-...} gives {5a1f0c01-...}. An ID without a dot is used whole.
std::u16string EndpointKeyName(const std::u16string& id) {
  const size_t dot = id.rfind(u'.');
  return dot == std::u16string::npos ? id : id.substr(dot + 1);
}

}  // namespace

SimAudio::SimAudio(std::recursive_mutex& lock, Registry* registry, SimClock& clock)
    : lock_(lock), registry_(registry), clock_(clock) {}

SimAudio::~SimAudio() = default;

size_t SimAudio::AddCaptureDevice(SimCaptureDeviceSpec spec) {
  std::lock_guard guard(lock_);
  captureDevices_.push_back(std::move(spec));
  return captureDevices_.size() - 1;
}

size_t SimAudio::AddEndpoint(SimEndpointSpec spec) {
  std::lock_guard guard(lock_);
  // Must come before the move below, which hands the contents of spec to the list.
  WriteEndpointKey(spec);
  endpoints_.push_back(std::move(spec));
  return endpoints_.size() - 1;
}

size_t SimAudio::AddAdapter(SimAdapterSpec spec) {
  std::lock_guard guard(lock_);
  adapters_.push_back(std::move(spec));
  return adapters_.size() - 1;
}

size_t SimAudio::AddMixer(SimMixerSpec spec) {
  std::lock_guard guard(lock_);
  mixers_.push_back(std::move(spec));
  return mixers_.size() - 1;
}

// The endpoint's key with its state, and its Properties key with a description
// and the identity value.
void SimAudio::WriteEndpointKey(const SimEndpointSpec& spec) {
  if (!registry_) return;
  const std::u16string key = std::u16string(CaptureEndpointsKey) + u"\\" + EndpointKeyName(spec.Id);
  // Force64 keeps the key out of WOW6432Node, where the default view of a 32-bit program would put
  // it.
  auto endpoint = registry_->CreateKey(Hive::LocalMachine, key, RegView::Force64, RegAccess::AllAccess);
  if (endpoint.Key) {
    endpoint.Key->SetValue(u"DeviceState",
                           RegValue::FromDword(spec.Active ? DeviceStateActive : DeviceStateUnplugged));
  }
  auto properties =
      registry_->CreateKey(Hive::LocalMachine, key + u"\\Properties", RegView::Force64, RegAccess::AllAccess);
  // A key that cannot be created, for instance under an injected write failure, is passed over,
  // and AddEndpoint still adds the endpoint.
  if (!properties.Key) return;
  properties.Key->SetValue(DeviceDescriptionValue, RegValue::FromString(u"Microphone"));
  if (spec.RegistryIdentity) properties.Key->SetValue(IdentityValueName, *spec.RegistryIdentity);
}

SimMicrophone SimAudio::AddUsbMicrophone(uint16_t vendorId, uint16_t productId,
                                         const SimMicrophoneOptions& options) {
  std::lock_guard guard(lock_);
  // Counts from 1 and goes into the instance name and both GUIDs, so two microphones of the same
  // product stay apart: the second has the instance 6&1a2b2&0&0000 and an endpoint GUID beginning
  // with 5a1f0c02.
  const uint32_t n = ++microphones_;
  const std::u16string instance = u"6&1a2b" + DecimalText(n) + u"&0&0000";
  // Vendor 0x1234 and product 0xAB give usb#vid_1234&pid_00ab&mi_00#.
  const std::u16string usb = u"usb#vid_" + Hex(vendorId, 4, false) + u"&pid_" + Hex(productId, 4, false) + u"&mi_00#";
  const std::u16string interfacePath = u"\\\\?\\" + usb + instance + u"#" + std::u16string(AudioInterfaceClass) +
                                       u"\\global";
  // Only the lowest byte of the number; the GUIDs still differ beyond 255 because Data1 carries
  // the whole of it.
  const auto low = static_cast<uint8_t>(n);
  const Guid endpointGuid{0x5A1F0C00 + n, 0x0D0E, 0x4A1B, {0x9C, 0x2D, 0x00, 0x00, 0x00, 0x00, 0x00, low}};

  SimMicrophone microphone;
  microphone.CaptureDevice = AddCaptureDevice(
      {Guid{0xBDF35A00 + n, 0x5F1C, 0x4B2A, {0x8E, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, low}},
       options.Description, u"usbaudio.sys", interfacePath, true});

  SimAdapterSpec adapter;
  // The interface path ties the parts together: with {2}. in front it is the adapter's ID, the
  // endpoint's ConnectedDeviceId and its identity value, and without it the path of the capture
  // device. A change to one has to be made to all.
  adapter.Id = u"{2}." + interfacePath;
  adapter.Subunits = options.Subunits;
  microphone.Adapter = AddAdapter(std::move(adapter));

  SimEndpointSpec endpoint;
  endpoint.Id = u"{0.0.1.00000000}." + GuidText(endpointGuid);
  endpoint.FriendlyName = u"Microphone (" + options.Description + u")";
  endpoint.StepCount = options.StepCount;
  endpoint.Step = options.Step;
  // Steps run from 0 to StepCount - 1, so step 50 of 101 is 50 / 100 = 0.5. A count of 1 would
  // divide by zero and a count of 0 would wrap around, so both give 0.
  endpoint.Level = options.StepCount > 1 ? static_cast<float>(options.Step) / (options.StepCount - 1) : 0.0f;
  // Read from the list, because the local adapter has been moved away.
  endpoint.ConnectedDeviceId = adapters_[microphone.Adapter].Id;
  endpoint.RegistryIdentity = RegValue::FromString(u"{2}." + interfacePath);
  microphone.Endpoint = AddEndpoint(std::move(endpoint));

  SimMixerLineSpec source;
  source.ComponentType = MixerComponentType::SourceMicrophone;
  source.Name = u"Microphone";
  // The numbers are the value, minimum, maximum and count of items, in the order of the struct's
  // fields. Volume starts at 32767 of 65535, and the boost has an item only when it is a
  // multiplexer.
  source.Controls = {{MixerControlType::Volume, u"Microphone Volume", 32767, 0, 65535, 0},
                     {MixerControlType::Mute, u"Microphone Mute", 0, 0, 1, 0},
                     {options.MixerBoostType, u"Microphone Boost", 0, 0, 1,
                      options.MixerBoostType == MixerControlType::Mux ? 1u : 0u}};
  SimMixerLineSpec destination;
  destination.ComponentType = MixerComponentType::DestinationWaveIn;
  destination.Name = u"Recording Control";
  destination.TargetProductName = options.Description;
  destination.Sources = {std::move(source)};
  microphone.Mixer = AddMixer({options.Description, {std::move(destination)}, true, false});

  // Fills a gap only: a device that is already set keeps its source and its fault setting.
  if (!recordingDevice_) recordingDevice_ = SimRecordingDevice{};
  return microphone;
}

// Leaves recordingDevice_ alone; a test that also wants no default recording device sets that
// through SetDefaultRecordingDevice.
void SimAudio::SetMicrophonePresent(const SimMicrophone& microphone, bool present) {
  std::lock_guard guard(lock_);
  captureDevices_.at(microphone.CaptureDevice).Present = present;
  adapters_.at(microphone.Adapter).Present = present;
  mixers_.at(microphone.Mixer).Present = present;
  auto& endpoint = endpoints_.at(microphone.Endpoint);
  endpoint.Active = present;
  if (!registry_) return;
  const std::u16string key = std::u16string(CaptureEndpointsKey) + u"\\" + EndpointKeyName(endpoint.Id);
  // Opened and not created, so an endpoint whose key is gone does not get a new one here.
  auto opened = registry_->OpenKey(Hive::LocalMachine, key, RegView::Force64, RegAccess::AllAccess);
  if (opened.Key) {
    opened.Key->SetValue(u"DeviceState", RegValue::FromDword(present ? DeviceStateActive : DeviceStateUnplugged));
  }
}

// What the streams captured until now came from the device as it was.
void SimAudio::SetDefaultRecordingDevice(std::optional<SimRecordingDevice> device) {
  std::lock_guard guard(lock_);
  CatchUpAll();
  recordingDevice_ = std::move(device);
  ScheduleAll();
}

void SimAudio::SetRecordingSource(SimSampleSource source) {
  std::lock_guard guard(lock_);
  // Must come before the new source is stored, so that the bytes due up to now are still taken
  // from the old one.
  CatchUpAll();
  // A source is enough to make a device; one that exists keeps its FailStart.
  if (!recordingDevice_) recordingDevice_ = SimRecordingDevice{};
  recordingDevice_->Source = std::move(source);
  ScheduleAll();
}

void SimAudio::CountInterface(const char* name, int delta) {
  std::lock_guard guard(lock_);
  // An unseen name starts at 0, and a name whose count falls back to 0 stays in the map, which is
  // why LiveInterfaceNames skips zeros.
  liveInterfaces_[name] += delta;
}

SimComCalls SimAudio::ComCalls(std::thread::id thread) const {
  std::lock_guard guard(lock_);
  auto found = comCalls_.find(thread);
  // A thread without calls gets zeros and no entry, so ComCallsOfEveryThread lists only threads
  // that were counted.
  return found == comCalls_.end() ? SimComCalls{} : found->second;
}

std::vector<SimComCalls> SimAudio::ComCallsOfEveryThread() const {
  std::lock_guard guard(lock_);
  std::vector<SimComCalls> calls;
  for (const auto& [thread, counted] : comCalls_) calls.push_back(counted);
  return calls;
}

uint32_t SimAudio::LiveInterfaces() const {
  std::lock_guard guard(lock_);
  int64_t total = 0;
  for (const auto& [name, count] : liveInterfaces_) total += count;
  // A total of -1 comes out as 4294967295, so one release too many does not pass for zero.
  return static_cast<uint32_t>(total);
}

std::string SimAudio::LiveInterfaceNames() const {
  std::lock_guard guard(lock_);
  std::string names;
  for (const auto& [name, count] : liveInterfaces_) {
    if (count == 0) continue;
    if (!names.empty()) names += ", ";
    names += name;
    // A single object is named without a number, two give " x2", and a count below zero shows too,
    // as " x-1".
    if (count != 1) names += " x" + std::to_string(count);
  }
  return names;
}

// The default device comes first, without an identity, whenever there is a
// device to record from.
int32_t SimAudio::EnumerateCaptureDevices(std::vector<CaptureDeviceInfo>& out) {
  std::lock_guard guard(lock_);
  // Cleared before the fault is looked at, so a failed call leaves no entries of an earlier one
  // behind.
  out.clear();
  if (failCaptureEnumeration_) return ComStatus::Fail;
  for (const auto& device : captureDevices_) {
    if (!device.Present) continue;
    // The list is empty only at the first device present, so the default entry is added once: two
    // present devices give three entries, and none present give none.
    if (out.empty()) out.push_back({std::nullopt, u"Primary Sound Capture Driver", u"", std::nullopt});
    out.push_back({device.Id, device.Description, device.Module, device.InterfacePath});
  }
  return ComStatus::Ok;
}

}  // namespace tonvex::sim
