// A program of the simulated machine, on a thread of its own, hears the device
// tree: arrivals and removals come as WM_DEVICECHANGE to the window registered
// for device-interface notifications, at the virtual time of the plug, in
// order with the program's own timer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimMachine.h"

namespace tonvex::sim {
namespace {

constexpr uint16_t kVid = 0x3A7C;
constexpr uint16_t kPid = 0x0152;

struct Heard {
  uint32_t msg = 0;
  uintptr_t event = 0;
  uint32_t postedAt = 0;
  uint32_t handledAt = 0;
  std::optional<DeviceBroadcast> broadcast;  // read while the message is handled
};

TEST(SimMachineDesktop, DeviceChangesReachTheRegisteredWindowAtTheTimeOfThePlug) {
  SimMachine machine;
  SimDesktop& desktop = machine.Desktop();
  const SimUsbAudio chip = machine.DeviceTree().AddUsbAudioDevice(kVid, kPid, {.Present = false});

  std::vector<Heard> heard;
  SimProcess& panel = machine.CreateProcess();
  panel.Run([&](SimProcess& self) {
    SimWindowSpec spec;
    spec.ClassName = u"TForm";
    spec.Caption = u"Main";
    const WindowHandle window = desktop.CreateWindow(self, spec);
    Devices& devices = self.platform().devices;
    auto registration = devices.RegisterInterfaceNotifications(window);
    desktop.StartTimer(self, 10);
    SimMessage m;
    while (desktop.GetMessage(self, m)) {
      Heard h{m.Msg, m.WParam, m.Time, desktop.TickCount(), std::nullopt};
      if (m.Msg == DeviceChange::Message) {
        EXPECT_EQ(m.Window, window);
        h.broadcast = devices.ReadBroadcast(static_cast<uintptr_t>(m.LParam));
      }
      heard.push_back(h);
    }
    return 0;
  });
  machine.WaitIdle();

  machine.Clock().At(25, [&] {
    machine.DeviceTree().Plug(chip.Audio);
    machine.DeviceTree().Plug(chip.Hid);
  });
  machine.Clock().At(47, [&] { machine.DeviceTree().Unplug(chip.Hid); });
  machine.AdvanceClock(50);

  struct Expected {
    uint32_t msg;
    uintptr_t event;
    uint32_t at;
    const Guid* interfaceClass;
  } const expected[] = {
      {0x0113, 1, 10, nullptr},
      {0x0113, 1, 20, nullptr},
      {DeviceChange::Message, DeviceChange::Arrival, 25, &DeviceClassGuid::KsCategoryAudio},
      {DeviceChange::Message, DeviceChange::Arrival, 25, &DeviceClassGuid::HidInterface},
      {0x0113, 1, 30, nullptr},
      {0x0113, 1, 40, nullptr},
      {DeviceChange::Message, DeviceChange::RemoveComplete, 47, &DeviceClassGuid::HidInterface},
      {0x0113, 1, 50, nullptr},
  };
  ASSERT_EQ(heard.size(), std::size(expected));
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard[i].msg, expected[i].msg);
    EXPECT_EQ(heard[i].event, expected[i].event);
    EXPECT_EQ(heard[i].postedAt, expected[i].at);
    EXPECT_EQ(heard[i].handledAt, expected[i].at);  // handled before the clock moved on
    if (expected[i].interfaceClass == nullptr) continue;
    ASSERT_TRUE(heard[i].broadcast.has_value());
    EXPECT_EQ(heard[i].broadcast->DeviceType, DeviceChange::TypeDeviceInterface);
    EXPECT_EQ(heard[i].broadcast->InterfaceClass, *expected[i].interfaceClass);
  }
  EXPECT_EQ(heard[3].broadcast->Name.substr(0, 32), u"\\\\?\\HID#VID_3A7C&PID_0152&MI_03#");
  EXPECT_EQ(heard[6].broadcast->Name, heard[3].broadcast->Name);
}

TEST(SimMachineDesktop, EachProcessHasItsOwnCommandLineAndProgramPathAndSharesTheRest) {
  SimMachine machine;
  SimProcess& remover = machine.CreateProcess({u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe", {}});
  SimProcess& panel = machine.CreateProcess({{}, u"TonvexPanel.exe -start"});
  EXPECT_EQ(remover.platform().environment.ProgramPath(), u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe");
  EXPECT_EQ(remover.platform().environment.CommandLine(), u"\"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe\"");
  EXPECT_EQ(panel.platform().environment.ProgramPath(), machine.Layout().ProgramPath);
  EXPECT_EQ(panel.platform().environment.CommandLine(), u"TonvexPanel.exe -start");
  EXPECT_EQ(machine.platform().environment.CommandLine(), u"\"" + machine.Layout().ProgramPath + u"\"");

  machine.Environment().SetVariable(u"TONVEX_SHARED", u"1");
  EXPECT_EQ(panel.platform().environment.GetVariable(u"TONVEX_SHARED"), u"1");
  ASSERT_TRUE(remover.platform().files.WriteWholeFile(u"C:\\shared.txt", {'x'}));
  EXPECT_TRUE(panel.platform().files.GetAttributes(u"C:\\shared.txt").has_value());
  auto mutex = remover.platform().windows.CreateMutex(u"Tonvex");
  EXPECT_TRUE(panel.platform().windows.OpenMutex(u"Tonvex"));
  panel.platform().environment.Sleep(40);
  EXPECT_EQ(remover.platform().environment.TickCount(), 40u);
}

}  // namespace
}  // namespace tonvex::sim
