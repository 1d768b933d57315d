// What one step of the Virtual 7.1 page and of the slider tracking costs
// beyond the port calls it must make: a mouse move dragging a speaker and
// one dragging an equalizer slider (message, hook, new place, what is sent),
// a timer tick of the layout's rotation, each beside its port calls recorded
// from the panel and replayed alone; and, without an anchor, the payload
// computation and an idle timer tick (no motion on), which make no port call.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/shell/PanelMachine.h"
#include "bench/shell/PortTrace.h"
#include "features/SpeakerLayout.h"
#include "gui/Image.h"

namespace tonvex::bench {
namespace {

// Log entries of the chip and the driver are dropped this often, outside the timing.
constexpr int64_t kLogBatch = 256;

// The Virtual 7.1 page and the 60 Hz slider as a skin lays them out (until
// the skin loader comes, the benchmark gives the bounds): the circle (200,
// 150, 100) on its panel picture, the speakers at their default places; the
// slider's travel 100 to 220 on its track, well apart from the circle.
void LayOutPages(shell::TAudioMainForm& form) {
  settings::SoundSettings& s = form.Settings;
  s.VirtualCenterX = 200;
  s.VirtualCenterY = 150;
  s.VirtualRadius = 100;
  s.EqSliderTop = 100;
  s.EqSliderLength = 120;
  ui::MainFormControls& c = form.Design.Controls;
  c.VirtualPicImage->SetBounds(90, 40, 220, 220);
  c.VirtualPicImage->Show();
  for (int32_t i = 0; i < features::kSpeakerCount; ++i) {
    gui::TImage* speaker = form.Virtual71.SpeakerImage(i);
    speaker->SetBounds(0, 0, 10, 10);
    speaker->Show();
  }
  form.Virtual71.ResetSpeakerLayout();
  c.EQ60HzBarImage->SetBounds(505, 80, 10, 170);
  c.EQ60HzBarImage->Show();
  c.EQ60HzSliderImage->SetBounds(500, 160, 20, 10);
  c.EQ60HzSliderImage->Show();
}

struct Drag {
  int32_t X, Y;  // the press
  int32_t Dy;    // the moves alternate between the press point and this far below it
  int32_t Dx;
};
// The right surround speaker at (280, 150); the 60 Hz slider at 160.
constexpr Drag kSpeakerDrag{285, 155, 10, -20};
constexpr Drag kSliderDrag{510, 165, 30, 0};

void Press(Panel& panel, gui::HeadlessBackend& backend, const Drag& drag) {
  backend.PostMouse(*panel.Form, gui::Msg::WM_LBUTTONDOWN, drag.X, drag.Y, gui::MouseKey::MK_LBUTTON);
  panel.App.ProcessMessages();
}

void Move(Panel& panel, gui::HeadlessBackend& backend, const Drag& drag, bool away) {
  backend.PostMouse(*panel.Form, gui::Msg::WM_MOUSEMOVE, drag.X + (away ? drag.Dx : 0), drag.Y + (away ? drag.Dy : 0),
                    gui::MouseKey::MK_LBUTTON);
  panel.App.ProcessMessages();
}

void Tick(Panel& panel, gui::HeadlessBackend& backend) {
  for (uint32_t id : backend.TimerIds()) backend.PostMessage(0, gui::Msg::WM_TIMER, id, 0);
  panel.App.ProcessMessages();
}

void DropLogs(benchmark::State& state, PanelMachine& m, int64_t& steps) {
  if (++steps % kLogBatch != 0) return;
  state.PauseTiming();
  m.ClearChipLog();
  m.ClearDriverLog();
  state.ResumeTiming();
}

void DragStep(benchmark::State& state, const Drag& drag) {
  PanelMachine m;
  Panel panel(m, m.Machine.Platform());
  LayOutPages(*panel.Form);
  Press(panel, m.Backend, drag);
  if (!panel.Form->SliderTracking.Dragging) state.SkipWithError("the press started no drag");
  m.ClearChipLog();
  m.ClearDriverLog();
  Move(panel, m.Backend, drag, true);
  if (m.Machine.DeviceTree().Chip(m.Chip.Hid)->Log().empty() && m.Machine.DeviceTree().Driver(m.Chip.Audio)->Log().empty()) {
    state.SkipWithError("the move sent nothing");
  }
  bool away = true;
  int64_t steps = 0;
  for (auto _ : state) {
    away = !away;
    Move(panel, m.Backend, drag, away);
    DropLogs(state, m, steps);
  }
}

void DragStepPortCalls(benchmark::State& state, const Drag& drag) {
  PanelMachine m;
  PortTrace trace(m.Machine.Platform());
  trace.SetRecording(false);
  Panel panel(m, trace.Recording());
  LayOutPages(*panel.Form);
  Press(panel, m.Backend, drag);
  trace.SetRecording(true);
  Move(panel, m.Backend, drag, true);
  trace.SetRecording(false);
  state.counters["port calls"] = static_cast<double>(trace.Size());
  int64_t steps = 0;
  for (auto _ : state) {
    trace.Replay();
    DropLogs(state, m, steps);
  }
}

void SpeakerDragStep(benchmark::State& state) { DragStep(state, kSpeakerDrag); }
void SpeakerDragStepPortCalls(benchmark::State& state) { DragStepPortCalls(state, kSpeakerDrag); }
void EqSliderDragStep(benchmark::State& state) { DragStep(state, kSliderDrag); }
void EqSliderDragStepPortCalls(benchmark::State& state) { DragStepPortCalls(state, kSliderDrag); }
BENCHMARK(SpeakerDragStep);
BENCHMARK(SpeakerDragStepPortCalls);
BENCHMARK(EqSliderDragStep);
BENCHMARK(EqSliderDragStepPortCalls);

// A tick of the 20 ms timer with CW on: eight pictures placed, one layout sent.
void RotationTick(benchmark::State& state) {
  PanelMachine m;
  Panel panel(m, m.Machine.Platform());
  LayOutPages(*panel.Form);
  panel.Form->Settings.RotateClockwise = 1;
  int64_t steps = 0;
  for (auto _ : state) {
    Tick(panel, m.Backend);
    DropLogs(state, m, steps);
  }
  state.counters["timers"] = static_cast<double>(m.Backend.ActiveTimers());
}
BENCHMARK(RotationTick);

void RotationTickPortCalls(benchmark::State& state) {
  PanelMachine m;
  PortTrace trace(m.Machine.Platform());
  trace.SetRecording(false);
  Panel panel(m, trace.Recording());
  LayOutPages(*panel.Form);
  panel.Form->Settings.RotateClockwise = 1;
  trace.SetRecording(true);
  Tick(panel, m.Backend);
  trace.SetRecording(false);
  state.counters["port calls"] = static_cast<double>(trace.Size());
  int64_t steps = 0;
  for (auto _ : state) {
    trace.Replay();
    DropLogs(state, m, steps);
  }
}
BENCHMARK(RotationTickPortCalls);

// The idle panel's tick: what the timer costs 50 times a second with no motion on.
void IdleTick(benchmark::State& state) {
  PanelMachine m;
  Panel panel(m, m.Machine.Platform());
  LayOutPages(*panel.Form);
  for (auto _ : state) Tick(panel, m.Backend);
}
BENCHMARK(IdleTick);

void ComputeSpeakerPayload(benchmark::State& state) {
  PanelMachine m;
  Panel panel(m, m.Machine.Platform());
  LayOutPages(*panel.Form);
  features::SpeakerPolarTable polar{};
  SpeakerPayload payload{};
  for (auto _ : state) {
    panel.Form->Virtual71.ComputeSpeakerPayload(polar, payload);
    benchmark::DoNotOptimize(payload);
  }
}
BENCHMARK(ComputeSpeakerPayload);

}  // namespace
}  // namespace tonvex::bench
