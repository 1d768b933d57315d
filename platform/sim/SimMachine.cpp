/*
 * Builds the machine from its options and takes it down again. The members are wired to one
 * another by reference while they are constructed; the constructor body then fills in variables
 * and folders, starts the first process and routes device and audio messages to the desktop.
 * Further processes get their own ports over the same shared ones. Teardown ends the programs
 * first, then cuts the message routes, then removes a temporary root.
 */
#include "platform/sim/SimMachine.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "platform/Text.h"

namespace tonvex::sim {
namespace fs = std::filesystem;

// Writes ownsRoot_ through `owned` while root_ is being initialised. ownsRoot_ must stay declared
// above root_: its own initialiser (false) has then already run and cannot overwrite the answer,
// which would leave the temporary folder behind.
fs::path SimMachine::MakeRoot(const SimMachineOptions& options, bool& owned) {
  owned = options.Root.empty();
  if (!owned) {
    fs::create_directories(options.Root);
    return options.Root;
  }
  // mkdtemp replaces the six X in place, so the string must be writable and holds the real folder
  // name afterwards.
  std::string pattern = (fs::temp_directory_path() / "tonvex-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the simulated machine's folder");
  return pattern;
}

WindowsLayout SimMachine::MakeLayout(const SimMachineOptions& options) {
  WindowsLayout layout;
  layout.Windows64 = options.Windows64;
  layout.Version = options.Version;
  layout.UserName = options.UserName;
  layout.ProgramPath = options.ProgramPath.empty()
                           ? layout.ProgramFilesFolder() + u"\\Tonvex\\TonvexPanel.exe"
                           : options.ProgramPath;
  // Uses the program path settled just above, so a given path with no command line is quoted too.
  layout.CommandLine = options.CommandLine.empty() ? u"\"" + layout.ProgramPath + u"\"" : options.CommandLine;
  return layout;
}

// Members are initialised in the order the class declares them, not in the order of this list;
// shared_ comes after the ports it refers to.
SimMachine::SimMachine(SimMachineOptions options)
    : root_(MakeRoot(options, ownsRoot_)),
      fileSystem_(root_, lock_),
      environment_(MakeLayout(options), fileSystem_, desktop_, lock_),
      files_(fileSystem_, environment_),
      profile_(files_, environment_.Layout()),
      registryModel_(lock_, options.Windows64),
      registry_(registryModel_, options.Windows64),
      deviceTree_(lock_),
      audio_(lock_, &registry_, clock_),
      services_(lock_),
      shared_{environment_,         files_,           profile_,               registry_, crypto_,
              deviceTree_.Devices(), deviceTree_.Hid(), deviceTree_.Control(), audio_,    services_} {
  for (const auto& [name, value] : options.Variables) environment_.SetVariable(name, value);
  CreateStandardFolders();
  fileSystem_.SetCurrentFolder(AbsoluteWindowsPath(Layout().ProgramPath).Parent());
  firstProcess_ = &CreateProcess({Layout().ProgramPath, Layout().CommandLine});
  // The callbacks keep `this`, which stays valid because the machine can be neither copied nor
  // moved.
  deviceTree_.OnDeviceChange = [this](const DeviceChangeMessage& message) {
    desktop_.Post(message.Window, DeviceChange::Message, message.Event, static_cast<intptr_t>(message.LParam));
  };
  // The level meter's buffers come back to the window that opened the stream.
  audio_.PostMessage = [this](const SimWindowMessage& message) {
    return desktop_.Post(message.Window, message.Message, message.WParam, message.LParam);
  };
}

SimMachine::~SimMachine() {
  // The programs still running use the ports: they end before anything goes.
  desktop_.Shutdown();
  // Cleared so that nothing raised while the members are destroyed is posted to a desktop that has
  // shut down.
  deviceTree_.OnDeviceChange = nullptr;
  audio_.PostMessage = nullptr;
  if (ownsRoot_) {
    // The error_code form does not throw, as a destructor must not; a folder that cannot be
    // removed is left without notice.
    std::error_code error;
    fs::remove_all(root_, error);
  }
}

void SimMachine::CreateStandardFolders() {
  const auto& l = Layout();
  for (const auto& folder : {l.SystemFolder(), l.SystemX86Folder(), l.ProgramFilesFolder(),
                             l.NativeProgramFilesFolder(), l.CommonProgramsFolder(), l.AppDataFolder(),
                             l.TempFolder(), std::u16string(u"C:\\Users\\Public")}) {
    fileSystem_.CreateFolders(folder);
  }
  const WindowsPath programFolder = AbsoluteWindowsPath(l.ProgramPath).Parent();
  // The program may live on another drive: for D:\Tools\a.exe, drive D is added before D:\Tools is
  // created on it.
  fileSystem_.AddDrive(programFolder.Drive);
  fileSystem_.CreateFolders(programFolder.Text());
}

SimProcess& SimMachine::CreateProcess(SimProcessOptions options) {
  std::lock_guard guard(lock_);
  if (options.ProgramPath.empty()) options.ProgramPath = Layout().ProgramPath;
  if (options.CommandLine.empty()) options.CommandLine = u"\"" + options.ProgramPath + u"\"";
  SimProcess& process = desktop_.CreateProcess(options);
  // Each set of ports has its own heap allocation, because its Platform refers to the Environment
  // beside it and growth of the vector must not move either. Entries stay until the machine goes.
  processPorts_.push_back(std::make_unique<SimProcessPorts>(shared_, process));
  process.AttachPlatform(processPorts_.back()->Platform);
  return process;
}

void SimMachine::WriteTextFile(std::u16string_view path, std::string_view bytes) {
  auto parsed = AbsoluteWindowsPath(path);
  fileSystem_.CreateFolders(parsed.Parent().Text());
  // Goes straight to the drives, so System32 here is the real one. The bytes are stored unchanged,
  // and a write fault set for this file makes the call throw.
  if (!fileSystem_.WriteWholeFile(parsed, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    throw std::runtime_error("cannot write " + ToUtf8(path));
  }
}

std::string SimMachine::ReadTextFile(std::u16string_view path) {
  auto bytes = fileSystem_.ReadWholeFile(AbsoluteWindowsPath(path));
  if (!bytes) throw std::runtime_error("cannot read " + ToUtf8(path));
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace tonvex::sim
