/*
 * Each command opens its own device handle and drops it on return; a device that cannot be opened
 * ends it silently.
 */
#include "features/Led.h"

#include "device/HidChannel.h"
#include "features/DeviceSession.h"

namespace tonvex::features {

void SetLed(const PanelContext& context, int32_t on) {
  std::unique_ptr<HidDevice> device = OpenDevice(context);
  if (!device) return;
  GpioPins pins{};
  const uint32_t result = on != 0 ? ReadGpio(*device, pins) : WriteGpio(*device, pins);
  if (result == 0) SendEndOfSequence(*device);
}

}  // namespace tonvex::features
