/*
 * Runs the ordinary panel against a simulated device. RunDemoPanel keeps the device on its own
 * stack, attaches it to the real platform to get the platform the panel is given, and passes
 * RunPanel a callback that adds the plug item to the tray menu. The device therefore outlives the
 * panel run and the reference the menu handler keeps to it.
 */
#include "shell/DemoPanel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sim/demo/DemoDevice.h"
#include "shell/AudioMainForm.h"
#include "shell/DefaultDevice.h"
#include "shell/RunPanel.h"

namespace tonvex::shell {

namespace {

// Folds ASCII letters only, so the comparison does not depend on the locale; other characters must
// match exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return Lower(x) == Lower(y);
         });
}

// Appended, never truncated: one file can hold several runs. A file that
// cannot be opened leaves the log off.
std::unique_ptr<std::ostream> OpenDemoLog(Environment& environment) {
  const std::optional<std::u16string> path = environment.GetVariable(kDemoLogVariable);
  if (!path || path->empty()) return nullptr;
  auto file = std::make_unique<std::ofstream>(std::filesystem::path(*path), std::ios::out | std::ios::app);
  if (!*file) return nullptr;
  return file;
}

void AddPlugItem(TAudioMainForm& main, sim::DemoDevice& demo) {
  gui::TMenuItem& item = main.Design.PopupMenu->Items().Add(std::u16string(kDemoUnplugCaption));
  item.Name = u"DemoPlugMenu";
  item.OnClick = [&demo, &item](gui::TComponent&) {
    demo.TogglePlug();
    // The caption offers the next action, so it is chosen after the toggle: once the device is
    // unplugged, Plugged() is false and the item offers to plug it in.
    item.Caption = demo.Plugged() ? kDemoUnplugCaption : kDemoPlugCaption;
  };
}

}  // namespace

bool HasDemoSwitch(const std::vector<std::u16string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(),
                     [](const std::u16string& argument) { return SameTextIgnoringCase(argument, kDemoSwitch); });
}

int32_t RunDemoPanel(Platform& real, gui::Backend& backend, DemoClock clock) {
  sim::DemoDevice demo(real.Windows, kDemoVid, kDemoPid, OpenDemoLog(real.Environment));
  Platform platform = demo.Attach(real);
  if (clock == DemoClock::RealTime) demo.StartClock();
  return RunPanel(platform, backend, [&demo](TAudioMainForm& main) { AddPlugItem(main, demo); });
}

}  // namespace tonvex::shell
