#pragma once
// The device tree of the simulated machine: device instances with hardware IDs
// and lower filters, present or not, their device interfaces (HID interfaces
// with report lengths, the chip behind the vendor one), the driver extension's
// control device on the devices whose stack loaded it, and device-interface
// broadcasts to the registered windows. It gives the Devices, Hid and
// ControlRequests ports over itself.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ControlRequests.h"
#include "platform/Devices.h"
#include "platform/Hid.h"
#include "platform/sim/devices/ChipModel.h"
#include "platform/sim/devices/DriverModel.h"

namespace tonvex::sim {

struct SimHidSpec {
  uint16_t VendorId = 0;
  uint16_t ProductId = 0;
  uint16_t VersionNumber = 0x0100;
  uint16_t InputReportLength = 17;   // with the report-ID byte
  uint16_t OutputReportLength = 17;  // with the report-ID byte
  bool OpenedExclusivelyBySystem = false;
  bool WithChip = false;  // the vendor interface of the audio chip
  // Faults of the capability reads.
  bool FailPreparsedData = false;
  uint32_t CapsStatus = HidpStatusSuccess;
  bool FailAttributes = false;
};

struct SimInterfaceSpec {
  Guid InterfaceClass;
  std::u16string Path;           // as the interface detail gives it
  std::u16string BroadcastName;  // as a broadcast names it; empty: made from Path as Windows does
  std::optional<SimHidSpec> Hid;
  bool FailDetail = false;  // the interface detail cannot be read
};

struct SimDriverIds {
  uint16_t VendorId = 0;
  uint16_t ProductId = 0;
};

struct SimDeviceSpec {
  std::u16string InstanceId;
  Guid SetupClass;
  std::vector<std::u16string> HardwareIds;  // empty: the property is not set
  std::optional<RegValue> LowerFilters;     // any type, as a registry value can be
  bool Present = true;
  std::vector<SimInterfaceSpec> Interfaces;
  // The driver extension serves this device under a control device named by
  // these IDs while its filter is in the device's running stack.
  std::optional<SimDriverIds> Driver;
  // Faults of a restart: the class installer asks for a reboot and changes
  // nothing, or it fails.
  bool RestartNeedsReboot = false;
  bool FailPropertyChange = false;
};

using SimDeviceId = uint32_t;

struct SimUsbAudioOptions {
  bool DriverInstalled = true;  // the driver's filter is in the audio function's lower filters
  bool Present = true;
  uint16_t InputReportLength = 17;
  uint16_t OutputReportLength = 17;
};

// The two device instances of one USB audio chip.
struct SimUsbAudio {
  SimDeviceId Audio = 0;  // the audio function: MI_00, the audio interface, the filter
  SimDeviceId Hid = 0;    // the vendor HID function: MI_03, the chip
};

struct DeviceChangeMessage {
  WindowHandle Window = 0;
  uint32_t Event = 0;  // DeviceChange::Arrival or DeviceChange::RemoveComplete
  uintptr_t LParam = 0;
};

class SimDeviceTree {
 public:
  // The driver extension's lower-filter name.
  static constexpr std::u16string_view FilterName = u"Tvxdrv";
  // GUID_DEVCLASS_MEDIA, the setup class of audio functions.
  static constexpr Guid MediaSetupClass{0x4D36E96C, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

  SimDeviceTree();
  // Shares the machine's lock: the programs call ports from a worker thread too.
  explicit SimDeviceTree(std::recursive_mutex& lock);
  ~SimDeviceTree();
  SimDeviceTree(const SimDeviceTree&) = delete;
  SimDeviceTree& operator=(const SimDeviceTree&) = delete;

  // Adds a device after the others (enumeration follows the order of adding);
  // a present one arrives with its broadcasts.
  SimDeviceId AddDevice(SimDeviceSpec spec);
  // A USB audio chip of these IDs: its audio function, with the driver's filter
  // when asked for, and its vendor HID function with the chip.
  SimUsbAudio AddUsbAudioDevice(uint16_t vendorId, uint16_t productId, const SimUsbAudioOptions& options = {});
  // HID devices the system holds exclusively.
  SimDeviceId AddHidMouse();
  SimDeviceId AddHidKeyboard();

  // Plugging starts the device (the filter loads if it is listed, the chip
  // powers on) and broadcasts the arrival of each interface; unplugging stops
  // it, breaks its open handles and broadcasts the removals.
  void Plug(SimDeviceId device);
  void Unplug(SimDeviceId device);
  bool IsPresent(SimDeviceId device) const;
  bool IsEnabled(SimDeviceId device) const;
  // Completed disable-and-enable restarts.
  uint32_t Restarts(SimDeviceId device) const;

  // The device's first HID interface, to change its lengths and faults at run
  // time (throws std::out_of_range when it has none).
  SimHidSpec& HidInterface(SimDeviceId device);
  ChipModel* Chip(SimDeviceId device);     // the chip behind the device's HID interface, if any
  DriverModel* Driver(SimDeviceId device); // the extension's model for the device, if it has one
  // The control device can be opened now (the filter is in the running stack),
  // by its own path or by the extension's path for the vendor, which ends in
  // "&00" instead of the product ID.
  bool ControlDeviceExists(SimDeviceId device) const;
  std::u16string ControlDevicePath(SimDeviceId device) const;

  std::optional<RegValue> Property(SimDeviceId device, DeviceProperty property) const;
  void SetProperty(SimDeviceId device, DeviceProperty property, std::optional<RegValue> value);

  // Faults. The device is unplugged just before the n-th report (1 = the next;
  // output and input reports on its HID handles counted together); 0 clears.
  void UnplugBeforeReport(SimDeviceId device, uint32_t n);
  // SetupDiGetClassDevsW fails while set.
  void FailDeviceLists(bool fail) { failDeviceLists_ = fail; }

  // Device-change messages for the registered windows, in order: handed to
  // OnDeviceChange when it is set (the window system posts them), else queued
  // for TakeDeviceChanges. Their lParam is read with Devices::ReadBroadcast.
  std::function<void(const DeviceChangeMessage&)> OnDeviceChange;
  std::vector<DeviceChangeMessage> TakeDeviceChanges();
  size_t RegisteredWindows() const;

  tonvex::Devices& Devices();
  tonvex::Hid& Hid();
  ControlRequests& Control();

 private:
  friend class SimDevices;
  friend class SimDeviceInfoSet;
  friend class SimHid;
  friend class SimHidDevice;
  friend class SimControlRequests;
  friend class SimControlDevice;

  struct Interface {
    SimInterfaceSpec Spec;
    std::unique_ptr<ChipModel> Chip;
  };
  struct Node {
    SimDeviceSpec Spec;  // Interfaces moved out into Interfaces below
    std::map<DeviceProperty, RegValue> Properties;
    std::vector<Interface> Interfaces;
    std::unique_ptr<DriverModel> Driver;
    bool Present = false;
    bool Enabled = true;
    bool FilterLoaded = false;
    uint32_t Generation = 0;  // counts stops; a handle of an older generation is dead
    uint32_t Restarts = 0;
    uint32_t UnplugAtReport = 0;
    uint32_t ReportsSinceFault = 0;
  };
  // Shared with the registrations, which may outlive the tree.
  struct Registrations {
    std::mutex Lock;
    uint64_t NextId = 1;
    std::vector<std::pair<uint64_t, WindowHandle>> Windows;
  };

  bool Running(const Node& node) const { return node.Present && node.Enabled; }
  void Start(Node& node);
  void Stop(Node& node);
  void Broadcast(uint32_t event, const Interface& item);
  // Counts a report on the node's HID handles; false when the fault unplugged it.
  bool BeforeReport(SimDeviceId device);
  Node& At(SimDeviceId device) { return *nodes_.at(device); }
  const Node& At(SimDeviceId device) const { return *nodes_.at(device); }

  std::recursive_mutex ownLock_;
  std::recursive_mutex& lock_;
  std::vector<std::unique_ptr<Node>> nodes_;
  uint32_t instanceCounter_ = 0;
  bool failDeviceLists_ = false;
  std::shared_ptr<Registrations> registrations_;
  std::deque<std::pair<uintptr_t, DeviceBroadcast>> broadcasts_;
  uintptr_t nextLParam_ = 0x10000;
  std::vector<DeviceChangeMessage> pending_;
  std::unique_ptr<tonvex::Devices> devicesPort_;
  std::unique_ptr<tonvex::Hid> hidPort_;
  std::unique_ptr<ControlRequests> controlPort_;
};

// "{4d1e55b2-f16f-11cf-88cb-001111000030}": the lower-case form interface paths carry.
std::u16string GuidPathText(const Guid& guid);

}  // namespace tonvex::sim
