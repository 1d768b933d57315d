/*
 * Runs the real panel on a simulated machine and works it as a user would, through mouse, tray and
 * menu input. PanelScenario prepares the machine with the installed files, the USB device and its
 * microphone, and starts panels on it; each PanelProcess runs one of them on a windowless backend.
 * Input methods post a message and then wait until the machine is idle, so a test can check the
 * outcome on its next line. The device side is read back from the logs of the simulated chip and
 * driver. Panels use the scenario's machine and must end before it does.
 */
#include "tests/scenario/PanelScenario.h"

#include <algorithm>
#include <stdexcept>

#include "gui/Image.h"
#include "gui/Menu.h"
#include "gui/TrayIcon.h"
#include "platform/Text.h"
#include "shell/DefaultDevice.h"
#include "shell/DemoPanel.h"
#include "shell/RunPanel.h"

namespace tonvex::scenario {

namespace {

// The messages for pressing and releasing one button, with the key flag that says it is held down.
struct ButtonMessages {
  uint32_t Down;
  uint32_t Up;
  uint32_t Key;
};

ButtonMessages MessagesOf(gui::TMouseButton button) {
  using namespace gui::Msg;
  using namespace gui::MouseKey;
  switch (button) {
    case gui::TMouseButton::mbRight:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
    case gui::TMouseButton::mbMiddle:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
    // Left shares the return after the switch, which also serves a value that matches no case.
    case gui::TMouseButton::mbLeft:
      break;
  }
  return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
}

}  // namespace

// --- PanelProcess ----------------------------------------------------------------

PanelProcess::PanelProcess(PanelScenario& scenario, std::u16string_view commandLine) : scenario_(scenario) {
  sim::SimMachine& machine = scenario.Machine();
  sim::SimProcess& process =
      machine.CreateProcess({scenario.Image().ProgramPath(), std::u16string(commandLine)});
  // "/demo" as the program's entry reads it; the demo device's microphone
  // clock is the test's to drive, not the wall clock's.
  std::vector<std::u16string> arguments;
  // Splits at spaces only and skips empty pieces, so doubled spaces add no argument. Quotes are
  // not honoured: a program path with spaces falls into several pieces, but a /demo behind it is
  // still a piece of its own. When no space is left, find gives npos and min turns that into the
  // end of the text.
  for (size_t start = 0; start <= commandLine.size();) {
    const size_t end = std::min(commandLine.find(u' ', start), commandLine.size());
    if (end > start) arguments.emplace_back(commandLine.substr(start, end - start));
    start = end + 1;
  }
  const bool demo = shell::HasDemoSwitch(arguments);
  // The switch is captured by value, so the program's function does not depend on this
  // constructor's locals.
  program_ = std::make_unique<gui::HeadlessProgram>(process, [demo](gui::HeadlessBackend& backend, sim::SimProcess& p) {
    return demo ? shell::RunDemoPanel(p.Platform(), backend, shell::DemoClock::Test)
                : shell::RunPanel(p.Platform(), backend);
  });
  // Lets the start settle before the constructor returns, so the main window can be looked up
  // straight away.
  machine.WaitIdle();
}

PanelProcess::~PanelProcess() = default;

// Gives null when the process has ended or has no main window, for example a second instance that
// gave way to the first. It searches anew on each call and keeps no pointer that could outlast the
// window.
shell::TAudioMainForm* PanelProcess::FindForm() {
  if (Ended()) return nullptr;
  sim::SimDesktop& desktop = scenario_.Machine().Desktop();
  for (WindowHandle window : desktop.TopLevelWindows()) {
    const auto info = desktop.Window(window);
    // Several panels can share the desktop, so the process is compared as well as the window
    // class.
    if (!info || info->ProcessId != Process().Id() || info->ClassName != gui::HeadlessBackend::kFormClass) continue;
    const gui::CHeadlessWindow* record = Backend().Window(window);
    if (record == nullptr) continue;
    // Other forms have the same window class; the cast picks out the main one.
    if (auto* form = dynamic_cast<shell::TAudioMainForm*>(record->Form)) return form;
  }
  return nullptr;
}

// For callers that need the window: a clear failure text takes the place of a null pointer. The
// input methods come through here, so using them on an ended panel throws.
shell::TAudioMainForm& PanelProcess::Form() {
  shell::TAudioMainForm* form = FindForm();
  if (form == nullptr) throw std::logic_error("the panel process has no main window (ended, or a second instance)");
  return *form;
}

gui::TControl& PanelProcess::Control(std::u16string_view name) {
  // A component that is not a control, such as a menu, fails the cast and is reported like an
  // unknown name.
  auto* control = dynamic_cast<gui::TControl*>(Form().FindComponent(name));
  if (control == nullptr) throw std::logic_error("the main window has no control " + ToUtf8(name));
  return *control;
}

gui::TImage& PanelProcess::ImageOfTag(ui::ControlTag tag) {
  const auto& components = Form().Components();
  // From the last created, as the panel's own Tag search goes.
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    auto* image = dynamic_cast<gui::TImage*>(it->get());
    if (image != nullptr && image->Tag == ui::TagValue(tag)) return *image;
  }
  throw std::logic_error("no picture has Tag " + std::to_string(ui::TagValue(tag)));
}

