// The microphone's operations read what Windows audio and the registry hand
// them: a capture device's description and an endpoint's friendly name of any
// length and content, an endpoint's identity value of any type and size, and
// recorded buffers of any length, measured for a meter of any width. None of
// it may be read past its end, and the results keep their rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "device/audio/CaptureDevice.h"
#include "device/audio/LevelMeter.h"
#include "device/audio/ListenToDevice.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace tonvex;

constexpr uint16_t kVid = 0x3A7C;
constexpr uint16_t kPid = 0x0152;

std::u16string Text(FuzzedDataProvider& input) {
  const std::string bytes = input.ConsumeRandomLengthString(1200);
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return text;
}

// One machine for every input: each input sets the device's texts and its
// identity afresh.
struct Machine {
  sim::SimMachine machine;
  sim::SimAudio& audio = machine.Audio();
  std::unique_ptr<ComApartment> com = audio.InitializeCom();
  sim::SimMicrophone mic = audio.AddUsbMicrophone(kVid, kPid);
  // Another device's endpoint, which no switch may touch.
  sim::SimMicrophone other = audio.AddUsbMicrophone(0x1234, 0x5678);

  std::u16string PropertiesOf(const sim::SimMicrophone& microphone) {
    const std::u16string& id = audio.Endpoint(microphone.Endpoint).Id;
    return std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" + id.substr(id.rfind(u'.') + 1) +
           u"\\Properties";
  }
};

void CheckMeter(FuzzedDataProvider& input) {
  const int32_t meterLength = input.ConsumeIntegral<int32_t>();
  const std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 900));
  const uint32_t average = MeterAverage(samples);
  if (average > 128) __builtin_trap();
  const uint32_t level = MeterLevelOf(meterLength, average);
  const std::optional<int32_t> width = MeterWidth(meterLength, level);
  if (level == 0 && width != 0) __builtin_trap();
  if (level != 0 && width) {
    if (*width < 10 || *width > meterLength || (*width - 10) % 4 != 0) __builtin_trap();
  }
}

void CheckNames(Machine& m, FuzzedDataProvider& input) {
  const std::u16string description = Text(input);
  const std::u16string friendlyName = Text(input);
  m.audio.CaptureDevice(m.mic.CaptureDevice).Description = description;
  m.audio.Endpoint(m.mic.Endpoint).FriendlyName = friendlyName;
  const std::u16string name = FindCaptureDeviceName(m.audio, kVid, kPid);
  if (name != description.substr(0, CaptureDeviceNameChars)) __builtin_trap();
  const bool found = FindCaptureEndpoint(m.audio, kVid, kPid) != nullptr;
  // The other device's endpoint "Microphone (Tonvex USB Audio)" may hold the name too.
  const bool expected = !name.empty() && (friendlyName.find(name) != std::u16string::npos ||
                                          std::u16string_view(u"Microphone (Tonvex USB Audio)").find(name) != std::u16string::npos);
  if (found != expected) __builtin_trap();
  if (m.audio.LiveInterfaces() != 0) __builtin_trap();
}

void CheckIdentity(Machine& m, FuzzedDataProvider& input) {
  sim::SimRegistryModel& registry = m.machine.RegistryModel();
  const std::u16string properties = m.PropertiesOf(m.mic);
  static constexpr RegType kTypes[] = {RegType::None, RegType::String, RegType::ExpandString, RegType::Binary,
                                       RegType::Dword, RegType::MultiString};
  RegValue identity;
  identity.Type = input.PickValueInArray(kTypes);
  identity.Data = input.ConsumeRemainingBytes<uint8_t>();
  registry.SetValue(Hive::LocalMachine, properties, ListenToDeviceKey::IdentityValue, identity);
  const RegValue untouched = RegValue::FromDword(7);
  registry.SetValue(Hive::LocalMachine, properties, ListenToDeviceKey::ListenValue, untouched);
  SetListenToDevice(m.machine.Platform().Registry, 1, kVid, kPid);
  const auto value = registry.GetValue(Hive::LocalMachine, properties, ListenToDeviceKey::ListenValue);
  if (!value) __builtin_trap();
  const bool written = value->Type != RegType::Dword;
  if (written && (value->Type != RegType::Binary || value->Data.size() != 16)) __builtin_trap();
  // Only a text that fits the buffer of 260 bytes names the device.
  const bool text = identity.Type == RegType::String || identity.Type == RegType::ExpandString;
  if (written && (!text || identity.Data.size() > ListenToDeviceKey::IdentityBufferBytes)) __builtin_trap();
  if (registry.GetValue(Hive::LocalMachine, m.PropertiesOf(m.other), ListenToDeviceKey::ListenValue)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Machine machine;
  FuzzedDataProvider input(data, size);
  CheckMeter(input);
  CheckNames(machine, input);
  CheckIdentity(machine, input);
  return 0;
}
