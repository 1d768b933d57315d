/*
 * Keeps the application's timer registration in step with the interval and the enabled flag; id 0
 * means none is registered.
 */
#include "gui/Timer.h"

#include "gui/Application.h"
#include "gui/Form.h"

namespace tonvex::gui {

void TTimer::SetInterval(uint32_t value) {
  if (interval_ == value) return;
  interval_ = value;
  Restart();
}

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Restart();
}

void TTimer::Restart() {
  if (Owner() == nullptr) return;
  TApplication& app = Application();
  // The old registration is removed before a new one is added, and an interval of 0 leaves the
  // timer stopped.
  if (id_ != 0) {
    app.RemoveTimer(id_);
    id_ = 0;
  }
  if (enabled_ && interval_ > 0) id_ = app.AddTimer(*this, interval_);
}

void TTimer::Fire() {
  if (enabled_ && OnTimer) OnTimer(*this);
}

TTimer::~TTimer() {
  if (id_ != 0 && Owner() != nullptr) Application().RemoveTimer(id_);
}

}  // namespace tonvex::gui
