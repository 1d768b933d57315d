#pragma once
// TTimer: OnTimer every Interval milliseconds while Enabled (WM_TIMER messages
// through the application's loop, so the message hook sees them).

#include <cstdint>

#include "gui/Component.h"
#include "gui/Types.h"

namespace tonvex::gui {

class TTimer : public TComponent {
 public:
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  TNotifyEvent OnTimer;

  // The application calls it for the timer's WM_TIMER.
  void Fire();
  ~TTimer() override;

 protected:
  void Loaded() override { Restart(); }

 private:
  void Restart();
  uint32_t interval_ = 1000;
  bool enabled_ = true;
  uint32_t id_ = 0;
};

}  // namespace tonvex::gui
