#pragma once
// The panel's benchmarks run the panel on a simulated machine with the
// scenario harness's install image and the chip of the default IDs with its
// driver extension; the panel's process is driven by the benchmark's own
// thread.

#include "gui/Application.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/sim/SimMachine.h"
#include "shell/AudioMainForm.h"
#include "shell/DefaultDevice.h"
#include "tests/scenario/InstallImage.h"

namespace tonvex::bench {

struct PanelMachine {
  PanelMachine() { scenario::InstallImage().Write(Machine); }
  void ClearChipLog() { Machine.DeviceTree().Chip(Chip.Hid)->ClearLog(); }
  void ClearDriverLog() { Machine.DeviceTree().Driver(Chip.Audio)->ClearLog(); }
  sim::SimMachine Machine;
  sim::SimUsbAudio Chip = Machine.DeviceTree().AddUsbAudioDevice(shell::kDefaultVid, shell::kDefaultPid);
  gui::HeadlessBackend Backend{Machine.Process()};
};

// The panel's process entry up to its message loop: the application and the
// main window with its whole start-up.
struct Panel {
  Panel(PanelMachine& on, Platform& ports) : App(on.Backend, ports.Files) {
    Form = &App.CreateForm<shell::TAudioMainForm>(ports);
    Form->Show();
    App.ProcessMessages();
  }
  ~Panel() { App.DestroyForms(); }
  gui::TApplication App;
  shell::TAudioMainForm* Form = nullptr;
};

}  // namespace tonvex::bench
