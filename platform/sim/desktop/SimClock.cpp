/*
 * Keeps events in a map ordered by due time and then by id, so begin() is the next to run, while
 * dueOf_ leads from an id back to its map key for Cancel. lock_ guards the time and both tables.
 * RunNext takes an event out under lock_ and calls the action after releasing it, so an action can
 * use At, After and Cancel; runLock_ stays held until the action returns.
 */
#include "platform/sim/desktop/SimClock.h"

#include <limits>

namespace tonvex::sim {

uint64_t SimClock::Now() const {
  std::lock_guard guard(lock_);
  return now_;
}

SimClock::EventId SimClock::At(uint64_t due, std::function<void()> action, bool wakesThread) {
  std::lock_guard guard(lock_);
  const EventId id = nextId_++;
  events_.emplace(Key{due, id}, Event{std::move(action), wakesThread});
  dueOf_.emplace(id, due);
  return id;
}

SimClock::EventId SimClock::After(uint64_t delay, std::function<void()> action, bool wakesThread) {
  uint64_t due;
  {
    std::lock_guard guard(lock_);
    // Stops at the largest time instead of wrapping round, which would make a far event due at
    // once.
    due = delay > std::numeric_limits<uint64_t>::max() - now_ ? std::numeric_limits<uint64_t>::max() : now_ + delay;
  }
  return At(due, std::move(action), wakesThread);
}

void SimClock::Cancel(EventId id) {
  std::lock_guard guard(lock_);
  auto found = dueOf_.find(id);
  if (found == dueOf_.end()) return;
  events_.erase(Key{found->second, id});
  dueOf_.erase(found);
}

std::optional<uint64_t> SimClock::NextDue() const {
  std::lock_guard guard(lock_);
  if (events_.empty()) return std::nullopt;
  return events_.begin()->first.first;
}

std::optional<uint64_t> SimClock::NextWake() const {
  std::lock_guard guard(lock_);
  for (const auto& [key, event] : events_) {
    if (event.WakesThread) return key.first;
  }
  return std::nullopt;
}

bool SimClock::RunNext(uint64_t limit) {
  std::lock_guard running(runLock_);
  std::function<void()> action;
  {
    std::lock_guard guard(lock_);
    if (events_.empty() || events_.begin()->first.first > limit) return false;
    auto first = events_.begin();
    // An overdue event leaves the clock where it is: with now_ at 100, one due at 80 runs at 100.
    if (first->first.first > now_) now_ = first->first.first;
    action = std::move(first->second.Action);
    dueOf_.erase(first->first.second);
    events_.erase(first);
  }
  if (action) action();
  return true;
}

void SimClock::MoveTo(uint64_t time) {
  std::lock_guard guard(lock_);
  if (time > now_) now_ = time;
}

void SimClock::Advance(uint64_t milliseconds) {
  const uint64_t start = Now();
  const uint64_t end = milliseconds > std::numeric_limits<uint64_t>::max() - start
                           ? std::numeric_limits<uint64_t>::max()
                           : start + milliseconds;
  while (RunNext(end)) {
  }
  MoveTo(end);
}

}  // namespace tonvex::sim
