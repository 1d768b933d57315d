/*
 * Gives one simulated process its window-system port by forwarding calls to the shared desktop.
 * The process is passed along where ownership matters: for mutex handles, worker threads and
 * messages without a window. Mutexes and workers come back as objects whose destructors close the
 * handle or wait for the thread, so the caller controls their lifetime by holding them.
 */
#include "platform/sim/desktop/SimWindowSystem.h"

#include "platform/sim/desktop/SimProcess.h"

namespace tonvex::sim {
namespace {

// Closes its handle unless the desktop closed it already (the process ended).
// The desktop outlives every process's code that can hold one.
class SimNamedMutex final : public NamedMutex {
 public:
  SimNamedMutex(SimDesktop& desktop, uint64_t handle) : desktop_(desktop), handle_(handle) {}
  ~SimNamedMutex() override { desktop_.CloseMutex(handle_); }

 private:
  SimDesktop& desktop_;
  uint64_t handle_;
};

class SimWorkerThread final : public WorkerThread {
 public:
  SimWorkerThread(SimProcess& process, uint64_t id) : process_(process), id_(id) {}
  // Blocks until the body has returned, so locals it captured by reference must be declared before
  // this object. If a test thread lets go at time 0 while the worker sleeps 300 ms, it continues
  // with the clock at 300.
  ~SimWorkerThread() override { process_.WaitForThread(id_); }

 private:
  SimProcess& process_;
  uint64_t id_;
};

}  // namespace

std::unique_ptr<WorkerThread> SimWindowSystem::StartThread(std::function<void()> body) {
  return std::make_unique<SimWorkerThread>(process_, process_.StartThread(std::move(body)));
}

std::unique_ptr<NamedMutex> SimWindowSystem::Open(std::u16string_view name, bool create) {
  auto handle = desktop_.OpenMutex(process_, name, create);
  // Null covers both a name that is not valid and, when only opening, one that nobody holds.
  if (!handle) return nullptr;
  return std::make_unique<SimNamedMutex>(desktop_, *handle);
}

std::unique_ptr<NamedMutex> SimWindowSystem::OpenMutex(std::u16string_view name) { return Open(name, false); }

std::unique_ptr<NamedMutex> SimWindowSystem::CreateMutex(std::u16string_view name) { return Open(name, true); }

uint32_t SimWindowSystem::RegisterWindowMessage(std::u16string_view name) {
  return desktop_.RegisterWindowMessage(name);
}

WindowHandle SimWindowSystem::FindWindow(std::u16string_view className, std::u16string_view caption) {
  return desktop_.FindWindow(className, caption);
}

bool SimWindowSystem::IsMinimized(WindowHandle window) {
  auto info = desktop_.Window(window);
  return info && info->Minimized;
}

bool SimWindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
  return desktop_.ShowWindow(window, command);
}

bool SimWindowSystem::BringToTop(WindowHandle window) { return desktop_.BringToTop(window); }

bool SimWindowSystem::SetForegroundWindow(WindowHandle window) { return desktop_.ActivateForeground(window); }

intptr_t SimWindowSystem::SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // No time-out is passed, so this waits as long as the window's thread is busy. A failed send
  // gives 0, which callers cannot tell from a window that answered 0.
  return desktop_.Send(window, msg, wParam, lParam).value_or(0);
}

bool SimWindowSystem::PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Window 0 means the main thread of this port's process, even when a worker thread makes the
  // call.
  if (window == 0) return desktop_.PostThread(process_, msg, wParam, lParam);
  return desktop_.Post(window, msg, wParam, lParam);
}

bool SimWindowSystem::BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t /*flags*/,
                                       uint32_t timeoutMs) {
  desktop_.Broadcast(msg, wParam, lParam, timeoutMs);
  return true;
}

}  // namespace tonvex::sim
