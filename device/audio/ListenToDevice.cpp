/*
 * Switches listen-to-device by walking the capture endpoints in the registry and writing the same
 * binary value to two properties of each one that names the device. Failures are not reported, so
 * the caller cannot tell whether any endpoint was changed.
 */
#include "device/audio/ListenToDevice.h"

#include <vector>

namespace tonvex {

namespace {

constexpr uint16_t BooleanVariant = 0x000B;  // VT_BOOL

// Whether `part` occurs in `text` starting after its first character.
bool OccursPastFirst(std::u16string_view text, std::u16string_view part) {
  return text.size() > 1 && text.find(part, 1) != std::u16string_view::npos;
}

bool NamesDevice(RegKey& properties, const std::u16string& vid, const std::u16string& pid) {
  RegValue identity;
  // An identity that does not fit the buffer fails the query, and the endpoint then counts as
  // another device.
  if (properties.QueryValue(ListenToDeviceKey::IdentityValue, identity, ListenToDeviceKey::IdentityBufferBytes) !=
      RegResult::Success) {
    return false;
  }
  if (identity.Type != RegType::String && identity.Type != RegType::ExpandString) return false;
  const std::u16string text = identity.AsString();
  return OccursPastFirst(text, vid) && OccursPastFirst(text, pid);
}

}  // namespace

std::array<uint8_t, 16> ListenToDeviceValue(bool on) {
  std::array<uint8_t, 16> bytes{};
  // The type goes in low byte first, giving 0B 00. Byte 4 is 1 for both on and off.
  bytes[0] = static_cast<uint8_t>(BooleanVariant);
  bytes[1] = static_cast<uint8_t>(BooleanVariant >> 8);
  bytes[4] = 1;
  // True is 0xFFFF in a VT_BOOL, not 1; off leaves these bytes zero.
  if (on) bytes[8] = bytes[9] = 0xFF;
  return bytes;
}

std::u16string ShortHex(uint16_t value) {
  std::u16string text;
  // The body runs at least once, so 0 gives "0" and not an empty text, which would be found in
  // nearly any identity.
  do {
    const unsigned digit = value & 0xF;
    text.insert(text.begin(), static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10));
    value = static_cast<uint16_t>(value >> 4);
  } while (value != 0);
  return text;
}

void SetListenToDevice(Registry& registry, uint32_t on, uint16_t vendorId, uint16_t productId) {
  auto endpoints =
      registry.OpenKey(Hive::LocalMachine, ListenToDeviceKey::CaptureEndpoints, RegView::Force64, RegAccess::Read);
  if (!endpoints.Key) return;
  const std::u16string vid = ShortHex(vendorId), pid = ShortHex(productId);
  const auto bytes = ListenToDeviceValue(on != 0);
  const RegValue value = RegValue::FromBinary(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::u16string name;
  // The first result other than Success ends the walk, whether the subkeys have run out or the
  // call failed.
  for (uint32_t index = 0; endpoints.Key->EnumSubKey(index, name) == RegResult::Success; ++index) {
    if (name.size() > ListenToDeviceKey::EndpointNameChars) continue;
    const std::u16string path = std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" + name + u"\\" +
                                std::u16string(ListenToDeviceKey::Properties);
    // Opened for reading first, so that full access is requested only for endpoints that match.
    auto properties = registry.OpenKey(Hive::LocalMachine, path, RegView::Force64, RegAccess::Read);
    if (!properties.Key || !NamesDevice(*properties.Key, vid, pid)) continue;
    auto writable = registry.OpenKey(Hive::LocalMachine, path, RegView::Force64, RegAccess::AllAccess);
    if (!writable.Key) continue;
    writable.Key->SetValue(ListenToDeviceKey::ListenValue, value);
    writable.Key->SetValue(ListenToDeviceKey::ListenValue4, value);
    // Asks for the key to be written to disk now and not at the system's leisure.
    writable.Key->Flush();
  }
}

}  // namespace tonvex
