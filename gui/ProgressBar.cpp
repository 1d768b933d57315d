/*
 * Keeps the position within min and max through every change and passes changes to the native bar
 * with Update.
 */
#include "gui/ProgressBar.h"

#include <algorithm>

namespace tonvex::gui {

void TProgressBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  // A max below min collapses the range to the single value min.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  Update();
}

void TProgressBar::SetPosition(int32_t value) {
  value = std::clamp(value, min_, max_);
  if (value == position_) return;
  position_ = value;
  Update();
}

void TProgressBar::StepIt() {
  // An empty range would make the modulo below divide by zero.
  if (max_ == min_) return;
  // With range 0..100, position 95 and step 10, next is 105 and wraps to 5; exactly 100 stays. The
  // sum is 64-bit so it cannot overflow.
  int64_t next = static_cast<int64_t>(position_) + step_;
  // Past the end the bar starts over from the beginning.
  if (next > max_) next = (next - min_) % (static_cast<int64_t>(max_) - min_) + min_;
  position_ = static_cast<int32_t>(std::clamp<int64_t>(next, min_, max_));
  Update();
}

void TProgressBar::SetSmooth(bool value) {
  if (smooth_ == value) return;
  smooth_ = value;
  Update();
}

}  // namespace tonvex::gui
