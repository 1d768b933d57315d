#pragma once
// A process of the simulated desktop: its program path and command line, its
// main thread's message queue and timers, its windows, named-mutex handles and
// threads, its exit code, and its own Platform (set by the machine that made
// it: per-process environment answers, machine-wide ports shared).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/desktop/SimDesktop.h"

namespace tonvex::sim {

class SimWindowSystem;

struct SimProcessOptions {
  std::u16string ProgramPath;
  std::u16string CommandLine;
};

class SimProcess {
 public:
  using Entry = std::function<int32_t(SimProcess& process)>;

  SimProcess(SimDesktop& desktop, uint32_t id, const SimProcessOptions& options);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  uint32_t Id() const { return id_; }
  const std::u16string& ProgramPath() const { return options_.ProgramPath; }
  const std::u16string& CommandLine() const { return options_.CommandLine; }
  SimDesktop& Desktop() { return desktop_; }

  // The process's ports; throws std::logic_error for a process made without a machine.
  tonvex::Platform& Platform();
  void AttachPlatform(tonvex::Platform& platform) { platform_ = &platform; }
  // This process's view of the desktop (also the windows port of its Platform).
  WindowSystem& Windows();

  // Runs the program: `entry` on a new main thread of the process; its result
  // is the exit code (1 when it throws). The process has ended when the entry
  // and every thread it started have returned; its windows and mutex handles
  // go then. Once only.
  void Run(Entry entry);
  // Another thread of the process (no message queue of its own); its id.
  uint64_t StartThread(std::function<void()> body);
  // Waits until that thread has ended, running the desktop meanwhile when the
  // caller is a test thread; at once when called on that thread itself.
  void WaitForThread(uint64_t thread);

  // TerminateProcess, as far as a simulation can: every wait of the process's
  // threads ends at once (GetMessage gives WM_QUIT, sends fail, sleeps return),
  // so its code runs out; WaitForExit then waits for that.
  void Terminate();

  bool Ended() const;
  std::optional<int32_t> ExitCode() const;
  // Waits until the process has ended, running the desktop as WaitIdle does;
  // nullopt when everything waits and the process has not ended (it needs input).
  std::optional<int32_t> WaitForExit();

 private:
  friend class SimDesktop;
  struct Timer {
    uint32_t Interval = 0;
    uint64_t Due = 0;  // 64-bit: a timer runs on past 2^32 ms like any other
    SimClock::EventId Event = 0;
    bool Scheduled = false;
  };

  SimDesktop& desktop_;
  const uint32_t id_;
  const SimProcessOptions options_;
  tonvex::Platform* platform_ = nullptr;
  std::unique_ptr<SimWindowSystem> windows_;

  // Guarded by the desktop's lock.
  std::thread::id mainThread_;
  bool started_ = false;
  bool terminating_ = false;
  int32_t liveThreads_ = 0;
  uint64_t nextThread_ = 1;
  std::vector<uint64_t> endedThreads_;
  bool ended_ = false;
  std::optional<int32_t> exitCode_;
  std::deque<SimMessage> queue_;
  bool quit_ = false;
  int32_t quitCode_ = 0;
  std::deque<std::shared_ptr<SimDesktop::Job>> inbox_;  // sent to its windows, waiting for its main thread
  uint64_t handledSends_ = 0;
  std::map<uint32_t, Timer> timers_;
  uint32_t nextTimer_ = 1;

  std::vector<std::thread> threads_;  // joined when the desktop shuts down
};

}  // namespace tonvex::sim
