/*
 * Finds the device's capture endpoint in two steps, since its USB IDs are matched against
 * DirectSound interface paths and not against the endpoints. The IDs give a path prefix, the
 * prefix gives a description, and that description is then sought in the friendly names of the
 * active endpoints.
 */
#include "device/audio/CaptureDevice.h"

#include <vector>

#include "platform/Text.h"

namespace tonvex {

namespace {

void AppendHex4(std::u16string& text, uint16_t value) {
  // Goes from the top nibble down and keeps leading zeros, so 0x02AB becomes "02AB".
  for (int shift = 12; shift >= 0; shift -= 4) {
    const unsigned digit = (value >> shift) & 0xF;
    text += static_cast<char16_t>(digit < 10 ? u'0' + digit : u'A' + digit - 10);
  }
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::u16string UsbPathPrefix(uint16_t vendorId, uint16_t productId) {
  std::u16string prefix = u"\\\\?\\USB#VID_";
  AppendHex4(prefix, vendorId);
  prefix += u"&PID_";
  AppendHex4(prefix, productId);
  return prefix;
}

std::u16string FindCaptureDeviceName(Audio& audio, uint16_t vendorId, uint16_t productId) {
  const std::u16string prefix = UsbPathPrefix(vendorId, productId);
  std::u16string name;
  std::vector<CaptureDeviceInfo> devices;
  audio.EnumerateCaptureDevices(devices);
  // Every device is looked at: when several match, the last one wins.
  for (const auto& device : devices) {
    if (!device.Id || !device.InterfacePath) continue;  // the default device has no identity
    if (StartsWithNoCase(*device.InterfacePath, prefix)) {
      // A longer description is cut, which still allows a match because the endpoint search looks
      // for a substring.
      name = device.Description.substr(0, std::min(device.Description.size(), CaptureDeviceNameChars));
    }
  }
  return name;
}

std::unique_ptr<AudioDevice> FindCaptureEndpoint(Audio& audio, uint16_t vendorId, uint16_t productId) {
  const std::u16string name = FindCaptureDeviceName(audio, vendorId, productId);
  // An empty name occurs in every string, so without this return the first endpoint with a text
  // name would match.
  if (name.empty()) return nullptr;
  auto enumerator = audio.CreateDeviceEnumerator();
  if (!enumerator) return nullptr;
  auto endpoints = enumerator.Object->EnumActiveCaptureEndpoints();
  if (!endpoints) return nullptr;
  uint32_t count = 0;
  if (!ComSucceeded(endpoints.Object->GetCount(count))) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    auto endpoint = endpoints.Object->Item(i);
    // A failure here or below ends the whole search, even if a later endpoint would match.
    if (!endpoint) return nullptr;
    auto store = endpoint.Object->OpenPropertyStore();
    if (!store) return nullptr;
    PropertyValue friendlyName;
    if (!ComSucceeded(store.Object->GetValue(DeviceFriendlyNameKey, friendlyName))) return nullptr;
    if (friendlyName.Type == PropertyType::Text && friendlyName.Text.find(name) != std::u16string::npos) {
      // Ownership of the endpoint moves to the caller.
      return std::move(endpoint.Object);
    }
  }
  return nullptr;
}

}  // namespace tonvex
