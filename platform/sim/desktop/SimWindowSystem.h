#pragma once
// The window-system port of one simulated process, over the desktop it runs on:
// its mutex handles are its own (they go when it ends), everything else is the
// desktop's, shared by every process.

#include "platform/WindowSystem.h"
#include "platform/sim/desktop/SimDesktop.h"

namespace tonvex::sim {

class SimWindowSystem final : public WindowSystem {
 public:
  SimWindowSystem(SimDesktop& desktop, SimProcess& process) : desktop_(desktop), process_(process) {}

  std::unique_ptr<NamedMutex> OpenMutex(std::u16string_view name) override;
  std::unique_ptr<NamedMutex> CreateMutex(std::u16string_view name) override;
  uint32_t RegisterWindowMessage(std::u16string_view name) override;
  WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) override;
  bool IsMinimized(WindowHandle window) override;
  bool ShowWindow(WindowHandle window, ShowCommand command) override;
  bool BringToTop(WindowHandle window) override;
  bool SetForegroundWindow(WindowHandle window) override;
  intptr_t SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                        uint32_t timeoutMs) override;
  // A thread of the simulated process (SimProcess::StartThread).
  std::unique_ptr<WorkerThread> StartThread(std::function<void()> body) override;

 private:
  std::unique_ptr<NamedMutex> Open(std::u16string_view name, bool create);

  SimDesktop& desktop_;
  SimProcess& process_;
};

}  // namespace tonvex::sim
