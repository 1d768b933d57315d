#pragma once
// One simulated process's Platform: the machine's ports, with the environment
// answering the process's own program path and command line and the window
// system of its own (its mutex handles are the process's).

#include "platform/Platform.h"
#include "platform/sim/SimEnvironment.h"
#include "platform/sim/desktop/SimProcess.h"

namespace tonvex::sim {

// The machine's environment, but for the program path and command line.
class SimProcessEnvironment final : public Environment {
 public:
  SimProcessEnvironment(SimEnvironment& machine, SimProcess& process) : machine_(machine), process_(process) {}

  std::u16string ProgramPath() override { return process_.ProgramPath(); }
  std::u16string CommandLine() override { return process_.CommandLine(); }

  std::optional<std::u16string> GetVariable(std::u16string_view name) override { return machine_.GetVariable(name); }
  OsVersion GetOsVersion() override { return machine_.GetOsVersion(); }
  std::optional<VersionInfo> QueryVersion(VersionStructure structure) override {
    return machine_.QueryVersion(structure);
  }
  bool IsWow64() override { return machine_.IsWow64(); }
  bool DisableFsRedirection(FsRedirectionState& old) override { return machine_.DisableFsRedirection(old); }
  bool RevertFsRedirection(FsRedirectionState old) override { return machine_.RevertFsRedirection(old); }
  std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) override {
    return machine_.GetShellFolder(folder, create);
  }
  std::u16string GetSystemDirectory(uint32_t bufferChars) override { return machine_.GetSystemDirectory(bufferChars); }
  std::u16string GetTempFolder() override { return machine_.GetTempFolder(); }
  void Sleep(uint32_t milliseconds) override { machine_.Sleep(milliseconds); }
  uint32_t TickCount() override { return machine_.TickCount(); }
  void Beep(uint32_t frequency, uint32_t milliseconds) override { machine_.Beep(frequency, milliseconds); }
  void OutputDebugString(std::u16string_view text) override { machine_.OutputDebugString(text); }

 private:
  SimEnvironment& machine_;
  SimProcess& process_;
};

// The machine's ports that every process shares.
struct SimSharedPorts {
  SimEnvironment& Environment;
  tonvex::Files& Files;
  tonvex::Profile& Profile;
  tonvex::Registry& Registry;
  tonvex::Crypto& Crypto;
  tonvex::Devices& Devices;
  tonvex::Hid& Hid;
  ControlRequests& Control;
  tonvex::Audio& Audio;
  tonvex::Services& Services;
};

struct SimProcessPorts {
  SimProcessPorts(const SimSharedPorts& machine, SimProcess& process)
      : Environment(machine.Environment, process),
        Platform{Environment,     machine.Files, machine.Profile, machine.Registry,  machine.Crypto,
                 machine.Devices, machine.Hid,   machine.Control, process.Windows(), machine.Audio,
                 machine.Services} {}

  SimProcessEnvironment Environment;
  tonvex::Platform Platform;
};

}  // namespace tonvex::sim