void PanelProcess::Place(std::u16string_view control, gui::TRect bounds) {
  gui::TControl& target = Control(control);
  // The rectangle gives edges while SetBounds takes a size: left 10, top 20, right 110, bottom 50
  // becomes 100 wide and 30 high.
  target.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  target.Show();
}

// A child window of the main window belongs to the panel's GUI thread: a
// message sent to it is handled there, in the panel's message loop.
void PanelProcess::OnGuiThread(const std::function<void()>& work) {
  constexpr uint32_t kRunWork = 0x0400;  // WM_USER
  sim::SimDesktop& desktop = scenario_.Machine().Desktop();
  sim::SimWindowSpec spec;
  spec.ClassName = u"TonvexScenarioWork";
  spec.Parent = Form().Handle();
  // Holding the work by reference is enough, because Send returns only after the handler has run
  // and the window is destroyed before this method ends.
  spec.Proc = [&work](const sim::SimMessage&) -> intptr_t {
    work();
    return 0;
  };
  const WindowHandle window = desktop.CreateWindow(Process(), std::move(spec));
  desktop.Send(window, kRunWork, 0, 0);
  desktop.DestroyWindow(window);
  // The work may have posted messages of its own; these are handled before the test goes on.
  scenario_.WaitIdle();
}

// Aims at the middle of the control in the form's coordinates, plus the offset. A control at
// 100,50 of size 40 x 20 with offset 5,0 is hit at 125,60. The position is read on each call, so a
// control that has moved is hit where it is now.
void PanelProcess::Mouse(gui::TControl& control, uint32_t msg, uint32_t keys, int32_t dx, int32_t dy) {
  const gui::TPoint origin = control.OriginInForm();
  Backend().PostMouse(Form(), msg, origin.X + control.Width() / 2 + dx, origin.Y + control.Height() / 2 + dy, keys);
  scenario_.WaitIdle();
}

void PanelProcess::Press(std::u16string_view control, gui::TMouseButton button) {
  const ButtonMessages m = MessagesOf(button);
  Mouse(Control(control), m.Down, m.Key);
}

void PanelProcess::Release(std::u16string_view control, gui::TMouseButton button) {
  // No key flag goes with the release, as Windows reports the buttons still held after the event.
  Mouse(Control(control), MessagesOf(button).Up, 0);
}

// The control is looked up again for the release, so if the press ended the panel, Release throws.
void PanelProcess::Click(std::u16string_view control) {
  Press(control);
  Release(control);
}

// Each offset is added to the middle of the control as it is at that moment, so this form suits
// controls that stay in place. For one that follows the mouse, the overload with a list of moves
// keeps the starting point fixed.
void PanelProcess::Drag(std::u16string_view control, int32_t dx, int32_t dy) {
  gui::TControl& target = Control(control);
  Mouse(target, gui::Msg::WM_LBUTTONDOWN, gui::MouseKey::MK_LBUTTON);
  Mouse(target, gui::Msg::WM_MOUSEMOVE, gui::MouseKey::MK_LBUTTON, dx, dy);
  Mouse(target, gui::Msg::WM_LBUTTONUP, 0, dx, dy);
}

void PanelProcess::Drag(std::u16string_view control, const std::vector<gui::TPoint>& moves) {
  // The offsets count from the press, wherever the control has gone since.
  gui::TControl& target = Control(control);
  const gui::TPoint origin = target.OriginInForm();
  const gui::TPoint press{origin.X + target.Width() / 2, origin.Y + target.Height() / 2};
  auto post = [&](uint32_t msg, uint32_t keys, gui::TPoint offset) {
    Backend().PostMouse(Form(), msg, press.X + offset.X, press.Y + offset.Y, keys);
    scenario_.WaitIdle();
  };
  post(gui::Msg::WM_LBUTTONDOWN, gui::MouseKey::MK_LBUTTON, {});
  gui::TPoint last;
  // Each move is handled before the next is posted, so the panel sees every step of the path and
  // not just its end.
  for (const gui::TPoint& move : moves) {
    post(gui::Msg::WM_MOUSEMOVE, gui::MouseKey::MK_LBUTTON, move);
    last = move;
  }
  // The button is released where the last move ended, so the release adds no movement.
  post(gui::Msg::WM_LBUTTONUP, 0, last);
}

