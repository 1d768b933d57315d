// What the panel costs beyond the ports it must call: the start-up sequence,
// and a press on an equalizer preset from the mouse message to the last
// report, each on the simulated machine with the scenario's install image
// and the chip with its driver extension, beside the same port calls replayed
// without the panel (recorded once from the panel itself).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/shell/PanelMachine.h"
#include "bench/shell/PortTrace.h"
#include "gui/Application.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/sim/SimMachine.h"
#include "shell/AudioMainForm.h"
#include "shell/DefaultDevice.h"
#include "tests/scenario/InstallImage.h"
#include "ui/ApplySkinImage.h"

namespace tonvex::bench {
namespace {

void PanelStartUp(benchmark::State& state) {
  PanelMachine m;
  std::optional<gui::TApplication> app;
  for (auto _ : state) {
    app.emplace(m.Backend, m.Machine.Platform().Files);
    benchmark::DoNotOptimize(&app->CreateForm<shell::TAudioMainForm>(m.Machine.Platform()));
    state.PauseTiming();
    app.reset();  // the shut-down, and the mutex free for the next start
    m.ClearChipLog();
    state.ResumeTiming();
  }
}
BENCHMARK(PanelStartUp);

void PanelStartUpPortCalls(benchmark::State& state) {
  PanelMachine m;
  PortTrace trace(m.Machine.Platform());
  {
    gui::TApplication app(m.Backend, trace.Recording().Files);
    app.CreateForm<shell::TAudioMainForm>(trace.Recording());
    trace.SetRecording(false);
    app.DestroyForms();
  }
  state.counters["port calls"] = static_cast<double>(trace.Size());
  for (auto _ : state) {
    trace.Replay();
    state.PauseTiming();
    m.ClearChipLog();
    state.ResumeTiming();
  }
}
BENCHMARK(PanelStartUpPortCalls);

// The preset buttons as a skin gives them (until the skin loader comes, the
// benchmark gives the records): the plain skin's button picture for both
// looks. S1 and S2 are pressed in turn, so every press selects another preset
// and writes its bands.
void PlacePresets(shell::TAudioMainForm& form) {
  form.SkinLocation.ProgramFolder = form.ProgramFolder;
  form.SkinLocation.SkinFolderName = u"Skin";
  form.SkinLocation.SkinName = u"Plain";
  const struct {
    gui::TImage* Image;
    std::u16string_view Up;
    std::u16string_view Down;
    int32_t left;
  } presets[] = {{form.Design.Controls.EQS1Image, u"EQS1ImageUp", u"EQS1ImageDown", 40},
                 {form.Design.Controls.EQS2Image, u"EQS2ImageUp", u"EQS2ImageDown", 90}};
  for (const auto& preset : presets) {
    for (std::u16string_view key : {preset.Up, preset.Down}) {
      ui::SkinImage& record = form.Skin.Images[std::u16string(key)];
      record.fileName = key == preset.Up ? u"Button.bmp" : u"ButtonDown.bmp";
      record.left = preset.left;
      record.top = 160;
      record.leftGiven = record.topGiven = true;
      record.page = 1;
    }
    ui::ApplySkinImage(form.Skin.Get(preset.Up), *preset.Image, form.SkinLocation);
  }
}

void PressPreset(Panel& panel, gui::HeadlessBackend& backend, int preset) {
  const int32_t x = preset == 1 ? 52 : 102;
  backend.PostMouse(*panel.Form, gui::Msg::WM_LBUTTONDOWN, x, 172, gui::MouseKey::MK_LBUTTON);
  backend.PostMouse(*panel.Form, gui::Msg::WM_LBUTTONUP, x, 172, 0);
  panel.App.ProcessMessages();
}

void EqPresetPress(benchmark::State& state) {
  PanelMachine m;
  Panel panel(m, m.Machine.Platform());
  PlacePresets(*panel.Form);
  int preset = 1;
  for (auto _ : state) {
    preset = 3 - preset;
    PressPreset(panel, m.Backend, preset);
    state.PauseTiming();
    m.ClearChipLog();
    state.ResumeTiming();
  }
  state.counters["bands"] = 5;
}
BENCHMARK(EqPresetPress);

void EqPresetPressPortCalls(benchmark::State& state) {
  PanelMachine m;
  PortTrace trace(m.Machine.Platform());
  trace.SetRecording(false);
  Panel panel(m, trace.Recording());
  PlacePresets(*panel.Form);
  trace.SetRecording(true);
  PressPreset(panel, m.Backend, 2);
  trace.SetRecording(false);
  state.counters["port calls"] = static_cast<double>(trace.Size());
  for (auto _ : state) {
    trace.Replay();
    state.PauseTiming();
    m.ClearChipLog();
    state.ResumeTiming();
  }
}
BENCHMARK(EqPresetPressPortCalls);

}  // namespace
}  // namespace tonvex::bench
