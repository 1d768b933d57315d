#pragma once
// The uninstaller's scenario harness: the real TonvexRemove (RunRemove) started
// as a process of a simulated machine on which the package is laid out as its
// installer lays it out (PackageLayout), with the audio chip plugged in and the
// driver extension's filter on it. A test starts the uninstaller, presses its
// buttons or keys, waits for its end, runs the Tailsweep it started, and reads
// what the machine holds afterwards.
//
//   RemoveScenario scenario;
//   scenario.Start();
//   scenario.PressEnter();                 // the default button: Uninstall
//   EXPECT_EQ(scenario.WaitForExit(), 0);
//   scenario.RunStartedTailsweep();
//   EXPECT_THAT(scenario.Layout().Remains(scenario.Machine()), IsEmpty());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/headless/HeadlessProgram.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/SimPrograms.h"
#include "tests/scenario/PackageLayout.h"
#include "uninstaller/RemoveForm.h"

namespace tonvex::scenario {

struct RemoveOptions {
  bool DevicePlugged = true;
  bool DriverInstalled = true;
  // The version resource of TonvexRemove.exe; nullopt: it has none.
  std::optional<FileVersionRead> Version =
      FileVersionRead{VersionReadStep::Read, kFixedFileInfoSignature, 0x00010002, 0x00030004};
  sim::SimMachineOptions Machine;
};

class RemoveScenario {
 public:
  explicit RemoveScenario(RemoveOptions options = {}, PackageLayout layout = {});
  ~RemoveScenario();
  RemoveScenario(const RemoveScenario&) = delete;
  RemoveScenario& operator=(const RemoveScenario&) = delete;

  sim::SimMachine& Machine() { return machine_; }
  const PackageLayout& Layout() const { return layout_; }
  // The audio function of the plugged chip (its lower filters carry the extension's).
  sim::SimDeviceId AudioDevice() const { return audio_.Audio; }

  // Starts TonvexRemove.exe; returns once it waits for input or has ended. The
  // Programs port of the process is there from the start (its embedded
  // Tailsweep, its version) and can be changed before Start.
  sim::SimPrograms& Programs() { return *programs_; }
  void Start();
  bool Ended();
  std::optional<int32_t> WaitForExit();
  gui::HeadlessBackend& Backend();
  // The window while it exists; the test fails where there is none.
  uninstaller::TMainForm& Form();
  bool HasForm();

  // Input, each returning once the machine is idle again.
  void PressEnter();
  void ClickUninstall();
  void ClickCancel();
  // The system menu's Close, as the title bar's close box sends it.
  void CloseBox();

  // Debugger output lines written since the machine started.
  std::vector<std::u16string> DebugLines() const { return machine_.DebugLines(); }

  // Runs the program the uninstaller started with ShellExecuteExW (the last
  // start), as Tailsweep, in a process of its own with that command line;
  // false when nothing was started or the started file is not the one written.
  bool RunStartedTailsweep();

 private:
  uninstaller::TMainForm* FindForm();

  sim::SimMachine machine_;
  PackageLayout layout_;
  RemoveOptions options_;
  sim::SimUsbAudio audio_;
  sim::SimProcess* process_ = nullptr;
  std::unique_ptr<sim::SimPrograms> programs_;
  std::unique_ptr<gui::HeadlessProgram> program_;
};

}  // namespace tonvex::scenario
