#pragma once
// The ports over the real Windows API, one object each, as the Platform the
// programs are built with.

#include "platform/Platform.h"
#include "platform/win32/Win32Crypto.h"
#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Profile.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32WindowSystem.h"
#include "platform/win32/audio/Win32Audio.h"
#include "platform/win32/devices/Win32DevicePorts.h"
#include "platform/win32/services/Win32Services.h"

namespace tonvex::win32 {

class Win32Platform {
 public:
  Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  tonvex::Platform& Platform() { return platform_; }

 private:
  Win32Environment environment_;
  Win32Files files_;
  Win32Profile profile_;
  Win32Registry registry_;
  Win32Crypto crypto_;
  Win32DevicePorts devices_;
  Win32WindowSystem windows_;
  Win32Audio audio_;
  Win32Services services_;
  tonvex::Platform platform_;
};

}  // namespace tonvex::win32
