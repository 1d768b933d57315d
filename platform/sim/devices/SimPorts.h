/*
 * Declares thin adapters that hold no state beyond a reference to the tree, so the tree must
 * outlive them and they all see the same devices.
 */
#pragma once
// The three ports over the device tree (internal to the tree).

#include "platform/sim/devices/SimDeviceTree.h"

namespace tonvex::sim {

class SimDevices : public Devices {
 public:
  explicit SimDevices(SimDeviceTree& tree) : tree_(tree) {}
  std::unique_ptr<DeviceInfoSet> GetClassDevs(const std::optional<Guid>& classGuid, uint32_t flags) override;
  // The returned object is the registration: the window stays listed until it is destroyed. Null
  // for a zero window.
  std::unique_ptr<DeviceNotification> RegisterInterfaceNotifications(WindowHandle window) override;
  std::optional<DeviceBroadcast> ReadBroadcast(uintptr_t lParam) override;

 private:
  SimDeviceTree& tree_;
};

class SimHid : public Hid {
 public:
  explicit SimHid(SimDeviceTree& tree) : tree_(tree) {}
  Guid GetHidGuid() override { return DeviceClassGuid::HidInterface; }
  // Null when no running device offers the path.
  std::unique_ptr<HidDevice> Open(std::u16string_view path) override;

 private:
  SimDeviceTree& tree_;
};

class SimControlRequests : public ControlRequests {
 public:
  explicit SimControlRequests(SimDeviceTree& tree) : tree_(tree) {}
  std::unique_ptr<ControlDevice> Open(std::u16string_view path) override;

 private:
  SimDeviceTree& tree_;
};

}  // namespace tonvex::sim
