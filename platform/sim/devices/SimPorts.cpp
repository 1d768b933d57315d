/*
 * Answers device enumeration, HID and control-request calls from one shared SimDeviceTree. A
 * caller gets a device set from GetClassDevs, enumerates it for tokens, and hands those tokens
 * back to read properties, change state or fetch an interface path, which SimHid can then open.
 * Calls that read the tree take its lock first, while constructors and private helpers count on
 * the caller holding it. Sets and handles keep device ids rather than node pointers and look the
 * node up again at each call, so they see its current state. HID and control handles also remember
 * the node's generation and stop working once it differs.
 */
#include "platform/sim/devices/SimPorts.h"

#include "platform/Text.h"

namespace tonvex::sim {

// ---- Devices ----------------------------------------------------------------

// A snapshot of the tree taken when the set is built, as SetupAPI builds its
// list once; per device the install parameters and the pending change request.
class SimDeviceInfoSet : public DeviceInfoSet {
 public:
  // Must run under the tree's lock, which GetClassDevs holds. A null classGuid is allowed only
  // together with AllClasses, because the class comparisons below dereference it when that flag is
  // missing.
  SimDeviceInfoSet(SimDeviceTree& tree, const std::optional<Guid>& classGuid, uint32_t flags) : tree_(tree) {
    const bool interfaces = (flags & DeviceListFlag::DeviceInterface) != 0;
    const bool allClasses = (flags & DeviceListFlag::AllClasses) != 0;
    const bool present = (flags & DeviceListFlag::Present) != 0;
    for (SimDeviceId id = 0; id < tree.nodes_.size(); ++id) {
      const auto& node = *tree.nodes_[id];
      bool member = false;
      if (interfaces) {
        // One matching interface is enough to make the device a member. A device without
        // interfaces is left out here even with AllClasses.
        for (const auto& item : node.Interfaces) {
          member = member || allClasses || item.Spec.InterfaceClass == *classGuid;
        }
        // Only active interfaces are listed when present ones are asked for.
        if (present && !tree.Running(node)) member = false;
      } else {
        // Setup class lists go by Present, not by Running, so a device that is attached but not
        // running is still found and can be enabled through the set.
        member = (allClasses || node.Spec.SetupClass == *classGuid) && (!present || node.Present);
      }
      if (!member) continue;
      elements_.push_back({id, 0, std::nullopt});
      // All interfaces of a member are kept, including those of other classes; EnumDeviceInterface
      // does the filtering by class.
      for (size_t index = 0; index < node.Interfaces.size(); ++index) {
        interfaces_.push_back({id, index});
      }
    }
  }

  // The index counts matching interfaces only, while the token is the position in the whole list
  // plus one. With entries of classes A, B, A, asking for class A at index 1 skips the first two
  // entries and gives token 3.
  bool EnumDeviceInterface(const Guid& interfaceClass, uint32_t index, DeviceInterfaceData& out) override {
    std::lock_guard guard(tree_.lock_);
    uint32_t seen = 0;
    for (size_t entry = 0; entry < interfaces_.size(); ++entry) {
      const auto& item = Item(interfaces_[entry]);
      if (!(item.Spec.InterfaceClass == interfaceClass)) continue;
      if (seen++ != index) continue;
      out.InterfaceClass = interfaceClass;
      // Read from the tree at this call, not from the snapshot: an interface that was listed while
      // running shows 0 once its device has stopped.
      out.Flags = tree_.Running(NodeOf(interfaces_[entry].Device)) ? 1u : 0u;  // SPINT_ACTIVE
      out.Token = entry + 1;
      return true;
    }
    return false;
  }

  // Tokens start at 1, so a zeroed structure is turned down, as is a token past the end of the
  // list. A spec with FailDetail set gives the same empty answer.
  std::optional<std::u16string> GetInterfacePath(const DeviceInterfaceData& data) override {
    std::lock_guard guard(tree_.lock_);
    if (data.Token == 0 || data.Token > interfaces_.size()) return std::nullopt;
    const auto& item = Item(interfaces_[data.Token - 1]);
    if (item.Spec.FailDetail) return std::nullopt;
    return item.Spec.Path;
  }

  // The index is a position in this set, while DevInst comes from the device's id in the tree. If
  // device id 4 is the first member, index 0 gives DevInst 5 and token 1.
  bool EnumDeviceInfo(uint32_t index, DeviceInfoData& out) override {
    std::lock_guard guard(tree_.lock_);
    if (index >= elements_.size()) return false;
    const auto& node = NodeOf(elements_[index].Device);
    out.SetupClass = node.Spec.SetupClass;
    out.DevInst = elements_[index].Device + 1;
    out.Token = index + 1;
    return true;
  }

