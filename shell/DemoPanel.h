#pragma once
// The panel with the demo device: "/demo" on the command line runs the real
// panel with a simulated chip, driver extension and microphone in place of
// the machine's devices and audio, so that every page can be tried without
// the hardware. Its tray menu then carries one more item that unplugs the
// device and plugs it in again. TONVEX_DEMO_LOG names a file that receives
// every report and request the panel sends to it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Backend.h"
#include "platform/Platform.h"

namespace tonvex::shell {

// Not "-start", which starts the panel hidden: the two combine.
inline constexpr std::u16string_view kDemoSwitch = u"/demo";
inline constexpr std::u16string_view kDemoLogVariable = u"TONVEX_DEMO_LOG";
// The tray item's captions while the device is plugged in and while it is not.
inline constexpr std::u16string_view kDemoUnplugCaption = u"Unplug demo device";
inline constexpr std::u16string_view kDemoPlugCaption = u"Plug in demo device";

// One of the arguments (after the program's own name) is the demo switch, in any case.
bool HasDemoSwitch(const std::vector<std::u16string>& arguments);

// What advances the demo microphone: the wall clock (a thread of the demo
// device's own), or nothing (tests of the simulated machine drive their clock).
enum class DemoClock { RealTime, Test };

// RunPanel on `real` with the demo device attached.
int32_t RunDemoPanel(Platform& real, gui::Backend& backend, DemoClock clock = DemoClock::RealTime);

}  // namespace tonvex::shell