// The overloads by Tag do the same for pictures that are easier to find by number than by name.
void PanelProcess::Press(ui::ControlTag tag, gui::TMouseButton button) {
  const ButtonMessages m = MessagesOf(button);
  Mouse(ImageOfTag(tag), m.Down, m.Key);
}

void PanelProcess::Release(ui::ControlTag tag, gui::TMouseButton button) {
  Mouse(ImageOfTag(tag), MessagesOf(button).Up, 0);
}

void PanelProcess::Click(ui::ControlTag tag) {
  Press(tag);
  Release(tag);
}

// Takes a point in the form's own coordinates, for places not tied to a control. It sends no
// release.
void PanelProcess::PressAt(int32_t x, int32_t y, gui::TMouseButton button) {
  const ButtonMessages m = MessagesOf(button);
  Backend().PostMouse(Form(), m.Down, x, y, m.Key);
  scenario_.WaitIdle();
}

void PanelProcess::TrayDoubleClick() {
  Backend().PostTrayMouse(*Form().Design.CTrayIcon, gui::Msg::WM_LBUTTONDBLCLK);
  scenario_.WaitIdle();
}

void PanelProcess::TrayMenu(std::u16string_view itemName) {
  gui::TMenuItem* chosen = nullptr;
  gui::TMenuItem& items = Form().Design.PopupMenu->Items();
  for (size_t i = 0; i < items.Count(); ++i) {
    // Only the top level of the menu is searched, and the last item of that name wins.
    if (items.Items(i).Name == itemName) chosen = &items.Items(i);
  }
  if (chosen == nullptr) throw std::logic_error("the tray menu has no item " + ToUtf8(itemName));
  // The answer has to be queued before the right click, because the menu opens while the click is
  // being handled and needs its choice then.
  Backend().MenuAnswers.push_back([chosen](gui::TPopupMenu&) { return chosen; });
  Backend().PostTrayMouse(*Form().Design.CTrayIcon, gui::Msg::WM_RBUTTONUP);
  scenario_.WaitIdle();
}

void PanelProcess::TrayMenu(std::u16string_view submenuName, size_t index) {
  gui::TMenuItem& items = Form().Design.PopupMenu->Items();
  gui::TMenuItem* chosen = nullptr;
  for (size_t i = 0; i < items.Count(); ++i) {
    // The index counts from 0 within the submenu. One past its end leaves nothing chosen, which is
    // reported below like an unknown submenu.
    if (items.Items(i).Name == submenuName && index < items.Items(i).Count()) chosen = &items.Items(i).Items(index);
  }
  if (chosen == nullptr) throw std::logic_error("the tray menu has no such item in " + ToUtf8(submenuName));
  Backend().MenuAnswers.push_back([chosen](gui::TPopupMenu&) { return chosen; });
  Backend().PostTrayMouse(*Form().Design.CTrayIcon, gui::Msg::WM_RBUTTONUP);
  scenario_.WaitIdle();
}

std::optional<gui::CTrayIconShown> PanelProcess::Tray() {
  return Backend().TrayIcon(Form().Design.CTrayIcon->CallbackWindow());
}

const gui::CHeadlessWindow& PanelProcess::MainWindow() {
  const gui::CHeadlessWindow* window = Backend().Window(Form().Handle());
  if (window == nullptr) throw std::logic_error("the main window has no window yet");
  return *window;
}

// This is the window of the application object, separate from the main form's window that
// MainWindow returns.
const gui::CHeadlessWindow& PanelProcess::ApplicationWindow() {
  const gui::CHeadlessWindow* window = Backend().Window(Form().App().Handle());
  if (window == nullptr) throw std::logic_error("the application has no window");
  return *window;
}

// --- PanelScenario ---------------------------------------------------------------

PanelScenario::PanelScenario(ScenarioOptions options) : PanelScenario(options, InstallImage()) {}

