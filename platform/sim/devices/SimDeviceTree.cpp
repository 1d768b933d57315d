/*
 * Keeps the simulated devices as nodes addressed by their index and moves them between stopped and
 * running. AddDevice builds a node and plugs it in if the spec says so; Plug and Unplug lead to
 * Start and Stop, which settle the filter, chip and handle state first and then broadcast each
 * interface to the registered windows. Node state is guarded by one recursive lock, since public
 * methods call each other and handlers may call back in. The window list has its own lock. Changed
 * lower filters take effect only at the next Start.
 */
#include "platform/sim/devices/SimDeviceTree.h"

#include <cstdio>
#include <stdexcept>

#include "platform/Text.h"
#include "platform/sim/devices/SimPorts.h"

namespace tonvex::sim {

namespace {

// Broadcasts older than this many are gone; a window reads its lParam while it
// handles the message, long before.
constexpr size_t KeptBroadcasts = 256;

// Pads to four digits, so 0x0A01 gives "0A01" or "0a01". Instance IDs and hardware IDs use the
// capitals, interface paths the lower case.
std::u16string Hex4(uint16_t value, bool upper) {
  char text[8];
  std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
  return FromAscii(text);
}

// Broadcast names spell the instance part in capitals and keep the class GUID
// as the interface path has it.
std::u16string BroadcastNameOf(const std::u16string& path) {
  // The first brace opens the class GUID: "\\?\hid#vid_1b2c...#{4d1e..." becomes
  // "\\?\HID#VID_1B2C...#{4d1e...", and whatever follows the brace, such as "\global", also keeps
  // its case. A path without a brace is capitalised whole.
  const size_t brace = path.find(u'{');
  if (brace == std::u16string::npos) return ToUpper(path);
  return ToUpper(std::u16string_view(path).substr(0, brace)) + path.substr(brace);
}

// A value of another registry type counts as not listing the filter, even if its text is the
// filter's name. The name may stand anywhere in the list and in any case.
bool ListsFilter(const RegValue& filters) {
  if (filters.Type != RegType::MultiString) return false;
  for (const auto& name : filters.AsMultiString()) {
    if (EqualsNoCase(name, SimDeviceTree::FilterName)) return true;
  }
  return false;
}

}  // namespace

std::u16string GuidPathText(const Guid& guid) {
  // The text is always 38 characters, braces and hyphens included, so it fits with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return FromAscii(text);
}

// Only binds a reference to ownLock_, which is declared ahead of the other members and so is
// constructed before anything can lock it.
SimDeviceTree::SimDeviceTree() : SimDeviceTree(ownLock_) {}

// The ports are declared last, so the nodes, lock and registrations they reach through the tree
// already exist when they are built.
SimDeviceTree::SimDeviceTree(std::recursive_mutex& lock)
    : lock_(lock),
      registrations_(std::make_shared<Registrations>()),
      devicesPort_(std::make_unique<SimDevices>(*this)),
      hidPort_(std::make_unique<SimHid>(*this)),
      controlPort_(std::make_unique<SimControlRequests>(*this)) {}

// Members go in reverse order of declaration: the ports are destroyed first, while the tree's
// state is still there.
SimDeviceTree::~SimDeviceTree() = default;

Devices& SimDeviceTree::Devices() { return *devicesPort_; }
Hid& SimDeviceTree::Hid() { return *hidPort_; }
ControlRequests& SimDeviceTree::Control() { return *controlPort_; }

// The returned ID is the node's index in nodes_, so nodes must keep their places. Each node is
// allocated separately, which keeps references to it valid while the vector grows.
SimDeviceId SimDeviceTree::AddDevice(SimDeviceSpec spec) {
  std::lock_guard guard(lock_);
  auto node = std::make_unique<Node>();
  if (!spec.HardwareIds.empty()) {
    node->Properties[DeviceProperty::HardwareId] = RegValue::FromMultiString(spec.HardwareIds);
  }
  if (spec.LowerFilters) node->Properties[DeviceProperty::LowerFilters] = *spec.LowerFilters;
  for (auto& interfaceSpec : spec.Interfaces) {
    // Moves the interface out of the spec, leaving an emptied entry behind; that is why
    // spec.Interfaces is cleared after the loop.
    Interface item{std::move(interfaceSpec), nullptr};
    if (item.Spec.BroadcastName.empty()) item.Spec.BroadcastName = BroadcastNameOf(item.Spec.Path);
    if (item.Spec.Hid && item.Spec.Hid->WithChip) item.Chip = std::make_unique<ChipModel>();
    node->Interfaces.push_back(std::move(item));
  }
  spec.Interfaces.clear();
  if (spec.Driver) node->Driver = std::make_unique<DriverModel>();
  const bool present = spec.Present;
  node->Spec = std::move(spec);
  nodes_.push_back(std::move(node));
  const auto id = static_cast<SimDeviceId>(nodes_.size() - 1);
  // The node's own Present flag is still false here. Setting it from the spec instead would make
  // Plug return early, with no filter loaded and no arrival broadcast.
  if (present) Plug(id);
  return id;
}

SimUsbAudio SimDeviceTree::AddUsbAudioDevice(uint16_t vendorId, uint16_t productId,
                                             const SimUsbAudioOptions& options) {
  const std::u16string vid = Hex4(vendorId, true), pid = Hex4(productId, true);
  const std::u16string vidLower = Hex4(vendorId, false), pidLower = Hex4(productId, false);
  // Both functions of the chip carry the same number, and the next call gets a new one, so two
  // chips with equal IDs still have different instance IDs and paths.
  const std::u16string instance = DecimalText(++instanceCounter_);

  SimDeviceSpec audio;
  audio.InstanceId = u"USB\\VID_" + vid + u"&PID_" + pid + u"&MI_00\\6&1A2B" + instance + u"&0&0000";
  audio.SetupClass = MediaSetupClass;
  audio.HardwareIds = {u"USB\\VID_" + vid + u"&PID_" + pid + u"&REV_0100&MI_00",
                       u"USB\\VID_" + vid + u"&PID_" + pid + u"&MI_00"};
  // Without the driver the property is left unset rather than set to an empty list.
  if (options.DriverInstalled) audio.LowerFilters = RegValue::FromMultiString({std::u16string(FilterName)});
  audio.Present = options.Present;
  audio.Interfaces.push_back({DeviceClassGuid::KsCategoryAudio,
                              u"\\\\?\\usb#vid_" + vidLower + u"&pid_" + pidLower + u"&mi_00#6&1a2b" + instance +
                                  u"&0&0000#" + GuidPathText(DeviceClassGuid::KsCategoryAudio) + u"\\global",
                              {}, std::nullopt, false});
  // Set even when DriverInstalled is false: the model then exists but is not loaded, and listing
  // the filter later lets the next start load it.
  audio.Driver = SimDriverIds{vendorId, productId};

  SimDeviceSpec hid;
  hid.InstanceId = u"HID\\VID_" + vid + u"&PID_" + pid + u"&MI_03\\7&2B3C" + instance + u"&0&0000";
  hid.SetupClass = DeviceClassGuid::HidSetupClass;
  hid.HardwareIds = {u"HID\\VID_" + vid + u"&PID_" + pid + u"&REV_0100&MI_03",
                     u"HID\\VID_" + vid + u"&PID_" + pid + u"&MI_03", u"HID_DEVICE_UP:FF00_U:0001",
                     u"HID_DEVICE"};
  hid.Present = options.Present;
  SimHidSpec chip;
  chip.VendorId = vendorId;
  chip.ProductId = productId;
  chip.WithChip = true;
  chip.InputReportLength = options.InputReportLength;
  chip.OutputReportLength = options.OutputReportLength;
  hid.Interfaces.push_back({DeviceClassGuid::HidInterface,
                            u"\\\\?\\hid#vid_" + vidLower + u"&pid_" + pidLower + u"&mi_03#7&2b3c" + instance +
                                u"&0&0000#" + GuidPathText(DeviceClassGuid::HidInterface),
                            {}, chip, false});

  SimUsbAudio result;
  // The audio function is added first, so it is enumerated first and its arrival is broadcast
  // before that of the HID function.
  result.Audio = AddDevice(std::move(audio));
  result.Hid = AddDevice(std::move(hid));
  return result;
}

namespace {

// Describes a HID device with no chip and no output reports, marked as held by the system. The
// mouse and keyboard differ in product ID and usage string, which also keeps their paths apart.
SimDeviceSpec SystemHidDevice(uint16_t vendorId, uint16_t productId, std::u16string_view usage) {
  const std::u16string vid = Hex4(vendorId, true), pid = Hex4(productId, true);
  SimDeviceSpec spec;
  spec.InstanceId = u"HID\\VID_" + vid + u"&PID_" + pid + u"\\7&5C6D&0&0000";
  spec.SetupClass = DeviceClassGuid::HidSetupClass;
  spec.HardwareIds = {u"HID\\VID_" + vid + u"&PID_" + pid + u"&REV_0110", u"HID\\VID_" + vid + u"&PID_" + pid,
                      std::u16string(usage)};
  SimHidSpec hid;
  hid.VendorId = vendorId;
  hid.ProductId = productId;
  hid.InputReportLength = 8;
  hid.OutputReportLength = 0;
  hid.OpenedExclusivelyBySystem = true;
  spec.Interfaces.push_back({DeviceClassGuid::HidInterface,
                             u"\\\\?\\hid#vid_" + Hex4(vendorId, false) + u"&pid_" + Hex4(productId, false) +
                                 u"#7&5c6d&0&0000#" + GuidPathText(DeviceClassGuid::HidInterface),
                             {}, hid, false});
  return spec;
}

}  // namespace

SimDeviceId SimDeviceTree::AddHidMouse() { return AddDevice(SystemHidDevice(0x1B2C, 0x0A01, u"HID_DEVICE_SYSTEM_MOUSE")); }

SimDeviceId SimDeviceTree::AddHidKeyboard() {
  return AddDevice(SystemHidDevice(0x1B2C, 0x0B02, u"HID_DEVICE_SYSTEM_KEYBOARD"));
}

// The caller holds the lock and has already marked the node present and enabled.
void SimDeviceTree::Start(Node& node) {
  // The stack is built from the filter list as it is now.
  auto filters = node.Properties.find(DeviceProperty::LowerFilters);
  // Needs a driver model, a lower-filters property and the filter's name in it. Decided before the
  // broadcasts, so a handler that looks for the control device on arrival finds the right state.
  node.FilterLoaded = node.Driver != nullptr && filters != node.Properties.end() && ListsFilter(filters->second);
  for (auto& item : node.Interfaces) {
    // Resets registers and pins before this interface is announced; the chip's log and armed fault
    // survive.
    if (item.Chip) item.Chip->PowerOn();
    Broadcast(DeviceChange::Arrival, item);
  }
}

void SimDeviceTree::Stop(Node& node) {
  // Raised before the broadcasts, so handles opened earlier are already dead when a window hears
  // of the removal.
  ++node.Generation;
  node.FilterLoaded = false;
  for (auto& item : node.Interfaces) Broadcast(DeviceChange::RemoveComplete, item);
}

void SimDeviceTree::Plug(SimDeviceId device) {
  std::lock_guard guard(lock_);
  Node& node = At(device);
  if (node.Present) return;
  node.Present = true;
  // A disabled device is only marked present: no filter loads and nothing is broadcast.
  if (node.Enabled) Start(node);
}

void SimDeviceTree::Unplug(SimDeviceId device) {
  std::lock_guard guard(lock_);
  Node& node = At(device);
  if (!node.Present) return;
  // Read before Present is cleared, since Running depends on it. A disabled device was not
  // running, so removing it broadcasts nothing.
  const bool wasRunning = Running(node);
  node.Present = false;
  if (wasRunning) Stop(node);
}

bool SimDeviceTree::IsPresent(SimDeviceId device) const {
  std::lock_guard guard(lock_);
  return At(device).Present;
}

bool SimDeviceTree::IsEnabled(SimDeviceId device) const {
  std::lock_guard guard(lock_);
  return At(device).Enabled;
}

uint32_t SimDeviceTree::Restarts(SimDeviceId device) const {
  std::lock_guard guard(lock_);
  return At(device).Restarts;
}

SimHidSpec& SimDeviceTree::HidInterface(SimDeviceId device) {
  std::lock_guard guard(lock_);
  // Takes the first interface with a HID spec, which need not have a chip. The reference points
  // into the node itself, so edits apply to the device directly.
  for (auto& item : At(device).Interfaces) {
    if (item.Spec.Hid) return *item.Spec.Hid;
  }
  throw std::out_of_range("the device has no HID interface");
}

ChipModel* SimDeviceTree::Chip(SimDeviceId device) {
  std::lock_guard guard(lock_);
  for (auto& item : At(device).Interfaces) {
    if (item.Chip) return item.Chip.get();
  }
  return nullptr;
}

DriverModel* SimDeviceTree::Driver(SimDeviceId device) {
  std::lock_guard guard(lock_);
  return At(device).Driver.get();
}

bool SimDeviceTree::ControlDeviceExists(SimDeviceId device) const {
  std::lock_guard guard(lock_);
  const Node& node = At(device);
  return node.Driver && node.FilterLoaded && Running(node);
}

std::u16string SimDeviceTree::ControlDevicePath(SimDeviceId device) const {
  std::lock_guard guard(lock_);
  const Node& node = At(device);
  // Built from the spec alone, so the path is given even while the control device cannot be
  // opened. IDs 0x1B2C and 0x0A01 end it in "&1B2C&0A01".
  if (!node.Spec.Driver) return {};
  return u"\\\\.\\Class#Tonvex&" + Hex4(node.Spec.Driver->VendorId, true) + u"&" +
         Hex4(node.Spec.Driver->ProductId, true);
}

std::optional<RegValue> SimDeviceTree::Property(SimDeviceId device, DeviceProperty property) const {
  std::lock_guard guard(lock_);
  const Node& node = At(device);
  auto found = node.Properties.find(property);
  if (found == node.Properties.end()) return std::nullopt;
  return found->second;
}

// An empty value removes the property. A running device keeps its FilterLoaded state until it is
// started again.
void SimDeviceTree::SetProperty(SimDeviceId device, DeviceProperty property, std::optional<RegValue> value) {
  std::lock_guard guard(lock_);
  Node& node = At(device);
  if (value) {
    node.Properties[property] = std::move(*value);
  } else {
    node.Properties.erase(property);
  }
}

void SimDeviceTree::UnplugBeforeReport(SimDeviceId device, uint32_t n) {
  std::lock_guard guard(lock_);
  Node& node = At(device);
  node.UnplugAtReport = n;
  node.ReportsSinceFault = 0;
}

bool SimDeviceTree::BeforeReport(SimDeviceId device) {
  std::lock_guard guard(lock_);
  Node& node = At(device);
  // With n = 3 two reports return true and the third unplugs the device. Without a fault nothing
  // is counted.
  if (node.UnplugAtReport == 0 || ++node.ReportsSinceFault != node.UnplugAtReport) return true;
  // Disarmed before unplugging, so the fault fires once and does not hit the device after it is
  // plugged in again. Unplug takes the lock a second time, which the recursive mutex allows.
  node.UnplugAtReport = 0;
  Unplug(device);
  return false;
}

void SimDeviceTree::Broadcast(uint32_t event, const Interface& item) {
  // Serves as the lookup key of the stored broadcast, not as a real pointer: the first is 0x10000,
  // the next 0x10010. All windows get the same value for one broadcast.
  const uintptr_t lParam = nextLParam_;
  nextLParam_ += 0x10;
  broadcasts_.emplace_back(lParam, DeviceBroadcast{DeviceChange::TypeDeviceInterface, item.Spec.InterfaceClass,
                                                   item.Spec.BroadcastName});
  while (broadcasts_.size() > KeptBroadcasts) broadcasts_.pop_front();
  // Works on a copy so that the list's lock, which is not recursive, is free while handlers run; a
  // handler can then change the registrations without deadlock or disturbing the loop. A window
  // dropped meanwhile still gets this message.
  std::vector<std::pair<uint64_t, WindowHandle>> windows;
  {
    std::lock_guard listGuard(registrations_->Lock);
    windows = registrations_->Windows;
  }
  for (const auto& [id, window] : windows) {
    DeviceChangeMessage message{window, event, lParam};
    if (OnDeviceChange) {
      OnDeviceChange(message);
    } else {
      pending_.push_back(message);
    }
  }
}

std::vector<DeviceChangeMessage> SimDeviceTree::TakeDeviceChanges() {
  std::lock_guard guard(lock_);
  std::vector<DeviceChangeMessage> taken;
  // The swap empties the queue, so each message is handed out once. Its lParam can be resolved
  // only while its broadcast is among the last KeptBroadcasts.
  taken.swap(pending_);
  return taken;
}

size_t SimDeviceTree::RegisteredWindows() const {
  // Takes the list's own lock and not the tree's, because the list is shared with registrations
  // that may outlive the tree.
  std::lock_guard guard(registrations_->Lock);
  return registrations_->Windows.size();
}

}  // namespace tonvex::sim
