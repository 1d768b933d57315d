#pragma once
// A device that lost its power comes back neutral while the panel still
// shows the user's settings. A user who wants them back on the device says
// so in the per-user configuration:
//
//   [Device]
//   ResendOnArrival=1
//
// Off by default: an arrival then sends only the LED and the driver
// extension's first requests, and the device keeps what it holds.

#include <string_view>

#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "platform/Platform.h"

namespace tonvex::shell {

inline constexpr std::u16string_view kResendSection = u"Device";
inline constexpr std::u16string_view kResendKey = u"ResendOnArrival";

// Whether the per-user configuration (%APPDATA%\<user data folder>\AudioConfig.cfg)
// holds a number other than 0 in the key; anything else is off.
bool ResendOnArrivalWanted(Platform& platform, std::u16string_view userDataFolder);

// The current equalizer (the selected preset, its switch and the 3D flag, the
// engine bit), 3D sound, room effect and virtual 7.1 layout to the device and
// its driver extension. The LED goes with every arrival already.
void ResendSettings(features::PanelContext& context, features::CEqualizer& equalizer,
                    const features::PanelActions& actions);

}  // namespace tonvex::shell