  // Supports the usual two calls: a first one with too small a buffer fails with
  // InsufficientBuffer but already carries the type and the required size, and a second one with
  // that size gets the data. An unknown token and a property without a value end earlier with
  // errors of their own, leaving the size unset.
  DevicePropertyRead GetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                                         uint32_t bufferBytes) override {
    std::lock_guard guard(tree_.lock_);
    DevicePropertyRead read;
    Element* element = Find(device);
    if (!element) {
      read.Error = DeviceError::InvalidParameter;
      return read;
    }
    auto value = tree_.Property(element->Device, property);
    if (!value) {
      read.Error = DeviceError::InvalidData;
      return read;
    }
    read.Type = value->Type;
    read.RequiredSize = static_cast<uint32_t>(value->Data.size());
    if (bufferBytes < read.RequiredSize) {
      read.Error = DeviceError::InsufficientBuffer;
      return read;
    }
    read.Ok = true;
    read.Data = std::move(value->Data);
    return read;
  }

  // Empty input passes no value at all to the tree instead of an empty one. Other bytes are stored
  // unchanged as MultiString, whichever property is named.
  bool SetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                           std::span<const uint8_t> bytes) override {
    std::lock_guard guard(tree_.lock_);
    Element* element = Find(device);
    if (!element) return false;
    if (bytes.empty()) {
      tree_.SetProperty(element->Device, property, std::nullopt);
    } else {
      tree_.SetProperty(element->Device, property,
                        RegValue{RegType::MultiString, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return true;
  }

  // Records the request in this set's element and leaves the device alone until
  // CallPropertyChangeInstaller runs. A refused call keeps the change recorded earlier.
  bool SetPropertyChangeParams(const DeviceInfoData& device, DeviceStateChange change, uint32_t scope,
                               uint32_t /*hardwareProfile*/) override {
    std::lock_guard guard(tree_.lock_);
    Element* element = Find(device);
    if (!element) return false;
    if (scope != DeviceChangeScope::Global && scope != DeviceChangeScope::ConfigSpecific) return false;
    if (change != DeviceStateChange::Enable && change != DeviceStateChange::Disable) return false;
    element->Change = change;
    return true;
  }

  // Needs a change recorded by SetPropertyChangeParams for the same device in the same set. The
  // change stays recorded afterwards, but repeating the call does nothing more, because a node
  // whose Enabled already has the wanted value is skipped.
  bool CallPropertyChangeInstaller(const DeviceInfoData& device) override {
    std::lock_guard guard(tree_.lock_);
    Element* element = Find(device);
    if (!element || !element->Change) return false;
    auto& node = tree_.At(element->Device);
    if (node.Spec.FailPropertyChange) return false;
    // The node keeps its Enabled value and the call still succeeds. The caller learns that a
    // reboot is needed only by asking GetInstallFlags on this same set.
    if (node.Spec.RestartNeedsReboot) {
      // The device could not be stopped now; it changes at the next boot.
      element->InstallFlags |= DeviceInstallFlag::NeedReboot;
      return true;
    }
    if (*element->Change == DeviceStateChange::Disable) {
      if (node.Enabled) {
        // Asked before Enabled is cleared, so that the answer describes the device before the
        // change and Stop is called just for one that was running.
        const bool wasRunning = tree_.Running(node);
        node.Enabled = false;
        if (wasRunning) tree_.Stop(node);
      }
    } else if (!node.Enabled) {
      node.Enabled = true;
      // An absent device is only marked as enabled; it is neither started nor counted as
      // restarted.
      if (node.Present) {
        ++node.Restarts;
        tree_.Start(node);
      }
    }
    return true;
  }

  std::optional<uint32_t> GetInstallFlags(const DeviceInfoData& device) override {
    std::lock_guard guard(tree_.lock_);
    Element* element = Find(device);
    if (!element) return std::nullopt;
    return element->InstallFlags;
  }

 private:
  // State that belongs to one set: two sets over the same device have separate flags and pending
  // changes.
  struct Element {
    SimDeviceId Device;
    uint32_t InstallFlags;
    std::optional<DeviceStateChange> Change;
  };
  struct InterfaceEntry {
    SimDeviceId Device;
    size_t Index;
  };

  // NodeOf and Item look up the tree at each use and need its lock held.
  const SimDeviceTree::Node& NodeOf(SimDeviceId id) const { return tree_.At(id); }
  const SimDeviceTree::Interface& Item(const InterfaceEntry& entry) const {
    return tree_.At(entry.Device).Interfaces[entry.Index];
  }
  // Turns a token back into its element, or null for 0 and for values past the end. The pointer
  // stays valid because the list is not resized after construction.
  Element* Find(const DeviceInfoData& device) {
    if (device.Token == 0 || device.Token > elements_.size()) return nullptr;
    return &elements_[device.Token - 1];
  }

  SimDeviceTree& tree_;
  std::vector<Element> elements_;
  std::vector<InterfaceEntry> interfaces_;
};

namespace {

// Ties a registration to the lifetime of an object: destroying it runs the undo function given at
// construction.
class SimNotification : public DeviceNotification {
 public:
  explicit SimNotification(std::function<void()> undo) : undo_(std::move(undo)) {}
  ~SimNotification() override { undo_(); }

 private:
  std::function<void()> undo_;
};

}  // namespace

std::unique_ptr<DeviceInfoSet> SimDevices::GetClassDevs(const std::optional<Guid>& classGuid, uint32_t flags) {
  std::lock_guard guard(tree_.lock_);
  if (tree_.failDeviceLists_) return nullptr;
  // This check is what lets the set's constructor dereference classGuid whenever AllClasses is
  // absent.
  if (!classGuid && (flags & DeviceListFlag::AllClasses) == 0) return nullptr;  // ERROR_INVALID_PARAMETER
  return std::make_unique<SimDeviceInfoSet>(tree_, classGuid, flags);
}

std::unique_ptr<DeviceNotification> SimDevices::RegisterInterfaceNotifications(WindowHandle window) {
  std::lock_guard guard(tree_.lock_);
  if (window == 0) return nullptr;
  auto registrations = tree_.registrations_;
  std::lock_guard listGuard(registrations->Lock);
  // The id, not the window, identifies a registration. If one window registers twice, dropping one
  // notification leaves the other entry in place.
  const uint64_t id = registrations->NextId++;
  registrations->Windows.emplace_back(id, window);
  // The notification holds the list weakly and its undo touches nothing else of the tree, so it
  // may be destroyed after the tree; the undo then finds no list and does nothing.
  std::weak_ptr<SimDeviceTree::Registrations> weak = registrations;
  return std::make_unique<SimNotification>([weak, id] {
    if (auto list = weak.lock()) {
      std::lock_guard listGuard(list->Lock);
      std::erase_if(list->Windows, [id](const auto& entry) { return entry.first == id; });
    }
  });
}

// Looks the message parameter up as a key among the tree's broadcasts and never treats it as an
// address. An unknown value gives nullopt.
std::optional<DeviceBroadcast> SimDevices::ReadBroadcast(uintptr_t lParam) {
  std::lock_guard guard(tree_.lock_);
  for (const auto& [key, broadcast] : tree_.broadcasts_) {
    if (key == lParam) return broadcast;
  }
  return std::nullopt;
}

// ---- HID --------------------------------------------------------------------

namespace {

class SimPreparsedData : public HidPreparsedData {
 public:
  // A copy of the interface's capabilities taken when the data was read.
  explicit SimPreparsedData(const SimHidSpec& spec) : spec_(spec) {}
  uint32_t GetCaps(HidCaps& out) override {
    // A scripted failure status is returned before out is touched, so the caller's structure keeps
    // its old content.
    if (spec_.CapsStatus != HidpStatusSuccess) return spec_.CapsStatus;
    out = {};
    out.UsagePage = spec_.WithChip ? 0xFF00 : 0x0001;
    out.Usage = 0x0001;
    out.InputReportByteLength = spec_.InputReportLength;
    out.OutputReportByteLength = spec_.OutputReportLength;
    return HidpStatusSuccess;
  }

 private:
  SimHidSpec spec_;
};

}  // namespace

// An open handle to one HID interface. It is bound to the generation the node had at opening:
// opened at generation 3, it fails its attribute and report calls when the node is at 4, even if
// the device runs again.
class SimHidDevice : public HidDevice {
 public:
  SimHidDevice(SimDeviceTree& tree, SimDeviceId device, size_t index)
      : tree_(tree), device_(device), index_(index), generation_(tree.At(device).Generation) {}

  bool GetAttributes(HidAttributes& out) override {
    std::lock_guard guard(tree_.lock_);
    // Hid is set for any interface reached here, since SimHid::Open skips those without it.
    const auto& spec = *Item().Spec.Hid;
    if (!Live() || spec.FailAttributes) return false;
    out = {spec.VendorId, spec.ProductId, spec.VersionNumber};
    return true;
  }

  // The class driver keeps the collection's description with the open handle,
  // so the capabilities still read after the device has gone.
  std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
    std::lock_guard guard(tree_.lock_);
    const auto& spec = *Item().Spec.Hid;
    if (spec.FailPreparsedData) return nullptr;
    return std::make_unique<SimPreparsedData>(spec);
  }

  bool SetOutputReport(std::span<const uint8_t> report) override {
    std::lock_guard guard(tree_.lock_);
    // BeforeReport goes first, so Live judges the state it leaves behind, and the interface is
    // looked up only after both.
    if (!tree_.BeforeReport(device_) || !Live()) return false;
    const auto& item = Item();
    // The class driver takes exactly the interface's report length, report ID 0.
    if (report.size() != item.Spec.Hid->OutputReportLength || report.empty() || report[0] != 0) return false;
    return item.Chip && item.Chip->OutputReport(report);
  }

  bool GetInputReport(std::span<uint8_t> report) override {
    std::lock_guard guard(tree_.lock_);
    if (!tree_.BeforeReport(device_) || !Live()) return false;
    const auto& item = Item();
    // The first byte is an input here too: the caller must set it to report ID 0 before the call,
    // in a buffer of exactly the scripted length.
    if (report.size() != item.Spec.Hid->InputReportLength || report.empty() || report[0] != 0) return false;
    return item.Chip && item.Chip->InputReport(report);
  }

 private:
  const SimDeviceTree::Interface& Item() const { return tree_.At(device_).Interfaces[index_]; }
  bool Live() const {
    const auto& node = tree_.At(device_);
    return tree_.Running(node) && node.Generation == generation_;
  }

  SimDeviceTree& tree_;
  SimDeviceId device_;
  size_t index_;
  uint32_t generation_;
};

// Takes the first running device with a HID interface at this path, compared without case. A path
// held by the system ends the search with null instead of going on to later devices.
std::unique_ptr<HidDevice> SimHid::Open(std::u16string_view path) {
  std::lock_guard guard(tree_.lock_);
  for (SimDeviceId id = 0; id < tree_.nodes_.size(); ++id) {
    const auto& node = *tree_.nodes_[id];
    if (!tree_.Running(node)) continue;
    for (size_t index = 0; index < node.Interfaces.size(); ++index) {
      const auto& item = node.Interfaces[index];
      if (!item.Spec.Hid || !EqualsNoCase(item.Spec.Path, path)) continue;
      if (item.Spec.Hid->OpenedExclusivelyBySystem) return nullptr;  // sharing violation
      return std::make_unique<SimHidDevice>(tree_, id, index);
    }
  }
  return nullptr;
}

// ---- Control requests ---------------------------------------------------------

class SimControlDevice : public ControlDevice {
 public:
  SimControlDevice(SimDeviceTree& tree, SimDeviceId device)
      : tree_(tree), device_(device), generation_(tree.At(device).Generation) {}

  // Clears bytesReturned first, so a request turned down here reports no bytes. The driver is
  // reached only while the control device exists and the node still has the generation seen at
  // opening.
  bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
               uint32_t& bytesReturned) override {
    std::lock_guard guard(tree_.lock_);
    bytesReturned = 0;
    if (!tree_.ControlDeviceExists(device_) || tree_.At(device_).Generation != generation_) return false;
    return tree_.At(device_).Driver->Request(code, buffer, inputBytes, outputBytes, bytesReturned);
  }

 private:
  SimDeviceTree& tree_;
  SimDeviceId device_;
  uint32_t generation_;
};

std::unique_ptr<ControlDevice> SimControlRequests::Open(std::u16string_view path) {
  std::lock_guard guard(tree_.lock_);
  if (path.empty()) return nullptr;
  for (SimDeviceId id = 0; id < tree_.nodes_.size(); ++id) {
    if (!tree_.ControlDeviceExists(id)) continue;
    // Each device's own name, or the extension's name for its vendor ("...&VVVV&00"),
    // which stays while any of the vendor's devices runs with the filter.
    const std::u16string own = tree_.ControlDevicePath(id);
    // Swaps the last four characters of the device's own name for 00, so the name must have at
    // least four.
    const std::u16string vendorWide = own.substr(0, own.size() - 4) + u"00";
    // A vendor-wide name matches several devices; the one with the lowest id answers, and the
    // handle is then bound to that device.
    if (EqualsNoCase(own, path) || EqualsNoCase(vendorWide, path)) {
      return std::make_unique<SimControlDevice>(tree_, id);
    }
  }
  return nullptr;
}

}  // namespace tonvex::sim
