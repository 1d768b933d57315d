// The panel started with /demo on a simulated machine: the demo device takes
// the place of the machine's devices, is found through the catalogue like any
// device, and its tray item unplugs and plugs it.

#include <gtest/gtest.h>

#include "gui/Menu.h"
#include "shell/DefaultDevice.h"
#include "shell/DemoPanel.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

// The catalogue pattern of a hardware ID: any revision.
std::u16string AnyRevision(std::u16string_view id) {
  std::u16string pattern(id);
  const size_t rev = pattern.find(u"&REV_");
  pattern.replace(rev + 5, 4, u"XXXX");
  return pattern;
}

gui::TMenuItem* DemoItem(PanelProcess& panel) {
  gui::TMenuItem& items = panel.Form().Design.PopupMenu->Items();
  for (size_t i = 0; i < items.Count(); ++i) {
    if (items.Items(i).Name == u"DemoPlugMenu") return &items.Items(i);
  }
  return nullptr;
}

TEST(DemoPanel, TheDemoDeviceIsFoundThroughTheCatalogueInPlaceOfTheMachinesOwn) {
  struct Case {
    const char* What;
    bool DemoInCatalogue;
    int32_t Active;
  };
  const Case cases[] = {
      {"the catalogue accepts the demo device", true, 1},
      {"a catalogue without it matches nothing", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    InstallImage image;
    if (c.DemoInCatalogue) image.Catalogue.push_back(AnyRevision(shell::kDemoHardwareId));
    // The product's chip is plugged into the machine too: /demo does not see it.
    PanelScenario scenario({.DevicePlugged = true}, image);
    PanelProcess& panel = scenario.Start(u"/demo");
    ASSERT_FALSE(panel.Ended());
    shell::TAudioMainForm& form = panel.Form();
    EXPECT_EQ(form.Settings.DeviceActive, c.Active);
    EXPECT_EQ(form.Settings.DeviceSync, c.Active);
    EXPECT_EQ(form.Device.DeviceVid, c.Active ? shell::kDemoVid : 0);
    EXPECT_EQ(form.Device.DevicePid, c.Active ? shell::kDemoPid : 0);

    panel.TrayMenu(u"CloseMenu");
    EXPECT_EQ(panel.WaitForExit(), 0);
    EXPECT_TRUE(scenario.ChipReports().empty()) << "the machine's own chip is never reached";
    EXPECT_TRUE(scenario.DriverRequests().empty());
  }
}

TEST(DemoPanel, TheTrayItemUnplugsAndPlugsTheDevice) {
  InstallImage image;
  image.Catalogue.push_back(AnyRevision(shell::kDemoHardwareId));
  PanelScenario scenario({.DevicePlugged = false}, image);
  PanelProcess& without = scenario.Start();
  EXPECT_EQ(DemoItem(without), nullptr) << "only the demo panel has the item";
  without.TrayMenu(u"CloseMenu");
  ASSERT_EQ(without.WaitForExit(), 0);

  PanelProcess& panel = scenario.Start(u"-start /demo");
  gui::TMenuItem* item = DemoItem(panel);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption, shell::kDemoUnplugCaption);
  ASSERT_EQ(panel.Form().Settings.DeviceActive, 1);
  panel.TrayMenu(u"DemoPlugMenu");
  EXPECT_EQ(item->Caption, shell::kDemoPlugCaption);
  EXPECT_EQ(panel.Form().Settings.DeviceActive, 0) << "the removal reached the panel";
  panel.TrayMenu(u"DemoPlugMenu");
  EXPECT_EQ(item->Caption, shell::kDemoUnplugCaption);
  EXPECT_EQ(panel.Form().Settings.DeviceActive, 1) << "the arrival reached the panel";
  panel.TrayMenu(u"CloseMenu");
  EXPECT_EQ(panel.WaitForExit(), 0);
}

}  // namespace
}  // namespace tonvex::scenario
