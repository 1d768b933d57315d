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
  Environment& environment;
  Files& files;
  Profile& profile;
  Registry& registry;
  Crypto& crypto;
  Devices& devices;
  Hid& hid;
  ControlRequests& control;
  WindowSystem& windows;
  Audio& audio;
  Services& services;
};

}  // namespace tonvex
