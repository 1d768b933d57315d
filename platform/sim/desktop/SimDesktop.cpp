/*
 * Runs the windows, message queues, timers, sleeps and named mutexes of simulated processes on
 * real threads but in virtual time. lock_ guards the shared state, and a change that a waiter may
 * depend on calls Changed, which wakes the threads blocked in Wait to test their conditions again.
 * Posted messages go to a process's queue_, sent ones to its inbox_ as jobs that its main thread
 * runs while it waits or peeks. When the program threads all wait and no condition holds, one test
 * thread inside Wait runs the next clock event. Clock events, window procedures and hooks run
 * without lock_, since they may take it themselves.
 */
#include "platform/sim/desktop/SimDesktop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/Text.h"
#include "platform/sim/desktop/SimProcess.h"

namespace tonvex::sim {

namespace {

// A test thread that sees no change at all for this long while it waits on the
// desktop has a thread blocked outside it (or waits for what cannot come).
constexpr std::chrono::seconds kStuckAfter{30};

// ShowWindow's commands as the desktop records them on a window of its own.
void ApplyShowCommand(int32_t command, bool& visible, bool& minimized) {
  // Hiding and the default commands leave the minimized flag alone: a minimized window given 5
  // turns visible but stays minimized, while 9 clears the flag.
  switch (command) {
    case 0:  // SW_HIDE
      visible = false;
      break;
    case 2:   // SW_SHOWMINIMIZED
    case 6:   // SW_MINIMIZE
    case 7:   // SW_SHOWMINNOACTIVE
    case 11:  // SW_FORCEMINIMIZE
      visible = true;
      minimized = true;
      break;
    case 1:   // SW_SHOWNORMAL
    case 3:   // SW_SHOWMAXIMIZED
    case 9:   // SW_RESTORE
    case 10:  // SW_SHOWDEFAULT
      visible = true;
      minimized = false;
      break;
    default:  // SW_SHOW, SW_SHOWNOACTIVATE, SW_SHOWNA
      visible = true;
      break;
  }
}

// Mutex names: "Local\" is this session's namespace, the one without a prefix;
// "Global\" is another; past the prefix a name holds no backslash.
std::optional<std::u16string> MutexKey(std::u16string_view name) {
  // App and Local\App both give the key App, while Global\App keeps its prefix and so names
  // another mutex. A bare prefix or a further backslash, as in A\B, gives no key.
  constexpr std::u16string_view local = u"Local\\";
  constexpr std::u16string_view global = u"Global\\";
  std::u16string key;
  if (name.starts_with(local)) {
    name.remove_prefix(local.size());
  } else if (name.starts_with(global)) {
    name.remove_prefix(global.size());
    key = global;
  }
  if (name.empty() || name.find(u'\\') != std::u16string_view::npos) return std::nullopt;
  return key + std::u16string(name);
}

constexpr size_t kLongestAtomName = 255;

}  // namespace

// A message sent to another thread's window (or a show or foreground request):
// it waits in that thread's inbox until the thread takes it.
struct SimDesktop::Job {
  // Shared by the inbox, the sender and its deadline event, since a sender that timed out leaves
  // while the job is still queued. Result, Done and TimedOut are written under lock_.
  std::function<intptr_t()> Work;
  intptr_t Result = 0;
  bool Done = false;
  bool TimedOut = false;
};

struct SimDesktop::WindowRecord {
  WindowHandle Handle = 0;
  SimProcess* Process = nullptr;
  SimWindowSpec Spec;
  bool Minimized = false;
};

// A thread inside Wait.
struct SimDesktop::Waiter {
  std::thread::id Thread;
  bool Registered = false;
  bool Pumps = false;  // handles messages sent to its windows meanwhile
  bool Busy = false;   // handling one right now
  const std::function<bool()>* Ready = nullptr;
};

struct SimDesktop::WaitSpec {
  // A test thread looking for quiet calls this too, through Quiescent, so it must not take lock_
  // or change anything, and what it captures by reference has to outlive the wait.
  std::function<bool()> Ready;  // read under the lock
  bool Pumps = false;
  // For a test thread: run the clock to this time, then return.
  std::optional<uint64_t> Until;
  // For a test thread: return once nothing more happens by itself.
  bool ReturnWhenIdle = false;
};

SimDesktop::SimDesktop(SimClock& clock) : clock_(clock) {}

SimDesktop::~SimDesktop() { Shutdown(); }

SimProcess& SimDesktop::CreateProcess(const SimProcessOptions& options) {
  std::lock_guard guard(lock_);
  processes_.push_back(std::make_unique<SimProcess>(*this, nextProcessId_, options));
  nextProcessId_ += 4;
  return *processes_.back();
}

// Makes the threads leave their waits and returns once all have ended. It has to be called from
// outside the program threads: one of them would be counted in liveThreads_ and wait for itself. A
// second call, as from the destructor, finds no threads or timers left.
void SimDesktop::Shutdown() {
  std::vector<std::thread> threads;
  {
    std::unique_lock lock(lock_);
    shuttingDown_ = true;
    Changed();
    changed_.wait(lock, [&] {
      return std::all_of(processes_.begin(), processes_.end(), [](const auto& p) { return p->liveThreads_ == 0; });
    });
    for (auto& process : processes_) {
      for (auto& thread : process->threads_) threads.push_back(std::move(thread));
      process->threads_.clear();
      // The clock is only referenced and may outlive the desktop, so no timer event that captures
      // this may stay on it.
      for (auto& [id, timer] : process->timers_) clock_.Cancel(timer.Event);
      process->timers_.clear();
    }
  }
  for (auto& thread : threads) {
    if (thread.joinable()) thread.join();
  }
}

void SimDesktop::Changed() {
  ++generation_;
  changed_.notify_all();
}

bool SimDesktop::Registered(std::thread::id thread) const { return registered_.contains(thread); }

// --- Waiting -------------------------------------------------------------------

bool SimDesktop::HasJobs(std::thread::id thread) const {
  return std::any_of(processes_.begin(), processes_.end(),
                     [&](const auto& p) { return p->mainThread_ == thread && !p->inbox_.empty(); });
}

// Takes the oldest job of the first process whose main thread this is, runs it and publishes the
// result. It enters and leaves with lock_ held but drops it during the work, so callers must check
// again whatever they read before.
bool SimDesktop::RunOneJob(std::unique_lock<std::mutex>& lock, std::thread::id thread) {
  for (auto& process : processes_) {
    if (process->mainThread_ != thread || process->inbox_.empty()) continue;
    std::shared_ptr<Job> job = process->inbox_.front();
    process->inbox_.pop_front();
    Waiter* self = nullptr;
    for (Waiter* waiter : waiters_) {
      // The last match wins: a window procedure that waits again adds a second waiter for its
      // thread, and the innermost one is running this job.
      if (waiter->Thread == thread) self = waiter;
    }
    // A program thread inside Wait is not counted in running_, so this flag is what keeps the
    // clock still while it works.
    if (self) self->Busy = true;
    lock.unlock();
    intptr_t result = 0;
    try {
      result = job->Work();
    } catch (...) {
      result = 0;  // a window procedure's error ends at its window
    }
    lock.lock();
    if (self) self->Busy = false;
    ++process->handledSends_;
    job->Result = result;
    job->Done = true;
    Changed();
    return true;
  }
  return false;
}

// True when nothing can move without the clock: no program thread runs, no waiter is handling a
// message, and none has a condition that holds or a job it would take. A waiter that was notified
// but is not awake yet still counts through its condition, so the clock cannot overtake it.
bool SimDesktop::Quiescent() const {
  if (running_ > 0) return false;
  for (const Waiter* waiter : waiters_) {
    if (waiter->Busy) return false;
    if (waiter->Ready && *waiter->Ready && (*waiter->Ready)()) return false;
    if (waiter->Pumps && HasJobs(waiter->Thread)) return false;
  }
  return true;
}

// Blocks until the condition holds, the desktop shuts down or the calling program thread's process
// is terminating; a test thread may also leave by Until or ReturnWhenIdle. It does not say which,
// so callers check their own state afterwards. lock must be held on entry; it is dropped while
// sleeping, running a job or running the clock.
void SimDesktop::Wait(std::unique_lock<std::mutex>& lock, WaitSpec& spec) {
  const std::thread::id me = std::this_thread::get_id();
  Waiter waiter{me, Registered(me), spec.Pumps, false, &spec.Ready};
  // A guard, so that running_, the waiter list and the driver are put right on every way out,
  // exceptions included.
  struct Enrolment {
    SimDesktop& desktop;
    Waiter& waiter;
    Enrolment(SimDesktop& d, Waiter& w) : desktop(d), waiter(w) {
      desktop.waiters_.push_back(&waiter);
      if (waiter.Registered) --desktop.running_;
      desktop.Changed();
    }
    ~Enrolment() {
      std::erase(desktop.waiters_, &waiter);
      if (waiter.Registered) ++desktop.running_;
      if (desktop.driver_ == waiter.Thread) desktop.driver_.reset();
      desktop.Changed();
    }
  } enrolment(*this, waiter);

  uint64_t seen = generation_;
  auto stuckAt = std::chrono::steady_clock::now() + kStuckAfter;
  for (;;) {
    if (spec.Pumps && RunOneJob(lock, me)) continue;
    if (spec.Ready && spec.Ready()) return;
    if (shuttingDown_ || (waiter.Registered && registered_.at(me)->terminating_)) return;
    // One test thread drives at a time, since lock_ is released during RunNext and a second one
    // could otherwise step in there.
    if (!waiter.Registered && (!driver_ || *driver_ == me) && Quiescent()) {
      // Nothing happens without the clock: a test thread runs it on, to the
      // time asked for or to the next thread that waits for it.
      driver_ = me;
      // Without Until the clock runs only towards an event that ends a thread's wait. With a timer
      // due at 50 and a sleep ending at 80 the limit is 80: the timer runs first, the program
      // handles its message, and then the sleep ends. With timers alone there is no limit, so a
      // periodic timer cannot keep an idle desktop running forever.
      const std::optional<uint64_t> limit = spec.Until ? spec.Until : clock_.NextWake();
      if (limit) {
        // The event's action takes lock_ itself, so holding it here would deadlock.
        lock.unlock();
        const bool ran = clock_.RunNext(*limit);
        lock.lock();
        if (ran) {
          Changed();
          continue;
        }
      }
      if (spec.Until) {
        clock_.MoveTo(*spec.Until);
        return;
      }
      if (spec.ReturnWhenIdle) return;
      driver_.reset();  // settled: another test thread may run the clock meanwhile
    }
    if (waiter.Registered) {
      changed_.wait(lock);
      continue;
    }
    // The limit is real time and starts afresh after each change, so a long test passes as long as
    // something keeps happening.
    if (changed_.wait_until(lock, stuckAt) == std::cv_status::timeout && generation_ == seen) {
      throw std::runtime_error("the simulated desktop is stuck: a thread waits outside it");
    }
    if (generation_ != seen) {
      seen = generation_;
      stuckAt = std::chrono::steady_clock::now() + kStuckAfter;
    }
  }
}

void SimDesktop::WaitIdle() {
  std::unique_lock lock(lock_);
  // A program thread can neither run the clock nor settle inside Wait, so without this check it
  // would stay blocked.
  if (Registered(std::this_thread::get_id())) throw std::logic_error("WaitIdle is for a test thread");
  WaitSpec spec;
  spec.ReturnWhenIdle = true;
  Wait(lock, spec);
}

void SimDesktop::Advance(uint64_t milliseconds) {
  std::unique_lock lock(lock_);
  if (Registered(std::this_thread::get_id())) throw std::logic_error("Advance is for a test thread");
  const uint64_t now = clock_.Now();
  WaitSpec spec;
  spec.Until = milliseconds > UINT64_MAX - now ? UINT64_MAX : now + milliseconds;
  Wait(lock, spec);
}

// For a test thread sleeping means running the clock; a program thread schedules its wake-up and
// waits for another thread to run it. It takes no sent messages meanwhile, as Pumps stays false.
void SimDesktop::Sleep(uint64_t milliseconds) {
  std::unique_lock lock(lock_);
  if (!Registered(std::this_thread::get_id())) {
    lock.unlock();
    Advance(milliseconds);
    return;
  }
  // Shared with the event: when the wait ends early, the clock may already have taken the action
  // out to run it, where Cancel no longer reaches it.
  auto woke = std::make_shared<bool>(false);
  const SimClock::EventId wake = clock_.After(
      milliseconds,
      [this, woke] {
        std::lock_guard guard(lock_);
        *woke = true;
        Changed();
      },
      true);
  WaitSpec spec;
  spec.Ready = [woke] { return *woke; };
  Wait(lock, spec);
  clock_.Cancel(wake);
}

// --- Threads ---------------------------------------------------------------------

void SimDesktop::WaitForThread(SimProcess& process, uint64_t worker) {
  std::unique_lock lock(lock_);
  auto self = workerIds_.find(std::this_thread::get_id());
  if (self != workerIds_.end() && self->second == worker) return;  // a thread never waits for itself
  WaitSpec spec;
  // Holds at once for a worker that ended before the call, because endedThreads_ keeps its number.
  // Without Pumps, a main thread waiting here leaves sent messages in its inbox.
  spec.Ready = [&] {
    return std::find(process.endedThreads_.begin(), process.endedThreads_.end(), worker) !=
           process.endedThreads_.end();
  };
  Wait(lock, spec);
}

// Runs on the new thread itself, with 0 standing for the main thread. It does not raise running_,
// though Wait and ThreadEnded lower it: the thread has to be counted before it gets here, or the
// desktop could look quiet while it starts.
void SimDesktop::ThreadStarted(SimProcess& process, uint64_t worker) {
  std::lock_guard guard(lock_);
  registered_[std::this_thread::get_id()] = &process;
  if (worker == 0) {
    process.mainThread_ = std::this_thread::get_id();
  } else {
    workerIds_[std::this_thread::get_id()] = worker;
  }
  Changed();
}

// Gives no value if the desktop settles or shuts down while the process is still alive. For a test
// thread, sleeps that only need the clock are run to their end first.
std::optional<int32_t> SimDesktop::WaitForExit(SimProcess& process) {
  std::unique_lock lock(lock_);
  WaitSpec spec;
  spec.Ready = [&process] { return process.ended_; };
  spec.ReturnWhenIdle = true;
  Wait(lock, spec);
  return process.ended_ ? process.exitCode_ : std::nullopt;
}

// The process ends with its last thread, not with its main one: if main returns 3 while a worker
// still runs, 3 is stored and ended_ follows when the worker is done.
void SimDesktop::ThreadEnded(SimProcess& process, bool mainThread, int32_t exitCode, uint64_t worker) {
  std::lock_guard guard(lock_);
  registered_.erase(std::this_thread::get_id());
  workerIds_.erase(std::this_thread::get_id());
  --running_;
  if (mainThread) process.exitCode_ = exitCode;
  if (worker != 0) process.endedThreads_.push_back(worker);
  // A process the test drives by hand lives on with the test's thread.
  if (--process.liveThreads_ == 0 && process.started_) EndProcess(process);
  Changed();
}

// As Windows does at a process's end: its windows, handles and timers go.
void SimDesktop::EndProcess(SimProcess& process) {
  // Needs lock_. Senders waiting on this process see ended_ and give up, so clearing the inbox
  // below strands none of them.
  process.ended_ = true;
  if (!process.exitCode_) process.exitCode_ = 0;
  std::vector<WindowHandle> windows;
  for (const auto& [handle, window] : windows_) {
    if (window->Process == &process) windows.push_back(handle);
  }
  for (WindowHandle handle : windows) {
    windows_.erase(handle);
    std::erase(zOrder_, handle);
    if (foreground_ == handle) foreground_ = 0;
  }
  std::erase_if(mutexHandles_, [&](const auto& entry) { return entry.second.ProcessId == process.id_; });
  for (auto& [id, timer] : process.timers_) clock_.Cancel(timer.Event);
  process.timers_.clear();
  process.queue_.clear();
  process.inbox_.clear();
}

// --- Windows -------------------------------------------------------------------

SimDesktop::WindowRecord* SimDesktop::Find(WindowHandle window) {
  // Needs lock_. The pointer must not be used once lock_ is released, as another thread may then
  // destroy the window.
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

const SimDesktop::WindowRecord* SimDesktop::Find(WindowHandle window) const {
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

bool SimDesktop::OnWindowThread(const WindowRecord& window) const {
  // A process's windows all belong to its main thread, also those a worker created.
  return window.Process->mainThread_ == std::this_thread::get_id();
}

WindowHandle SimDesktop::CreateWindow(SimProcess& process, SimWindowSpec spec) {
  std::lock_guard guard(lock_);
  const WindowHandle handle = nextWindow_;
  nextWindow_ += 4;  // like handles: never 0, never reused
  auto window = std::make_unique<WindowRecord>();
  window->Handle = handle;
  window->Process = &process;
  const bool topLevel = spec.Parent == 0;
  window->Spec = std::move(spec);
  windows_.emplace(handle, std::move(window));
  // Only top-level windows have a place in the z-order; a new one goes to the front, which is the
  // top, without taking the foreground.
  if (topLevel) zOrder_.insert(zOrder_.begin(), handle);
  Changed();
  return handle;
}

void SimDesktop::DestroyWindow(WindowHandle window) {
  std::lock_guard guard(lock_);
  std::vector<WindowHandle> gone{window};
  // Goes by index since gone grows inside the loop: A with a child B, whose child is C, becomes A,
  // B, C. Owned windows are not followed, only Parent.
  for (size_t i = 0; i < gone.size(); ++i) {
    for (const auto& [handle, record] : windows_) {
      if (record->Spec.Parent == gone[i]) gone.push_back(handle);
    }
  }
  for (WindowHandle handle : gone) {
    WindowRecord* record = Find(handle);
    if (record == nullptr) continue;
    // Posted messages go with the window. Jobs stay in the inbox, and Send looks for the window
    // again when they run.
    std::erase_if(record->Process->queue_, [handle](const SimMessage& m) { return m.Window == handle; });
    windows_.erase(handle);
    std::erase(zOrder_, handle);
    if (foreground_ == handle) foreground_ = 0;
  }
  Changed();
}

std::optional<SimWindowInfo> SimDesktop::Window(WindowHandle window) const {
  std::lock_guard guard(lock_);
  const auto* record = Find(window);
  if (record == nullptr) return std::nullopt;
  return SimWindowInfo{record->Process->id_, record->Spec.ClassName, record->Spec.Caption, record->Spec.Parent,
                       record->Spec.Owner,   record->Spec.Visible,   record->Minimized};
}

void SimDesktop::SetWindowText(WindowHandle window, std::u16string_view text) {
  std::lock_guard guard(lock_);
  if (auto* record = Find(window)) record->Spec.Caption = std::u16string(text);
}

void SimDesktop::SetWindowShown(WindowHandle window, bool visible, bool minimized) {
  std::lock_guard guard(lock_);
  if (auto* record = Find(window)) {
    record->Spec.Visible = visible;
    record->Minimized = minimized;
  }
}

std::vector<WindowHandle> SimDesktop::TopLevelWindows() const {
  std::lock_guard guard(lock_);
  return zOrder_;
}

WindowHandle SimDesktop::FindWindow(std::u16string_view className, std::u16string_view caption) const {
  std::lock_guard guard(lock_);
  for (WindowHandle handle : zOrder_) {
    const auto* record = Find(handle);
    if (EqualsNoCase(record->Spec.ClassName, className) && EqualsNoCase(record->Spec.Caption, caption)) {
      return handle;
    }
  }
  return 0;
}

bool SimDesktop::BringToTop(WindowHandle window) {
  std::lock_guard guard(lock_);
  auto found = std::find(zOrder_.begin(), zOrder_.end(), window);
  if (found == zOrder_.end()) return Find(window) != nullptr;  // a child: nothing to move
  // [A, B, C] with C found becomes [C, A, B]; the others keep their order.
  std::rotate(zOrder_.begin(), found, found + 1);
  return true;
}

WindowHandle SimDesktop::Foreground() const {
  std::lock_guard guard(lock_);
  return foreground_;
}

void SimDesktop::SetForeground(WindowHandle window) {
  {
    std::lock_guard guard(lock_);
    if (window != 0 && Find(window) == nullptr) return;
    foreground_ = window;
    if (window == 0) return;
  }
  // Outside the block, because BringToTop takes lock_ itself. A window destroyed in between is
  // just not found.
  BringToTop(window);
}

bool SimDesktop::ShowWindow(WindowHandle window, ShowCommand shown) {
  const auto command = static_cast<int32_t>(shown);
  std::unique_lock lock(lock_);
  auto* record = Find(window);
  if (record == nullptr) return false;
  const bool previous = record->Spec.Visible;
  // Copied, as the record may be gone once lock_ is released.
  std::function<void(WindowHandle, int32_t)> hook = record->Spec.Show;
  if (!hook) {
    ApplyShowCommand(command, record->Spec.Visible, record->Minimized);
    return previous;
  }
  lock.unlock();
  RunOnWindowThread(
      window,
      [hook, window, command] {
        hook(window, command);
        return intptr_t{0};
      },
      std::nullopt);
  return previous;
}

bool SimDesktop::ActivateForeground(WindowHandle window) {
  std::unique_lock lock(lock_);
  auto* record = Find(window);
  if (record == nullptr) return false;
  std::function<void(WindowHandle)> hook = record->Spec.Foreground;
  lock.unlock();
  if (!hook) {
    SetForeground(window);
    return true;
  }
  RunOnWindowThread(
      window,
      [hook, window] {
        hook(window);
        return intptr_t{0};
      },
      std::nullopt);
  return true;
}

void SimDesktop::SetCursor(int32_t x, int32_t y) {
  std::lock_guard guard(lock_);
  cursorX_ = x;
  cursorY_ = y;
}

std::pair<int32_t, int32_t> SimDesktop::Cursor() const {
  std::lock_guard guard(lock_);
  return {cursorX_, cursorY_};
}

// --- Messages ------------------------------------------------------------------

SimMessage SimDesktop::MakeMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) const {
  // Needs lock_ for the cursor. The time keeps its low 32 bits and so wraps after about 49.7 days:
  // 4294967297 ms becomes 1.
  return SimMessage{window, msg, wParam, lParam, static_cast<uint32_t>(clock_.Now()), cursorX_, cursorY_};
}

void SimDesktop::Enqueue(SimProcess& process, const SimMessage& message) {
  process.queue_.push_back(message);
  Changed();
}

bool SimDesktop::Post(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard guard(lock_);
  auto* record = Find(window);
  if (record == nullptr || record->Process->ended_) return false;
  Enqueue(*record->Process, MakeMessage(window, msg, wParam, lParam));
  return true;
}

bool SimDesktop::PostThread(SimProcess& process, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard guard(lock_);
  if (process.ended_) return false;
  Enqueue(process, MakeMessage(0, msg, wParam, lParam));
  return true;
}

void SimDesktop::PostQuit(SimProcess& process, int32_t exitCode) {
  std::lock_guard guard(lock_);
  // A flag instead of a queue entry, so queued messages are taken first, even those posted later.
  // A second call before it is taken replaces the exit code.
  process.quit_ = true;
  process.quitCode_ = exitCode;
  Changed();
}

// Runs work on the thread that owns the window and waits for its result. No value means that the
// window or its process is gone, the desktop is shutting down or the time-out passed. The caller
// must not hold lock_.
std::optional<intptr_t> SimDesktop::RunOnWindowThread(WindowHandle window, std::function<intptr_t()> work,
                                                      std::optional<uint32_t> timeoutMs) {
  std::unique_lock lock(lock_);
  auto* record = Find(window);
  if (record == nullptr || shuttingDown_) return std::nullopt;
  if (OnWindowThread(*record)) {
    lock.unlock();
    return work();
  }
  SimProcess& target = *record->Process;
  if (target.ended_) return std::nullopt;
  auto job = std::make_shared<Job>();
  job->Work = std::move(work);
  target.inbox_.push_back(job);
  Changed();
  SimClock::EventId deadline = 0;
  // This is virtual time, which Wait does not run while the target works: a procedure that
  // computes for long does not time out, but a target sleeping 500 ms does against a time-out of
  // 200.
  if (timeoutMs) {
    deadline = clock_.After(
        *timeoutMs,
        [this, job] {
          std::lock_guard guard(lock_);
          job->TimedOut = true;
          Changed();
        },
        true);
  }
  WaitSpec spec;
  // Without this, two main threads sending to each other would both block, each with the other's
  // request in its inbox.
  spec.Pumps = true;
  spec.Ready = [job, &target] { return job->Done || job->TimedOut || target.ended_; };
  Wait(lock, spec);
  if (deadline != 0) clock_.Cancel(deadline);
  // A request that timed out stays queued: its thread handles it later, and nobody reads the result.
  if (job->Done) return job->Result;
  return std::nullopt;
}

std::optional<intptr_t> SimDesktop::Send(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                                         std::optional<uint32_t> timeoutMs) {
  std::function<intptr_t(const SimMessage&)> proc;
  SimMessage message;
  {
    std::lock_guard guard(lock_);
    auto* record = Find(window);
    if (record == nullptr) return std::nullopt;
    proc = record->Spec.Proc;
    // Stamped here, so time and cursor are those of the send, not of the handling.
    message = MakeMessage(window, msg, wParam, lParam);
  }
  return RunOnWindowThread(
      window,
      [this, proc, message]() -> intptr_t {
        if (!proc || !IsWindow(message.Window)) return 0;  // gone before its thread took the message
        return proc(message);
      },
      timeoutMs);
}

void SimDesktop::Broadcast(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t timeoutMs) {
  // Works on a copy of the list, one window after another, so time-outs add up: three windows that
  // do not answer within 100 ms cost 300.
  for (WindowHandle window : TopLevelWindows()) Send(window, msg, wParam, lParam, timeoutMs);
}

bool SimDesktop::TakeMessage(SimProcess& process, SimMessage& message) {
  if (!process.queue_.empty()) {
    message = process.queue_.front();
    process.queue_.pop_front();
    if (message.Msg == SimMsg::Timer && message.Window == 0) {
      // The timer's next period starts when its message is taken, in its own phase.
      auto found = process.timers_.find(static_cast<uint32_t>(message.WParam));
      // A timer message may also be posted by hand while the timer's event is still on the clock;
      // a second event must not be added then.
      if (found != process.timers_.end() && !found->second.Scheduled) {
        SimProcess::Timer& timer = found->second;
        const uint64_t now = clock_.Now();
        // With Due 100, Interval 30 and now 170 this gives 70 / 30 + 1 = 3 and the next Due 190:
        // the periods missed at 130 and 160 bring no messages of their own. Taken on time at 100,
        // the next is 130.
        const uint64_t periods = now >= timer.Due ? (now - timer.Due) / timer.Interval + 1 : 0;
        timer.Due += periods * timer.Interval;
        const uint32_t id = found->first;
        timer.Event = clock_.At(timer.Due, [this, &process, id] { TimerDue(&process, id); });
        timer.Scheduled = true;
      }
    }
    return true;
  }
  if (process.quit_) {
    process.quit_ = false;
    message = SimMessage{0, SimMsg::Quit, static_cast<uintptr_t>(static_cast<intptr_t>(process.quitCode_)), 0,
                         static_cast<uint32_t>(clock_.Now()), cursorX_, cursorY_};
    return true;
  }
  return false;
}

bool SimDesktop::GetMessage(SimProcess& process, SimMessage& message) {
  std::unique_lock lock(lock_);
  for (;;) {
    WaitSpec spec;
    spec.Pumps = true;
    spec.Ready = [&] { return !process.queue_.empty() || process.quit_; };
    Wait(lock, spec);
    if (TakeMessage(process, message)) return message.Msg != SimMsg::Quit;
    // Checked after TakeMessage, so messages already queued are still delivered before the loop is
    // told to quit.
    if (shuttingDown_ || process.terminating_) {
      message = SimMessage{0, SimMsg::Quit};
      return false;
    }
  }
}

bool SimDesktop::PeekMessage(SimProcess& process, SimMessage& message) {
  std::unique_lock lock(lock_);
  while (RunOneJob(lock, std::this_thread::get_id())) {
  }
  return TakeMessage(process, message);
}

bool SimDesktop::WaitForInput(SimProcess& process, SimProcess* until) {
  std::unique_lock lock(lock_);
  // Handling a sent message also ends the wait, although it leaves nothing in the queue; the count
  // shows that one was handled.
  const uint64_t handled = process.handledSends_;
  WaitSpec spec;
  spec.Pumps = true;
  spec.ReturnWhenIdle = true;
  spec.Ready = [&] {
    return !process.queue_.empty() || process.quit_ || process.handledSends_ != handled || (until && until->ended_);
  };
  Wait(lock, spec);
  return spec.Ready();
}

size_t SimDesktop::QueuedMessages(SimProcess& process) const {
  std::lock_guard guard(lock_);
  return process.queue_.size();
}

bool SimDesktop::QuitPosted(SimProcess& process) const {
  std::lock_guard guard(lock_);
  return process.quit_;
}

// --- Timers --------------------------------------------------------------------

uint32_t SimDesktop::StartTimer(SimProcess& process, uint32_t intervalMs) {
  std::lock_guard guard(lock_);
  const uint32_t id = process.nextTimer_++;
  SimProcess::Timer& timer = process.timers_[id];
  // An interval of 0 becomes 1; TakeMessage divides by it.
  timer.Interval = std::max<uint32_t>(intervalMs, 1);
  timer.Due = clock_.Now() + timer.Interval;
  timer.Event = clock_.At(timer.Due, [this, &process, id] { TimerDue(&process, id); });
  timer.Scheduled = true;
  return id;
}

void SimDesktop::StopTimer(SimProcess& process, uint32_t id) {
  std::lock_guard guard(lock_);
  auto found = process.timers_.find(id);
  if (found == process.timers_.end()) return;
  clock_.Cancel(found->second.Event);
  process.timers_.erase(found);
  std::erase_if(process.queue_,
                [id](const SimMessage& m) { return m.Msg == SimMsg::Timer && m.Window == 0 && m.WParam == id; });
}

std::vector<uint32_t> SimDesktop::TimerIds(SimProcess& process) const {
  std::lock_guard guard(lock_);
  std::vector<uint32_t> ids;
  for (const auto& [id, timer] : process.timers_) ids.push_back(id);
  return ids;
}

// Called by the clock without lock_. It does not schedule the next period; TakeMessage does so
// when the message is taken, so a busy program finds one message per timer rather than a pile.
void SimDesktop::TimerDue(SimProcess* process, uint32_t id) {
  std::lock_guard guard(lock_);
  auto found = process->timers_.find(id);
  // StopTimer may have run after the clock took this event out.
  if (found == process->timers_.end() || process->ended_) return;
  found->second.Scheduled = false;
  const bool pending = std::any_of(process->queue_.begin(), process->queue_.end(), [id](const SimMessage& m) {
    return m.Msg == SimMsg::Timer && m.Window == 0 && m.WParam == id;
  });
  if (!pending) Enqueue(*process, MakeMessage(0, SimMsg::Timer, id, 0));
}

// --- Named objects -------------------------------------------------------------

std::optional<uint64_t> SimDesktop::OpenMutex(SimProcess& process, std::u16string_view name, bool create) {
  // There is no mutex object, only handles: a name exists as long as some handle carries it, so
  // closing the last one, or the end of its process, frees the name.
  std::lock_guard guard(lock_);
  std::u16string key;
  if (!name.empty() || !create) {
    auto parsed = MutexKey(name);
    if (!parsed) return std::nullopt;
    key = std::move(*parsed);
    const bool exists = std::any_of(mutexHandles_.begin(), mutexHandles_.end(),
                                    [&](const auto& entry) { return entry.second.Name == key; });
    if (!exists && !create) return std::nullopt;
  }
  // An empty name with create is a mutex of its own that no other handle can reach.
  const uint64_t handle = nextMutexHandle_++;
  mutexHandles_[handle] = MutexHandle{key, process.id_};
  return handle;
}

void SimDesktop::CloseMutex(uint64_t handle) {
  std::lock_guard guard(lock_);
  mutexHandles_.erase(handle);
}

bool SimDesktop::MutexExists(std::u16string_view name) const {
  std::lock_guard guard(lock_);
  auto key = MutexKey(name);
  return key && std::any_of(mutexHandles_.begin(), mutexHandles_.end(),
                            [&](const auto& entry) { return entry.second.Name == *key; });
}

uint32_t SimDesktop::RegisterWindowMessage(std::u16string_view name) {
  std::lock_guard guard(lock_);
  if (name.empty() || name.size() > kLongestAtomName) return 0;
  // Upper case makes the lookup ignore case, and the table is shared, so a name gives every
  // process the same number.
  const std::u16string key = ToUpper(name);
  auto found = atoms_.find(key);
  if (found != atoms_.end()) return found->second;
  if (nextAtom_ > 0xFFFF) return 0;
  atoms_.emplace(key, nextAtom_);
  return nextAtom_++;
}

}  // namespace tonvex::sim
