// The seven steps alone, on a machine with the package laid out, with the
// progress they report recorded.

#include "uninstaller/UninstallSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/DeviceIdGroups.h"
#include "tests/scenario/PackageLayout.h"

namespace tonvex::uninstaller {
namespace {

using ::testing::ElementsAre;

class UninstallStepsTest : public ::testing::Test {
 protected:
  // Lays out the package, reads the configuration and device ids from it, then runs all the steps
  // as the uninstaller's process. The order matters: the configuration and the ids can be read
  // only once the layout is written. A failed ASSERT leaves this method but not the calling test,
  // whose own checks then fail because no step has run.
  void Run() {
    layout.Write(machine);
    sim::SimProcess& process = machine.CreateProcess({layout.UninstallerPath(machine), u""});
    Platform& platform = process.Platform();
    config::ReadInstallConfig(platform, layout.UninstallerPath(machine), config::kConfigFileName, config,
                              config::InstallConfigReader::Uninstaller);
    ASSERT_EQ(usbIds.LoadFromRegistry(config::kUsbDeviceIdGroup), config::LoadFromRegistryResult::Success);
    const std::u16string userFolder = layout.UserFolder(machine);
    const UninstallInput input{config, userFolder, platform.Environment.IsWow64(), usbIds};
    UninstallSteps steps(platform, input, [this](int32_t position) { progress.push_back(position); });
    steps.Uninstall();
  }

  sim::SimMachine machine;
  scenario::PackageLayout layout;
  config::InstallConfig config;
  // Takes the machine's platform on construction, so machine has to be declared before it.
  config::CDeviceIdMgr usbIds{machine.Platform()};
  std::vector<int32_t> progress;
};

// The list is compared as a whole, so a position that is skipped, repeated or out of order fails;
// there are eleven values, 1 and then the tens up to 100.
TEST_F(UninstallStepsTest, TheProgressMovesThroughItsPositionsInOrder) {
  Run();
  EXPECT_THAT(progress, ElementsAre(1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
}

// Does the setup itself instead of calling Run, because the service has to be swapped after the
// layout is written and just one step is to be run.
TEST_F(UninstallStepsTest, AStoppedServiceIsStartedSentItsCodeAndStopped) {
  sim::SimServiceSpec service;
  service.Name = u"AudioDeviceService";
  service.State = ServiceState::Stopped;
  service.StartAfterPolls = 1;
  service.StopAfterPolls = 1;
  // The layout installs the service running; this one replaces it.
  layout.Write(machine);
  machine.Services().RemoveService(u"AudioDeviceService");
  machine.Services().AddService(service);
  sim::SimProcess& process = machine.CreateProcess({layout.UninstallerPath(machine), u""});
  config::ReadInstallConfig(process.Platform(), layout.UninstallerPath(machine), config::kConfigFileName, config,
                            config::InstallConfigReader::Uninstaller);
  const std::u16string userFolder = layout.UserFolder(machine);
  // The WOW64 flag is set by hand here, and the device ids stay unloaded, unlike in Run.
  const UninstallInput input{config, userFolder, true, usbIds};
  UninstallSteps(process.Platform(), input, [](int32_t) {}).Step2Service();

  std::vector<std::pair<sim::SimServiceRequestKind, uint32_t>> asked;
  for (const auto& request : machine.Services().Requests(u"AudioDeviceService")) {
    // Queries are left out because their number depends on how often the state is polled, while
    // the order of the other requests is fixed.
    if (request.Kind != sim::SimServiceRequestKind::Query) asked.emplace_back(request.Kind, request.Code);
  }
  EXPECT_THAT(asked, ElementsAre(std::pair{sim::SimServiceRequestKind::Start, 0u},
                                 std::pair{sim::SimServiceRequestKind::Control, 128u},
                                 std::pair{sim::SimServiceRequestKind::Control, ServiceControlCode::Stop}));
  EXPECT_EQ(machine.Services().Service(u"AudioDeviceService").State, ServiceState::Stopped);
  // Windows redirects system32 to SysWOW64 for a 32-bit process, so a plain delete there would hit
  // the wrong copy. Checking both paths shows that the system32 file went and the other stayed.
  EXPECT_FALSE(machine.FileSystem().Exists(u"C:\\Windows\\system32\\AudioDeviceService.exe"));
  EXPECT_TRUE(machine.FileSystem().Exists(u"C:\\Windows\\SysWOW64\\AudioDeviceService.exe"));
}

TEST_F(UninstallStepsTest, AnotherProductsShortcutKeepsTheShortcutFolder) {
  const std::u16string folder = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tonvex\\";
  // Written before Run, so the foreign shortcut is already in the folder when the steps reach it.
  // Its survival also proves that the folder was kept, while the package's two shortcuts beside it
  // are gone.
  machine.WriteTextFile(folder + u"Other Product.lnk", "L");
  Run();
  EXPECT_FALSE(machine.FileSystem().Exists(folder + u"7.1 Tonvex.lnk"));
  EXPECT_FALSE(machine.FileSystem().Exists(folder + u"Uninstall 7.1 Tonvex.lnk"));
  EXPECT_TRUE(machine.FileSystem().Exists(folder + u"Other Product.lnk"));
}

}  // namespace
}  // namespace tonvex::uninstaller
