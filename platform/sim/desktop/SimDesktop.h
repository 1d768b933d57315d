#pragma once
// The simulated machine's desktop: one clock, the window list, message queues,
// named mutexes, registered messages and the processes that run on it.
//
// Processes. Each simulated process (SimProcess) has its own program path,
// command line, message queue and windows. Its main thread is either a thread
// of its own, started with SimProcess::Run, or (for a process a test drives by
// hand) the thread that created it. Threads a program starts go through
// SimProcess::StartThread, so that the desktop knows them.
//
// Messages. A window belongs to its process's main thread. Posting is safe
// from any thread. A message sent to a window of the calling thread is
// delivered directly, as Windows does; one sent to another thread's window
// waits until that thread takes it: in GetMessage or PeekMessage, or while it
// waits for a send of its own. A send with a time-out gives up when the
// virtual clock passes its deadline, so a window whose thread is busy or not
// pumping costs virtual time, never a real hang.
//
// Time and waiting. The clock moves only when it is advanced: by Advance (the
// test's hand), by Sleep from a thread the desktop does not run (a test), or
// when every thread of the desktop waits and one of them waits for the clock
// (a sleep or a send's time-out), in which case a test thread waiting in
// WaitIdle, WaitForExit, Advance or a send runs it on to that point. Each
// event (a timer falling due, a scheduled machine event) is handled by the
// programs before the next one runs, so the programs see time pass in order.
//
// WaitIdle is the deterministic wait of a test: it returns when every thread
// of every process has handled all that was queued for it and waits for a
// message again (or has ended), with the clock run on through the sleeps and
// time-outs in between. A test posts input, plugs devices, advances the clock,
// waits until idle, then reads state.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Devices.h"
#include "platform/ShowCommand.h"
#include "platform/sim/desktop/SimClock.h"

namespace tonvex::sim {

class SimProcess;
struct SimProcessOptions;

// A message as a queue holds it or a send delivers it.
struct SimMessage {
  WindowHandle Window = 0;  // 0: a message of the thread (timers, quit)
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  uint32_t Time = 0;  // the tick count when it was posted or sent
  int32_t ScreenX = 0;  // the cursor then, in screen coordinates
  int32_t ScreenY = 0;
};

// Message numbers the desktop itself makes.
namespace SimMsg {
inline constexpr uint32_t Quit = 0x0012;   // WM_QUIT
inline constexpr uint32_t Timer = 0x0113;  // WM_TIMER
}  // namespace SimMsg

// A window as its maker describes it. The hooks run on the window's thread.
struct SimWindowSpec {
  std::u16string ClassName;
  std::u16string Caption;
  WindowHandle Parent = 0;  // a child window's parent; 0: a top-level window
  WindowHandle Owner = 0;   // a top-level window's owner
  bool Visible = false;
  // A message sent to the window; its result.
  std::function<intptr_t(const SimMessage&)> Proc;
  // ShowWindow and SetForegroundWindow from any thread of the desktop; empty:
  // the desktop records the new state itself.
  std::function<void(WindowHandle window, int32_t command)> Show;
  std::function<void(WindowHandle window)> Foreground;
};

// What every process can see of a window.
struct SimWindowInfo {
  uint32_t ProcessId = 0;
  std::u16string ClassName;
  std::u16string Caption;
  WindowHandle Parent = 0;
  WindowHandle Owner = 0;
  bool Visible = false;
  bool Minimized = false;
};

class SimDesktop {
 public:
  explicit SimDesktop(SimClock& clock);
  // Ends the processes still running (their waits end, GetMessage gives WM_QUIT) and waits for them.
  ~SimDesktop();
  SimDesktop(const SimDesktop&) = delete;
  SimDesktop& operator=(const SimDesktop&) = delete;

  SimClock& Clock() { return clock_; }
  // The clock cut to 32 bits, as GetTickCount and message times give it.
  uint32_t TickCount() const { return static_cast<uint32_t>(clock_.Now()); }

  // A new process; its main thread is the calling one until it is Run. The desktop owns it.
  SimProcess& CreateProcess(const SimProcessOptions& options);
  // Ends every process and waits for their threads (the destructor does it too).
  void Shutdown();

  // --- What tests do ---------------------------------------------------------
  // Waits until every thread of the desktop waits for a message (or has ended),
  // running the clock through their sleeps and time-outs. Throws when the
  // desktop stays busy for a long real time (a thread blocked outside it).
  void WaitIdle();
  // Moves the clock on, letting the programs handle each event before the next,
  // and returns idle at the new time.
  void Advance(uint64_t milliseconds);
  // Sleep of the calling thread: a thread the desktop runs waits for the clock
  // (without handling messages); any other thread advances it.
  void Sleep(uint64_t milliseconds);

  // --- Windows -------------------------------------------------------------
  WindowHandle CreateWindow(SimProcess& process, SimWindowSpec spec);
  // Its queued messages go with it; its child windows too.
  void DestroyWindow(WindowHandle window);
  std::optional<SimWindowInfo> Window(WindowHandle window) const;
  bool IsWindow(WindowHandle window) const { return Window(window).has_value(); }
  void SetWindowText(WindowHandle window, std::u16string_view text);
  // The window's state after a show command, recorded by its maker.
  void SetWindowShown(WindowHandle window, bool visible, bool minimized);
  // Top-level windows, topmost first (the order of a broadcast).
  std::vector<WindowHandle> TopLevelWindows() const;
  // FindWindowW: class and caption compared without case; 0 when none.
  WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) const;
  bool BringToTop(WindowHandle window);
  WindowHandle Foreground() const;
  // Makes the window the foreground one and brings it to the top; 0 clears the foreground.
  void SetForeground(WindowHandle window);
  // ShowWindow and SetForegroundWindow as any process calls them: run on the
  // window's thread through its maker's hooks. ShowWindow gives the window's
  // previous visibility.
  bool ShowWindow(WindowHandle window, ShowCommand command);
  bool ActivateForeground(WindowHandle window);
  // The cursor position on the screen (one for the whole desktop).
  void SetCursor(int32_t x, int32_t y);
  std::pair<int32_t, int32_t> Cursor() const;

