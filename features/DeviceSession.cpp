/*
 * Callers own the opened device; EndSequence empties their pointer, and calling it on an empty one
 * does nothing.
 */
#include "features/DeviceSession.h"

#include "device/HidChannel.h"

namespace tonvex::features {

std::unique_ptr<HidDevice> OpenDevice(const PanelContext& context) {
  return OpenHidDevice(context.Platform, context.Device.DeviceVid, context.Device.DevicePid);
}

void EndSequence(std::unique_ptr<HidDevice>& device) {
  if (!device) return;
  SendEndOfSequence(*device);
  device.reset();
}

}  // namespace tonvex::features
