#pragma once
// The scenario harness: the real panel (shell::RunPanel) started as a process
// of a simulated machine, from an install image the test lays out, with the
// audio chip of the default IDs plugged in or not (and its microphone, as
// Windows audio sees it, with it). A test starts the panel
// (or two), presses, releases, clicks and drags its controls by name or Tag,
// broadcasts the exit message, plugs and unplugs the device, advances the
// virtual clock, and reads what the machine saw: the chip's registers and
// report log, the driver requests, the tray, the windows and the files.
//
//   PanelScenario scenario;            // install image written, device plugged in
//   PanelProcess& panel = scenario.Start();
//   panel.Press(u"EQEQENImage");
//   EXPECT_EQ(scenario.Chip().Register(0x129) & 0x80, 0x80);
//   scenario.BroadcastExit();
//   EXPECT_EQ(panel.WaitForExit(), 0);
//
// Every action returns once the machine is idle again (each program has
// handled what it was given); state is read only then.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/headless/HeadlessProgram.h"
#include "platform/sim/SimMachine.h"
#include "shell/AudioMainForm.h"
#include "tests/scenario/InstallImage.h"
#include "ui/ControlTag.h"

namespace tonvex::scenario {

// A register write as the chip carried it out.
struct RegisterWrite {
  uint16_t Address = 0;
  uint8_t Value = 0;
  friend bool operator==(const RegisterWrite&, const RegisterWrite&) = default;
};

struct ScenarioOptions {
  // The chip of the panel's default IDs, present at the start.
  bool DevicePlugged = true;
  // Its audio function carries the driver extension's filter.
  bool DriverInstalled = true;
  sim::SimMachineOptions Machine;
};

class PanelScenario;

// One panel process, from its start to its end.
class PanelProcess {
 public:
  PanelProcess(PanelScenario& scenario, std::u16string_view commandLine);
  ~PanelProcess();
  PanelProcess(const PanelProcess&) = delete;
  PanelProcess& operator=(const PanelProcess&) = delete;

  sim::SimProcess& Process() { return program_->Process(); }
  gui::HeadlessBackend& Backend() { return program_->Backend(); }
  bool Ended() { return program_->Process().Ended(); }
  // The exit code once the process has ended; nullopt when it still waits for input.
  std::optional<int32_t> WaitForExit() { return program_->WaitForExit(); }

  // The main window while the process runs and has made it (a second
  // instance never does); the test fails where there is none.
  shell::TAudioMainForm& Form();
  bool HasForm() { return FindForm() != nullptr; }

  // Gives a control the bounds a skin gives it and shows it, as the skin
  // loader will; done while the panel waits, as every read is.
  void Place(std::u16string_view control, gui::TRect bounds);
  // Runs `work` on the panel's GUI thread, as one of its handlers would run,
  // and returns once it is done and the machine is idle again.
  void OnGuiThread(const std::function<void()>& work);

  // --- Input, at the control's centre, posted to the main window ------------
  void Press(std::u16string_view control, gui::TMouseButton button = gui::TMouseButton::mbLeft);
  void Release(std::u16string_view control, gui::TMouseButton button = gui::TMouseButton::mbLeft);
  void Click(std::u16string_view control);
  // Left press at the centre, a move by (dx, dy), release there.
  void Drag(std::u16string_view control, int32_t dx, int32_t dy);
  // Left press at the centre, a move to each offset from there in turn, release at the last.
  void Drag(std::u16string_view control, const std::vector<gui::TPoint>& moves);
  // The picture of a Tag (a label of the same Tag forwards to it).
  void Press(ui::ControlTag tag, gui::TMouseButton button = gui::TMouseButton::mbLeft);
  void Release(ui::ControlTag tag, gui::TMouseButton button = gui::TMouseButton::mbLeft);
  void Click(ui::ControlTag tag);
  // A press on a point of the window's client area.
  void PressAt(int32_t x, int32_t y, gui::TMouseButton button = gui::TMouseButton::mbLeft);
  // The tray icon: a double-click, or the pop-up menu with one of its items chosen.
  void TrayDoubleClick();
  void TrayMenu(std::u16string_view itemName);
  // The item at `index` of a submenu of the pop-up menu (LanguageMenu, SkinMenu).
  void TrayMenu(std::u16string_view submenuName, size_t index);

  // --- Read-back ---------------------------------------------------------------
  // What the tray shows, nullopt when no icon is there.
  std::optional<gui::CTrayIconShown> Tray();
  const gui::CHeadlessWindow& MainWindow();
  const gui::CHeadlessWindow& ApplicationWindow();
  gui::TControl& Control(std::u16string_view name);
  gui::TImage& ImageOfTag(ui::ControlTag tag);

 private:
  shell::TAudioMainForm* FindForm();
  void Mouse(gui::TControl& control, uint32_t msg, uint32_t keys, int32_t dx = 0, int32_t dy = 0);

  PanelScenario& scenario_;
  std::unique_ptr<gui::HeadlessProgram> program_;
};

class PanelScenario {
 public:
  explicit PanelScenario(ScenarioOptions options = {});
  // A test that changes the install image first writes it itself.
  PanelScenario(ScenarioOptions options, const InstallImage& image);
  ~PanelScenario();
  PanelScenario(const PanelScenario&) = delete;
  PanelScenario& operator=(const PanelScenario&) = delete;

  sim::SimMachine& Machine() { return machine_; }
  const InstallImage& Image() const { return image_; }

  // Starts TonvexPanel.exe of the image with the arguments after its quoted
  // path, and returns once it waits for input or has ended.
  PanelProcess& Start(std::u16string_view arguments = {});

  // The uninstaller's exit message to every top-level window, 100 ms each.
  void BroadcastExit();
  // The virtual clock, with every timer and event handled in turn.
  void Advance(uint64_t milliseconds);
  void WaitIdle() { machine_.WaitIdle(); }

  // --- The device ----------------------------------------------------------------
  void PlugDevice();
  void UnplugDevice();
  sim::ChipModel& Chip();
  // The device's microphone in the machine's audio side.
  const sim::SimMicrophone& Microphone() const { return microphone_; }
  // The driver extension's model of the device; nullptr without the extension.
  sim::DriverModel* Driver();
  // The output reports the chip has taken, and the requests the driver
  // extension has seen, since the start.
  std::vector<std::vector<uint8_t>> ChipReports() { return Chip().SentReports(); }
  // The register writes among them, in order.
  std::vector<RegisterWrite> RegisterWrites();
  std::vector<sim::DriverRequestLogEntry> DriverRequests();

  // --- Files ---------------------------------------------------------------------
  bool FileExists(std::u16string_view path);
  std::u16string UserFolder() { return image_.UserFolder(machine_); }

 private:
  sim::SimMachine machine_;
  InstallImage image_;
  sim::SimUsbAudio device_;
  sim::SimMicrophone microphone_;
  std::vector<std::unique_ptr<PanelProcess>> panels_;
};

}  // namespace tonvex::scenario
