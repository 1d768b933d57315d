#pragma once
// Finding the device's capture side in Windows audio. Both roads know the device
// by the description the DirectSound capture enumeration gives to the capture
// device whose interface path starts with the device's USB path prefix.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace tonvex {

// The longest capture device name kept, in characters.
inline constexpr size_t CaptureDeviceNameChars = 259;

// "\\?\USB#VID_vvvv&PID_pppp" with four upper-case hex digits each.
std::u16string UsbPathPrefix(uint16_t vendorId, uint16_t productId);

// The description of the last capture device, in enumeration order, whose
// interface path starts with the prefix (without case); empty when none does.
std::u16string FindCaptureDeviceName(Audio& audio, uint16_t vendorId, uint16_t productId);

// The first active capture endpoint whose friendly name contains the capture
// device name (with case); nullptr when there is no name, no such endpoint, or
// a call on the way fails. Uses the calling thread's COM, which the program's
// start has initialised.
std::unique_ptr<AudioDevice> FindCaptureEndpoint(Audio& audio, uint16_t vendorId, uint16_t productId);

}  // namespace tonvex
