#pragma once
// The virtual clock of the simulated machine: sleeps and polls cost no real time.

#include <cstdint>

namespace tonvex::sim {

class SimClock {
 public:
  // Milliseconds since the machine started.
  uint64_t Now() const { return now_; }
  void Advance(uint64_t milliseconds) { now_ += milliseconds; }

 private:
  uint64_t now_ = 0;
};

}  // namespace tonvex::sim
