#include "features/DeviceSession.h"

#include "device/HidChannel.h"

namespace tonvex::features {

std::unique_ptr<HidDevice> OpenDevice(const PanelContext& context) {
  return OpenHidDevice(context.platform, context.device.DeviceVid, context.device.DevicePid);
}

void EndSequence(std::unique_ptr<HidDevice>& device) {
  if (!device) return;
  SendEndOfSequence(*device);
  device.reset();
}

}  // namespace tonvex::features
