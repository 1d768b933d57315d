#pragma once
// The simulated machine's one virtual clock: 64-bit milliseconds since the
// machine started, and the events scheduled on it (every process's timers, a
// thread's sleep or send time-out, machine events such as a plug at a set
// time). Time moves only when something advances it; events then run in time
// order, those due at the same time in the order they were scheduled. Sleeps
// and polls cost no real time. Thread-safe.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tonvex::sim {

class SimClock {
 public:
  using EventId = uint64_t;

  // Milliseconds since the machine started.
  uint64_t Now() const;

  // Schedules an action at a time (a time already past runs at the next
  // advance). `wakesThread` marks the end of a thread's own wait (a sleep, a
  // send's time-out): the desktop runs the clock on to it by itself once
  // nothing else can happen. Actions may schedule and cancel events but never
  // run the clock themselves.
  EventId At(uint64_t due, std::function<void()> action, bool wakesThread = false);
  EventId After(uint64_t delay, std::function<void()> action, bool wakesThread = false);
  // Forgets an event that has not run yet; nothing for one that ran.
  void Cancel(EventId id);

  // The time of the earliest event, and of the earliest one that wakes a thread.
  std::optional<uint64_t> NextDue() const;
  std::optional<uint64_t> NextWake() const;

  // Runs the earliest event if it is due at or before `limit`, moving the clock
  // to its time first; false when there is none.
  bool RunNext(uint64_t limit);
  // Moves the clock forward to `time` (never back); events due before it run
  // at the next RunNext, late.
  void MoveTo(uint64_t time);
  // Runs every event of the next `milliseconds` in order and ends there. (The
  // desktop's Advance also lets the programs handle each event before the next.)
  void Advance(uint64_t milliseconds);

 private:
  struct Event {
    std::function<void()> Action;
    bool WakesThread = false;
  };
  using Key = std::pair<uint64_t, EventId>;  // due time, then the order of scheduling

  mutable std::mutex lock_;
  std::mutex runLock_;  // one event runs at a time
  uint64_t now_ = 0;
  EventId nextId_ = 1;
  std::map<Key, Event> events_;
  std::unordered_map<EventId, uint64_t> dueOf_;
};

}  // namespace tonvex::sim
