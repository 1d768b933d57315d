#pragma once
// How a feature action reaches the chip: it opens the HID interface of the
// device in use, exchanges its reports and ends the sequence (the all-zero
// report, then the handle closes). A failed register operation closes the
// handle without the end-of-sequence report.

#include <memory>

#include "features/PanelContext.h"
#include "platform/Hid.h"

namespace tonvex::features {

// The device's HID interface by DeviceVid and DevicePid; nullptr when none answers.
std::unique_ptr<HidDevice> OpenDevice(const PanelContext& context);
// The end-of-sequence report, then the handle closes.
void EndSequence(std::unique_ptr<HidDevice>& device);

}  // namespace tonvex::features
