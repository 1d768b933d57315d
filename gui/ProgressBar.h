#pragma once
// TProgressBar: a native progress bar.

#include "gui/NativeControl.h"

namespace tonvex::gui {

class TProgressBar : public TNativeControl {
 public:
  TNativeKind Kind() const override { return TNativeKind::ProgressBar; }
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetRange(int32_t min, int32_t max);
  int32_t Position() const { return position_; }
  // Clamped into Min..Max.
  void SetPosition(int32_t value);
  int32_t Step() const { return step_; }
  void SetStep(int32_t value) { step_ = value; }
  // Position + Step, wrapping to Min past Max as the native bar does.
  void StepIt();
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool value);

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t position_ = 0;
  int32_t step_ = 10;
  bool smooth_ = false;
};

}  // namespace tonvex::gui
