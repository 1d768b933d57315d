#pragma once
// The yardstick of the panel's benchmarks: the port calls a piece of the
// panel makes, recorded with their arguments while it runs, then made again
// in the same order straight against the ports, without the panel. What the
// panel costs beyond that is its own overhead.
//
// Recorded: the environment, files, profile, crypto, devices, HID, control
// requests and window system ports (the ones the start-up and the pages use
// so far). The registry, audio and services ports pass through unrecorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace tonvex::bench {

class PortTrace {
 public:
  explicit PortTrace(Platform& ports);
  ~PortTrace();
  PortTrace(const PortTrace&) = delete;
  PortTrace& operator=(const PortTrace&) = delete;

  // The ports to hand to the panel: they forward to the real ones and record.
  Platform& Recording() { return *recording_; }
  // Recording happens only while on.
  void SetRecording(bool on) { on_ = on; }
  void Clear() { calls_.clear(); }
  size_t Size() const { return calls_.size(); }
  // Makes every recorded call again against the real ports, in order; objects
  // the calls open are closed where the panel closed them.
  void Replay();

  // What a replay keeps open between its calls, by the number each object got
  // when it was recorded.
  struct Live;
  using Call = std::function<void(Live&)>;
  void Add(Call call) {
    if (on_) calls_.push_back(std::move(call));
  }
  uint32_t NewObject() { return nextObject_++; }
  bool On() const { return on_; }

 private:
  struct Ports;
  Platform& ports_;
  std::unique_ptr<Ports> wrappers_;
  std::unique_ptr<Platform> recording_;
  std::vector<Call> calls_;
  uint32_t nextObject_ = 0;
  bool on_ = true;
};

}  // namespace tonvex::bench
