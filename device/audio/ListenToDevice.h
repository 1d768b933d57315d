#pragma once
// Listen-to-device: the system's playback of a capture endpoint through the
// speakers, switched by writing two properties of every capture endpoint whose
// identity names the device, in the registry's 64-bit view. The audio service
// reads them when it starts (see AudioService.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tonvex {

namespace ListenToDeviceKey {
// Below HKEY_LOCAL_MACHINE: one subkey per capture endpoint, each with Properties.
inline constexpr std::u16string_view CaptureEndpoints =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices\\Audio\\Capture";
inline constexpr std::u16string_view Properties = u"Properties";
inline constexpr std::u16string_view IdentityValue = u"{233164c8-1b2c-4c7d-bc68-b671687a2567},1";
inline constexpr std::u16string_view ListenValue = u"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},1";
inline constexpr std::u16string_view ListenValue4 = u"{24dbb0fc-9311-4b3d-9cf0-18ff155639d4},4";
// The identity is read into a buffer of this size; a longer one is passed over.
inline constexpr uint32_t IdentityBufferBytes = 260;
inline constexpr size_t EndpointNameChars = 259;
}  // namespace ListenToDeviceKey

// The 16 bytes both values get: a boolean property value, on (0xFFFF) or off.
std::array<uint8_t, 16> ListenToDeviceValue(bool on);

// Lower-case hexadecimal without leading zeros: 0x02AB is "2ab".
std::u16string ShortHex(uint16_t value);

// Writes both values, on or off, to every capture endpoint whose identity holds
// the vendor and the product ID as ShortHex text (with case), each past its
// first character. Keys and values that cannot be opened, read or written are
// passed over.
void SetListenToDevice(Registry& registry, uint32_t on, uint16_t vendorId, uint16_t productId);

}  // namespace tonvex