PanelScenario::PanelScenario(ScenarioOptions options, const InstallImage& image)
    : machine_(options.Machine), image_(image) {
  // The files go onto the machine before a panel can start, since the panel reads them at its
  // start.
  image_.Write(machine_);
  sim::SimUsbAudioOptions device;
  device.DriverInstalled = options.DriverInstalled;
  device.Present = options.DevicePlugged;
  device_ = machine_.DeviceTree().AddUsbAudioDevice(shell::kDefaultVid, shell::kDefaultPid, device);
  microphone_ = machine_.Audio().AddUsbMicrophone(shell::kDefaultVid, shell::kDefaultPid);
  // The microphone is an audio endpoint kept apart from the device tree, so its presence has to be
  // set to match the device's.
  machine_.Audio().SetMicrophonePresent(microphone_, options.DevicePlugged);
}

PanelScenario::~PanelScenario() {
  // The panels still running end before the machine goes.
  panels_.clear();
}

PanelProcess& PanelScenario::Start(std::u16string_view arguments) {
  // The path is quoted because the program folder contains spaces. With the argument /demo the
  // line is the quoted path, a space and /demo.
  std::u16string commandLine = u"\"" + image_.ProgramPath() + u"\"";
  if (!arguments.empty()) commandLine += u" " + std::u16string(arguments);
  panels_.push_back(std::make_unique<PanelProcess>(*this, commandLine));
  // The list holds pointers, so this reference stays good when further panels are started.
  return *panels_.back();
}

void PanelScenario::BroadcastExit() {
  WindowSystem& windows = machine_.Platform().Windows;
  // A registered message has the same number for every program that asks by the same name, which
  // is how the panels recognise it. The 100 is the time limit in milliseconds for the sending.
  windows.BroadcastMessage(windows.RegisterWindowMessage(shell::kExitMessageName), 0, 0, SendTimeoutFlags::Normal,
                           100);
  machine_.WaitIdle();
}

void PanelScenario::Advance(uint64_t milliseconds) { machine_.AdvanceClock(milliseconds); }

// The microphone comes first, so that whatever reacts to the device's arrival can already find it.
// UnplugDevice goes in the reverse order.
void PanelScenario::PlugDevice() {
  machine_.Audio().SetMicrophonePresent(microphone_, true);
  machine_.DeviceTree().Plug(device_.Audio);
  machine_.DeviceTree().Plug(device_.Hid);
  machine_.WaitIdle();
}

void PanelScenario::UnplugDevice() {
  machine_.DeviceTree().Unplug(device_.Hid);
  machine_.DeviceTree().Unplug(device_.Audio);
  machine_.Audio().SetMicrophonePresent(microphone_, false);
  machine_.WaitIdle();
}

// The chip hangs on the HID part of the device and must exist for this call. The driver hangs on
// the audio part and may be absent, hence the pointer there.
sim::ChipModel& PanelScenario::Chip() { return *machine_.DeviceTree().Chip(device_.Hid); }

sim::DriverModel* PanelScenario::Driver() { return machine_.DeviceTree().Driver(device_.Audio); }

// Rebuilds the register writes from the log of reports. An address command sets the target for all
// data commands after it: address 0x0010, data 5, data 7 gives two writes to 0x0010.
std::vector<RegisterWrite> PanelScenario::RegisterWrites() {
  // Command reports: byte 1 the mark, bytes 2 and 3 the arguments, byte 4 the code.
  constexpr uint8_t kCommandMark = 0x60;
  constexpr uint8_t kSetAddress = 0x10;
  constexpr uint8_t kWriteData = 0x20;
  std::vector<RegisterWrite> writes;
  uint16_t address = 0;
  for (const sim::ReportLogEntry& entry : Chip().Log()) {
    // Only reports the chip accepted from the computer count. Shorter ones are skipped before byte
    // 4 is read.
    if (entry.Way != sim::ReportLogEntry::Direction::Out || !entry.Accepted || entry.Bytes.size() < 5) continue;
    if (entry.Bytes[1] != kCommandMark) continue;
    // The low byte comes first: bytes 0x34 and 0x12 make the address 0x1234.
    if (entry.Bytes[4] == kSetAddress) address = static_cast<uint16_t>(entry.Bytes[2] | entry.Bytes[3] << 8);
    if (entry.Bytes[4] == kWriteData) writes.push_back({address, entry.Bytes[2]});
  }
  return writes;
}

std::vector<sim::DriverRequestLogEntry> PanelScenario::DriverRequests() {
  sim::DriverModel* driver = Driver();
  // Without a driver the list is empty, so a test can check for no requests without asking first
  // whether one is installed.
  return driver != nullptr ? driver->Log() : std::vector<sim::DriverRequestLogEntry>{};
}

bool PanelScenario::FileExists(std::u16string_view path) {
  return machine_.Platform().Files.GetAttributes(path).has_value();
}

}  // namespace tonvex::scenario
