#pragma once
// The set of ports handed to the programs' main windows when they are built.
// The win32 implementation calls Windows; the simulated machine (platform/sim)
// is a small Windows of its own for tests, tools and the demo device.

#include "platform/Audio.h"
#include "platform/ControlRequests.h"
#include "platform/Crypto.h"
#include "platform/Devices.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Hid.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "platform/WindowSystem.h"
#include "platform/Services.h"

namespace tonvex {

struct Platform {
  tonvex::Environment& Environment;
  tonvex::Files& Files;
  tonvex::Profile& Profile;
  tonvex::Registry& Registry;
  tonvex::Crypto& Crypto;
  tonvex::Devices& Devices;
  tonvex::Hid& Hid;
  ControlRequests& Control;
  WindowSystem& Windows;
  tonvex::Audio& Audio;
  tonvex::Services& Services;
};

}  // namespace tonvex
