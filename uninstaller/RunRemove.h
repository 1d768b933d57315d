#pragma once
// The uninstaller's process entry, for any machine and window backend: the
// Windows program's wmain gives it the real ports and backend, the tests a
// simulated process's.

#include <cstdint>

#include "gui/Backend.h"
#include "platform/Platform.h"
#include "platform/Programs.h"

namespace tonvex::uninstaller {

// Builds the application (shown on the task bar, empty title), creates the
// main window and runs the message loop. An error that escapes is shown in
// the standard exception box. The exit code is 0.
int32_t RunRemove(Platform& platform, Programs& programs, gui::Backend& backend);

}  // namespace tonvex::uninstaller
