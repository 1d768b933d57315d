#pragma once
// The panel's process entry, for any machine and window backend: the
// Windows program's wmain gives it the real ports and backend, the scenario
// tests a simulated process's.

#include <cstdint>
#include <functional>

#include "gui/Backend.h"
#include "platform/Platform.h"

namespace tonvex::shell {

class TAudioMainForm;

// Builds the application, creates the main window (its start-up sequence),
// runs the message loop until the application terminates and destroys the
// windows (the shut-down sequence). An error raised while the window is
// created is shown in the standard exception box. A second instance ends
// at once. The exit code is 0. `prepare`, when given, sees the main window
// of a first instance once it is created, before the message loop runs.
int32_t RunPanel(Platform& platform, gui::Backend& backend,
                 const std::function<void(TAudioMainForm&)>& prepare = {});

}  // namespace tonvex::shell