  // --- Messages ------------------------------------------------------------
  // PostMessageW: to the queue of the window's thread; false for a window that
  // does not exist.
  bool Post(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
  // PostThreadMessage to a process's main thread (window 0).
  bool PostThread(SimProcess& process, uint32_t msg, uintptr_t wParam, intptr_t lParam);
  void PostQuit(SimProcess& process, int32_t exitCode);
  // SendMessageW, or SendMessageTimeoutW with a time-out: the window's result,
  // nullopt when the window does not exist, the time-out passed or its thread ended.
  std::optional<intptr_t> Send(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                               std::optional<uint32_t> timeoutMs = std::nullopt);
  // SendMessageTimeoutW to HWND_BROADCAST: every top-level window in turn.
  void Broadcast(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs);
  // GetMessage of a process's main thread: waits, handling sent messages,
  // until a message is queued; false for WM_QUIT (its wParam the exit code).
  bool GetMessage(SimProcess& process, SimMessage& message);
  // PeekMessage with removal: handles sent messages, then takes a queued one if there is one.
  bool PeekMessage(SimProcess& process, SimMessage& message);
  // MsgWaitForMultipleObjects of a process's main thread on another process:
  // handles sent messages and returns once a message is queued for it, a sent
  // one was handled or `until` has ended; false when none of that can happen
  // any more (everything waits for input that only a test can give).
  bool WaitForInput(SimProcess& process, SimProcess* until);
  size_t QueuedMessages(SimProcess& process) const;
  bool QuitPosted(SimProcess& process) const;

  // --- Timers --------------------------------------------------------------
  // A thread timer of the process: WM_TIMER (window 0, wParam = the id) when it
  // falls due, one pending message at most, as Windows coalesces them.
  uint32_t StartTimer(SimProcess& process, uint32_t intervalMs);
  void StopTimer(SimProcess& process, uint32_t id);
  std::vector<uint32_t> TimerIds(SimProcess& process) const;

  // --- Named objects -------------------------------------------------------
  // A handle on a named mutex; false when there is none of that name (open) or
  // the name is not valid. Handles live until closed or their process ends.
  std::optional<uint64_t> OpenMutex(SimProcess& process, std::u16string_view name, bool create);
  void CloseMutex(uint64_t handle);
  bool MutexExists(std::u16string_view name) const;
  // RegisterWindowMessageW: 0xC000 and on, one number per name without case; 0 for an empty or too long name.
  uint32_t RegisterWindowMessage(std::u16string_view name);

 private:
  friend class SimProcess;
  struct Job;
  struct WindowRecord;
  struct Waiter;
  struct WaitSpec;

  WindowRecord* Find(WindowHandle window);
  const WindowRecord* Find(WindowHandle window) const;
  // The calling thread is the window's; the caller holds the lock.
  bool OnWindowThread(const WindowRecord& window) const;
  // Runs `work` on the window's thread and gives its result; nullopt as Send does.
  std::optional<intptr_t> RunOnWindowThread(WindowHandle window, std::function<intptr_t()> work,
                                            std::optional<uint32_t> timeoutMs);
  SimMessage MakeMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) const;
  void Enqueue(SimProcess& process, const SimMessage& message);
  bool TakeMessage(SimProcess& process, SimMessage& message);
  void TimerDue(SimProcess* process, uint32_t id);
  void Changed();

  // The one wait of every thread; see the top of this file.
  void Wait(std::unique_lock<std::mutex>& lock, WaitSpec& spec);
  bool Quiescent() const;
  bool HasJobs(std::thread::id thread) const;
  bool RunOneJob(std::unique_lock<std::mutex>& lock, std::thread::id thread);
  bool Registered(std::thread::id thread) const;
  // worker 0: the process's main thread.
  void ThreadStarted(SimProcess& process, uint64_t worker);
  std::optional<int32_t> WaitForExit(SimProcess& process);
  void ThreadEnded(SimProcess& process, bool mainThread, int32_t exitCode, uint64_t worker);
  void WaitForThread(SimProcess& process, uint64_t worker);
  void EndProcess(SimProcess& process);

  SimClock& clock_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;  // counts changes, to tell a stuck desktop from a busy one
  bool shuttingDown_ = false;

  std::vector<std::unique_ptr<SimProcess>> processes_;
  uint32_t nextProcessId_ = 4;
  // Threads the desktop runs, and how many of them are outside a wait.
  std::map<std::thread::id, SimProcess*> registered_;
  std::map<std::thread::id, uint64_t> workerIds_;
  int32_t running_ = 0;
  std::vector<Waiter*> waiters_;
  std::optional<std::thread::id> driver_;

  std::map<WindowHandle, std::unique_ptr<WindowRecord>> windows_;
  std::vector<WindowHandle> zOrder_;  // top-level windows, topmost first
  WindowHandle nextWindow_ = 0x10010;
  WindowHandle foreground_ = 0;
  int32_t cursorX_ = 0;
  int32_t cursorY_ = 0;

  struct MutexHandle {
    std::u16string Name;
    uint32_t ProcessId = 0;
  };
  std::map<uint64_t, MutexHandle> mutexHandles_;
  uint64_t nextMutexHandle_ = 1;
  std::map<std::u16string, uint32_t> atoms_;
  uint32_t nextAtom_ = 0xC000;
};

}  // namespace tonvex::sim
