/*
 * Runs the uninstaller inside a simulated machine and drives it from a test. The constructor lays
 * out the package, adds the USB audio device and creates the process, but no uninstaller code runs
 * until Start passes RunRemove to a HeadlessProgram. The input methods find the window through
 * Form, post to it and wait until the machine is idle, so a test reads settled state.
 * RunStartedTailsweep works from what programs_ recorded and runs the helper as a second process.
 */
#include "tests/scenario/RemoveScenario.h"

#include <algorithm>
#include <stdexcept>

#include "gui/Messages.h"
#include "uninstaller/RunRemove.h"
#include "uninstaller/SelfRemoval.h"
#include "uninstaller/tailsweep/Sweep.h"

namespace tonvex::scenario {

namespace {

constexpr uint16_t kVkReturn = 0x0D;
// The bytes the uninstaller carries as Tailsweep: any program file will do,
// the harness runs the helper's own code for it.
const std::vector<uint8_t> kTailsweepBytes = {'M', 'Z', 't', 'a', 'i', 'l'};

}  // namespace

// machine_ is declared before options_, so it reads options.Machine before the move empties
// options. The body has to use options_ for the same reason.
RemoveScenario::RemoveScenario(RemoveOptions options, PackageLayout layout)
    : machine_(options.Machine), layout_(std::move(layout)), options_(std::move(options)) {
  layout_.Write(machine_);
  sim::SimUsbAudioOptions device;
  device.DriverInstalled = options_.DriverInstalled;
  device.Present = options_.DevicePlugged;
  audio_ = machine_.DeviceTree().AddUsbAudioDevice(0x3A7C, 0x0152, device);
  const std::u16string path = layout_.UninstallerPath(machine_);
  process_ = &machine_.CreateProcess({path, u"\"" + path + u"\""});
  programs_ = std::make_unique<sim::SimPrograms>(process_->Platform().Files);
  programs_->SetResource(uninstaller::kTailsweepResourceId, uninstaller::kTailsweepResourceType, kTailsweepBytes);
  if (options_.Version) programs_->SetFileVersion(path, *options_.Version);
}

// Members go in reverse order of declaration: program_ first, while programs_, which its callback
// refers to, and machine_, whose process it runs in, still exist. Reordering the fields would
// break that.
RemoveScenario::~RemoveScenario() = default;

void RemoveScenario::Start() {
  if (program_) throw std::logic_error("the uninstaller was started already");
  sim::SimPrograms& programs = *programs_;
  program_ = std::make_unique<gui::HeadlessProgram>(
      *process_, [&programs](gui::HeadlessBackend& backend, sim::SimProcess& p) {
        return uninstaller::RunRemove(p.Platform(), programs, backend);
      });
  machine_.WaitIdle();
}

bool RemoveScenario::Ended() { return process_->Ended(); }

std::optional<int32_t> RemoveScenario::WaitForExit() { return process_->WaitForExit(); }

gui::HeadlessBackend& RemoveScenario::Backend() {
  if (!program_) throw std::logic_error("the uninstaller has not been started");
  return program_->Backend();
}

// Null before Start and after the end; this is tested first because Backend throws without a
// program. Otherwise it walks the top-level windows, skipping those of other processes or classes
// and those the backend has no record of, and the cast drops forms of another type.
uninstaller::TMainForm* RemoveScenario::FindForm() {
  if (!program_ || Ended()) return nullptr;
  sim::SimDesktop& desktop = machine_.Desktop();
  for (WindowHandle window : desktop.TopLevelWindows()) {
    const auto info = desktop.Window(window);
    if (!info || info->ProcessId != process_->Id() || info->ClassName != gui::HeadlessBackend::kFormClass) continue;
    const gui::CHeadlessWindow* record = Backend().Window(window);
    if (record == nullptr) continue;
    if (auto* form = dynamic_cast<uninstaller::TMainForm*>(record->Form)) return form;
  }
  return nullptr;
}

uninstaller::TMainForm& RemoveScenario::Form() {
  uninstaller::TMainForm* form = FindForm();
  if (form == nullptr) throw std::logic_error("the uninstaller has no window (not started, or ended)");
  return *form;
}

bool RemoveScenario::HasForm() { return FindForm() != nullptr; }

void RemoveScenario::PressEnter() {
  Backend().PostKey(Form().Handle(), kVkReturn);
  machine_.WaitIdle();
}

void RemoveScenario::ClickUninstall() {
  Backend().PostNativeClick(*Form().UninstallBitBtn);
  machine_.WaitIdle();
}

void RemoveScenario::ClickCancel() {
  Backend().PostNativeClick(*Form().CancelBitBtn);
  machine_.WaitIdle();
}

void RemoveScenario::CloseBox() {
  uninstaller::TMainForm& form = Form();
  const gui::CHeadlessWindow* window = Backend().Window(form.Handle());
  // A greyed Close command takes the close box with it: nothing reaches the window.
  if (window != nullptr && window->CloseCommandEnabled) {
    machine_.Platform().Windows.PostMessage(form.Handle(), gui::Msg::WM_SYSCOMMAND, gui::SysCommand::SC_CLOSE, 0);
  }
  machine_.WaitIdle();
}

// Only the last start counts, and its file must be among NewFiles. True needs an exit code of 0:
// another code, or no exit yet, gives false as well.
bool RemoveScenario::RunStartedTailsweep() {
  const std::vector<ShellExecuteRequest> started = programs_->Started();
  if (started.empty()) return false;
  const ShellExecuteRequest request = started.back();
  const std::vector<std::u16string> written = programs_->NewFiles();
  if (std::find(written.begin(), written.end(), request.File) == written.end()) return false;
  sim::SimProcess& sweep = machine_.CreateProcess({request.File, u"\"" + request.File + u"\" " + request.Parameters});
  const std::u16string parameters = request.Parameters;
  // Sweep gets the parameters alone, without the quoted program path that begins the process's
  // command line.
  sweep.Run([parameters](sim::SimProcess& p) {
    return tailsweep::Sweep(p.Platform().Environment, p.Platform().Files, tailsweep::SplitArguments(parameters));
  });
  return sweep.WaitForExit() == 0;
}

}  // namespace tonvex::scenario
