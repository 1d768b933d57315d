#pragma once
// The device LED switch's command.

#include <cstdint>

#include "features/PanelContext.h"

namespace tonvex::features {

// On reads the pins (the answer is not used), off writes all ten pins 0; the
// end-of-sequence report follows a command that went through.
void SetLed(const PanelContext& context, int32_t on);

}  // namespace tonvex::features
