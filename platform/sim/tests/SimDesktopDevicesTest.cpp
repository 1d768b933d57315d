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

// The interface name checked at the end of the first test spells these two as four upper-case hex
// digits, so a change here needs the same change in that literal.
constexpr uint16_t kVid = 0x3A7C;
constexpr uint16_t kPid = 0x0152;

// One message as the program's loop saw it. PostedAt is the time stamped on the message and
// HandledAt the tick count once it was fetched, so a message left waiting in the queue shows as a
// gap between the two.
struct Heard {
  uint32_t Msg = 0;
  uintptr_t Event = 0;
  uint32_t PostedAt = 0;
  uint32_t HandledAt = 0;
  std::optional<DeviceBroadcast> Broadcast;  // read while the message is handled
};

TEST(SimMachineDesktop, DeviceChangesReachTheRegisteredWindowAtTheTimeOfThePlug) {
  SimMachine machine;
  SimDesktop& desktop = machine.Desktop();
  const SimUsbAudio chip = machine.DeviceTree().AddUsbAudioDevice(kVid, kPid, {.Present = false});

  std::vector<Heard> heard;
  SimProcess& panel = machine.CreateProcess();
  // The vector has no lock: the program's thread appends to it, and the test reads it after
  // AdvanceClock has returned, relying on the program having caught up by then.
  panel.Run([&](SimProcess& self) {
    SimWindowSpec spec;
    spec.ClassName = u"TForm";
    spec.Caption = u"Main";
    const WindowHandle window = desktop.CreateWindow(self, spec);
    Devices& devices = self.Platform().Devices;
    auto registration = devices.RegisterInterfaceNotifications(window);
    // The timer's messages carry 1 as their WParam, which the table below expects in Event.
    desktop.StartTimer(self, 10);
    SimMessage m;
    while (desktop.GetMessage(self, m)) {
      Heard h{m.Msg, m.WParam, m.Time, desktop.TickCount(), std::nullopt};
      if (m.Msg == DeviceChange::Message) {
        EXPECT_EQ(m.Window, window);
        h.Broadcast = devices.ReadBroadcast(static_cast<uintptr_t>(m.LParam));
      }
      heard.push_back(h);
    }
    return 0;
  });
  // The window must be registered and the timer started before the clock moves. Otherwise a plug
  // could go unheard and the ticks would not fall on multiples of 10.
  machine.WaitIdle();

  // Both interfaces are plugged in one callback, between the ticks at 20 and 30, so the table also
  // fixes their order: audio first, then HID.
  machine.Clock().At(25, [&] {
    machine.DeviceTree().Plug(chip.Audio);
    machine.DeviceTree().Plug(chip.Hid);
  });
  machine.Clock().At(47, [&] { machine.DeviceTree().Unplug(chip.Hid); });
  // The end is included: ticks at 10, 20, 30, 40 and 50 plus three device changes make eight
  // messages.
  machine.AdvanceClock(50);

  // A null InterfaceClass marks a timer tick (0x0113 is WM_TIMER), which has no broadcast to
  // compare.
  struct Expected {
    uint32_t Msg;
    uintptr_t Event;
    uint32_t At;
    const Guid* InterfaceClass;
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
    EXPECT_EQ(heard[i].Msg, expected[i].Msg);
    EXPECT_EQ(heard[i].Event, expected[i].Event);
    EXPECT_EQ(heard[i].PostedAt, expected[i].At);
    EXPECT_EQ(heard[i].HandledAt, expected[i].At);  // handled before the clock moved on
    if (expected[i].InterfaceClass == nullptr) continue;
    ASSERT_TRUE(heard[i].Broadcast.has_value());
    EXPECT_EQ(heard[i].Broadcast->DeviceType, DeviceChange::TypeDeviceInterface);
    EXPECT_EQ(heard[i].Broadcast->InterfaceClass, *expected[i].InterfaceClass);
  }
  // The 32 characters end with the # after the interface number; the rest of the name is left
  // open.
  EXPECT_EQ(heard[3].Broadcast->Name.substr(0, 32), u"\\\\?\\HID#VID_3A7C&PID_0152&MI_03#");
  EXPECT_EQ(heard[6].Broadcast->Name, heard[3].Broadcast->Name);
}

TEST(SimMachineDesktop, EachProcessHasItsOwnCommandLineAndProgramPathAndSharesTheRest) {
  SimMachine machine;
  // Each process gives one half and gets the other by default: a path alone yields that path in
  // quotes as the command line, a command line alone yields the machine's own program path.
  SimProcess& remover = machine.CreateProcess({u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe", {}});
  SimProcess& panel = machine.CreateProcess({{}, u"TonvexPanel.exe -start"});
  EXPECT_EQ(remover.Platform().Environment.ProgramPath(), u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe");
  EXPECT_EQ(remover.Platform().Environment.CommandLine(), u"\"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe\"");
  EXPECT_EQ(panel.Platform().Environment.ProgramPath(), machine.Layout().ProgramPath);
  EXPECT_EQ(panel.Platform().Environment.CommandLine(), u"TonvexPanel.exe -start");
  EXPECT_EQ(machine.Platform().Environment.CommandLine(), u"\"" + machine.Layout().ProgramPath + u"\"");

  machine.Environment().SetVariable(u"TONVEX_SHARED", u"1");
  EXPECT_EQ(panel.Platform().Environment.GetVariable(u"TONVEX_SHARED"), u"1");
  ASSERT_TRUE(remover.Platform().Files.WriteWholeFile(u"C:\\shared.txt", {'x'}));
  EXPECT_TRUE(panel.Platform().Files.GetAttributes(u"C:\\shared.txt").has_value());
  // Kept in a variable because a named mutex is gone once its last handle closes, and the other
  // process has yet to open it.
  auto mutex = remover.Platform().Windows.CreateMutex(u"Tonvex");
  EXPECT_TRUE(panel.Platform().Windows.OpenMutex(u"Tonvex"));
  panel.Platform().Environment.Sleep(40);
  EXPECT_EQ(remover.Platform().Environment.TickCount(), 40u);
}

}  // namespace
}  // namespace tonvex::sim
