#pragma once
// A whole small Windows machine in memory, for tests, tools and the demo device: a
// 64-bit Windows 10 (or, by option, a 32-bit one) running this 32-bit program, with
// drives on a host folder, a registry, the environment and shell folders of that
// Windows, the desktop with its one virtual clock, and the debugger output.
// Tests set it up, hand Platform() to the code under test (or run programs as
// processes of the desktop) and read back what the machine saw.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/SimCrypto.h"
#include "platform/sim/SimEnvironment.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimFiles.h"
#include "platform/sim/SimProcessPorts.h"
#include "platform/sim/SimProfile.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimRegistryModel.h"
#include "platform/sim/audio/SimAudio.h"
#include "platform/sim/desktop/SimClock.h"
#include "platform/sim/desktop/SimDesktop.h"
#include "platform/sim/desktop/SimProcess.h"
#include "platform/sim/devices/SimDeviceTree.h"
#include "platform/sim/services/SimServices.h"

namespace tonvex::sim {

struct SimMachineOptions {
  // Host folder the drives map onto (C: is <Root>/C); empty: a fresh temporary
  // folder, removed with the machine. A given folder is kept.
  std::filesystem::path Root;
  // A 64-bit Windows running the 32-bit program under WOW64; false: a 32-bit Windows.
  bool Windows64 = true;
  OsVersion Version{10, 0, 19045};
  std::u16string UserName = u"User";
  // Empty: TonvexPanel.exe in the Tonvex folder of Program Files (x86), or of
  // Program Files on a 32-bit Windows.
  std::u16string ProgramPath;
  // Empty: the program path in quotes, as Explorer starts a program.
  std::u16string CommandLine;
  // Set after the defaults, replacing a default of the same name.
  std::vector<std::pair<std::u16string, std::u16string>> Variables;
};

class SimMachine {
 public:
  explicit SimMachine(SimMachineOptions options = {});
  // Ends the processes still running first (see SimDesktop).
  ~SimMachine();
  SimMachine(const SimMachine&) = delete;
  SimMachine& operator=(const SimMachine&) = delete;

  // The ports of the first process, the one the test thread itself drives, as
  // the program sees the machine.
  tonvex::Platform& Platform() { return Process().Platform(); }
  SimProcess& Process() { return *firstProcess_; }

  // Another process with its own program path and command line (empty: the
  // machine's program path, and that path in quotes) and its own Platform.
  // Its main thread is the calling one until it is Run.
  SimProcess& CreateProcess(SimProcessOptions options = {});

  // Set-up and read-back for tests.
  const WindowsLayout& Layout() const { return environment_.Layout(); }
  SimClock& Clock() { return clock_; }
  SimDesktop& Desktop() { return desktop_; }
  // The desktop's Advance and WaitIdle: the programs handle each event in turn.
  void AdvanceClock(uint64_t milliseconds) { desktop_.Advance(milliseconds); }
  void WaitIdle() { desktop_.WaitIdle(); }
  SimEnvironment& Environment() { return environment_; }
  const std::vector<std::u16string>& DebugOutput() const { return environment_.DebugOutput(); }
  std::vector<std::u16string> DebugLines() const { return environment_.DebugLines(); }
  const std::vector<BeepCall>& Beeps() const { return environment_.Beeps(); }
  // Files as they are on the drives (no WOW64 redirection), and the host folder.
  SimFileSystem& FileSystem() { return fileSystem_; }
  const std::filesystem::path& Root() const { return root_; }
  void WriteTextFile(std::u16string_view path, std::string_view bytes);
  std::string ReadTextFile(std::u16string_view path);
  // The registry with its real paths (a WOW64 program's HKLM\SOFTWARE keys are
  // below SOFTWARE\WOW6432Node here).
  SimRegistryModel& RegistryModel() { return registryModel_; }
  SimCrypto& CryptoProvider() { return crypto_; }
  // The device tree: devices to plug and unplug, the chip and driver models.
  // Arrivals and removals reach the registered windows as WM_DEVICECHANGE,
  // posted at the virtual time of the plug.
  SimDeviceTree& DeviceTree() { return deviceTree_; }
  // Audio: capture devices, endpoints, mixers and the recording device.
  SimAudio& Audio() { return audio_; }
  // The service control manager with its services.
  SimServices& Services() { return services_; }

 private:
  static std::filesystem::path MakeRoot(const SimMachineOptions& options, bool& owned);
  static WindowsLayout MakeLayout(const SimMachineOptions& options);
  void CreateStandardFolders();

  // One lock for the whole machine: the programs call ports from a worker thread too.
  mutable std::recursive_mutex lock_;
  bool ownsRoot_ = false;
  std::filesystem::path root_;
  SimClock clock_;
  SimDesktop desktop_{clock_};
  SimFileSystem fileSystem_;
  SimEnvironment environment_;
  SimFiles files_;
  SimProfile profile_;
  SimRegistryModel registryModel_;
  SimRegistry registry_;
  SimCrypto crypto_;
  SimDeviceTree deviceTree_;
  SimAudio audio_;
  SimServices services_;

  // The machine-wide ports; each process's Platform is made from these.
  SimSharedPorts shared_;
  std::vector<std::unique_ptr<SimProcessPorts>> processPorts_;
  SimProcess* firstProcess_ = nullptr;
};

}  // namespace tonvex::sim
