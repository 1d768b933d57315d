/*
 * Starts the threads of a simulated process and answers for its state. Run and StartThread count a
 * thread as live and running under the desktop's lock, then launch it; the thread reports to the
 * desktop before and after its body. Flags and the exit code are read under that same lock, while
 * waits are handed to the desktop, which can run the clock meanwhile.
 */
#include "platform/sim/desktop/SimProcess.h"

#include <stdexcept>

#include "platform/sim/desktop/SimWindowSystem.h"

namespace tonvex::sim {

SimProcess::SimProcess(SimDesktop& desktop, uint32_t id, const SimProcessOptions& options)
    : desktop_(desktop),
      id_(id),
      options_(options),
      windows_(std::make_unique<SimWindowSystem>(desktop, *this)),
      mainThread_(std::this_thread::get_id()) {}

SimProcess::~SimProcess() = default;

Platform& SimProcess::Platform() {
  if (platform_ == nullptr) throw std::logic_error("this simulated process has no machine ports");
  return *platform_;
}

WindowSystem& SimProcess::Windows() { return *windows_; }

void SimProcess::Run(Entry entry) {
  std::lock_guard guard(desktop_.lock_);
  if (started_ || ended_) throw std::logic_error("a simulated process runs once");
  started_ = true;
  ++liveThreads_;
  ++desktop_.running_;  // busy from now on, before its thread is even scheduled
  threads_.emplace_back([this, entry = std::move(entry)] {
    desktop_.ThreadStarted(*this, 0);
    int32_t code = 1;
    try {
      code = entry(*this);
    } catch (...) {
      code = 1;  // an error that escaped the program ends it
    }
    // Reached after a throw too: an exception leaving the thread function would call
    // std::terminate and take the whole test program down.
    desktop_.ThreadEnded(*this, true, code, 0);
  });
}

uint64_t SimProcess::StartThread(std::function<void()> body) {
  std::lock_guard guard(desktop_.lock_);
  if (ended_) throw std::logic_error("the simulated process has ended");
  ++liveThreads_;
  ++desktop_.running_;
  // Worker ids start at 1, since 0 stands for the main thread in ThreadStarted and ThreadEnded.
  const uint64_t id = nextThread_++;
  threads_.emplace_back([this, id, body = std::move(body)] {
    desktop_.ThreadStarted(*this, id);
    try {
      body();
    } catch (...) {
      // a worker's escaped error ends the worker only
    }
    desktop_.ThreadEnded(*this, false, 0, id);
  });
  return id;
}

void SimProcess::WaitForThread(uint64_t thread) { desktop_.WaitForThread(*this, thread); }

void SimProcess::Terminate() {
  std::lock_guard guard(desktop_.lock_);
  terminating_ = true;
  desktop_.Changed();
}

bool SimProcess::Ended() const {
  std::lock_guard guard(desktop_.lock_);
  return ended_;
}

std::optional<int32_t> SimProcess::ExitCode() const {
  std::lock_guard guard(desktop_.lock_);
  // The main thread may return 7 while a worker still runs; callers see nullopt until the whole
  // process has ended.
  return ended_ ? exitCode_ : std::nullopt;
}

std::optional<int32_t> SimProcess::WaitForExit() { return desktop_.WaitForExit(*this); }

}  // namespace tonvex::sim
