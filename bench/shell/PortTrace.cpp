/*
 * Records the calls a program makes on its platform ports and plays them back on the real ports
 * without the program. A wrapped port forwards to the real one and, for a call it records, hands
 * the trace a closure with its own copies of the arguments. Objects that a port gives out are
 * wrapped and numbered; at replay the closure that opens one files it in a Live table under that
 * number, where later closures find it. Replay runs the closures in order and drops their results.
 * The trace must outlive the wrappers and their objects, which hold references to it.
 */
#include "bench/shell/PortTrace.h"

#include <map>
#include <string>

namespace tonvex::bench {

// Objects a replay has open, by their number; a device set keeps the items
// its enumeration gave, since later calls name them.
struct PortTrace::Live {
  // The real ports, not the recording ones: a replay through the wrappers would add calls to the
  // trace while running it.
  Platform& Ports;
  // shared_ptr<void> lets one table hold objects of unrelated port types and still destroys each
  // as the type it was put in with.
  std::vector<std::shared_ptr<void>> Objects;
  std::map<std::pair<uint32_t, uint32_t>, DeviceInterfaceData> Interfaces;  // (set, index)
  std::map<std::pair<uint32_t, uint32_t>, DeviceInfoData> Devices;

  // Gives null for a number out of range, for an object already released, and for one whose
  // opening failed or was not among the replayed calls, so the closures test the result and skip
  // their call. T must be the type given to Put: the cast from void* checks nothing.
  template <class T>
  T* Get(uint32_t id) {
    return id < Objects.size() ? static_cast<T*>(Objects[id].get()) : nullptr;
  }
  // An empty unique_ptr may be put; the slot is then null, as if the object had not been opened. A
  // number beyond the table grows it to id + 1 slots, so number 5 makes a table of 3 grow to 6.
  template <class T>
  void Put(uint32_t id, std::unique_ptr<T> object) {
    if (id >= Objects.size()) Objects.resize(id + 1);
    Objects[id] = std::shared_ptr<T>(std::move(object));
  }
  // Destroying the object is how a replay closes it. The slot itself remains, so the other numbers
  // keep their places.
  void Release(uint32_t id) {
    if (id < Objects.size()) Objects[id].reset();
  }
};

namespace {

using Live = PortTrace::Live;

// An object the recorded code holds: forwards, records, and records its close.
template <class Inner>
class Held {
 public:
  // The number is taken when the wrapper is made, so its creator has to build the wrapper before
  // it can record the opening under that number.
  Held(PortTrace& trace, std::unique_ptr<Inner> inner) : trace_(trace), inner_(std::move(inner)), id_(trace.NewObject()) {}
  ~Held() {
    // The closure may run after this object is gone, so it captures a copy of the number and not
    // the this pointer. inner_ is destroyed after this body, so the release is recorded ahead of
    // the real close.
    const uint32_t id = id_;
    trace_.Add([id](Live& live) { live.Release(id); });
  }

 protected:
  PortTrace& trace_;
  std::unique_ptr<Inner> inner_;
  const uint32_t id_;
};

// The second base is private, the default in a class, so the number is hidden from outside; Id()
// is there to let the wrapper's creator read it.
class RecordedKey final : public DesKey, Held<DesKey> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  bool Decrypt(uint8_t* data, uint32_t& length, bool final) override {
    // The real call may change the buffer in place, so the input is copied before it runs.
    std::vector<uint8_t> copy(data, data + length);
    // The recorded copy stays untouched and refills scratch at the start of every replay;
    // otherwise a second replay would decrypt the output of the first. scratch is kept in the
    // closure so that its storage is reused from one replay to the next, and that is why the
    // lambda is mutable.
    trace_.Add([id = id_, copy, final, scratch = std::vector<uint8_t>()](Live& live) mutable {
      if (auto* key = live.Get<DesKey>(id)) {
        scratch = copy;
        // The call can change the length it is given, so it gets a local count that starts again
        // from the recorded size: 16 recorded bytes give 16 every time.
        uint32_t n = static_cast<uint32_t>(scratch.size());
        key->Decrypt(scratch.data(), n, final);
      }
    });
    return inner_->Decrypt(data, length, final);
  }
  bool Encrypt(std::vector<uint8_t>& data, bool final) override {
    trace_.Add([id = id_, copy = data, final](Live& live) {
      if (auto* key = live.Get<DesKey>(id)) {
        // A fresh vector for each replay, since Encrypt receives the vector itself and can resize
        // it.
        std::vector<uint8_t> scratch = copy;
        key->Encrypt(scratch, final);
      }
    });
    return inner_->Encrypt(data, final);
  }
};

class RecordedContext final : public CryptoContext, Held<CryptoContext> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  std::unique_ptr<DesKey> ImportDesKey(const DesKeyBytes& bytes) override {
    // The real import runs before anything is recorded, because its outcome decides the record: a
    // failure is repeated with nothing filed, a success is filed under the new key's number.
    auto key = inner_->ImportDesKey(bytes);
    if (!key) {
      trace_.Add([id = id_, bytes](Live& live) {
        if (auto* context = live.Get<CryptoContext>(id)) context->ImportDesKey(bytes);
      });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedKey>(trace_, std::move(key));
    trace_.Add([id = id_, bytes, made = recorded->Id()](Live& live) {
      // If the context is missing from the table, the key's slot stays null as well, so the calls
      // on that key are skipped in turn.
      if (auto* context = live.Get<CryptoContext>(id)) live.Put(made, context->ImportDesKey(bytes));
    });
    return recorded;
  }
};

class RecordedCrypto final : public Crypto {
 public:
  RecordedCrypto(PortTrace& trace, Crypto& inner) : trace_(trace), inner_(inner) {}
  std::unique_ptr<CryptoContext> AcquireContext() override {
    auto context = inner_.AcquireContext();
    if (!context) {
      trace_.Add([](Live& live) { live.Ports.Crypto.AcquireContext(); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedContext>(trace_, std::move(context));
    // The number is read now, while recording. At replay the context from the real port takes that
    // slot, and the closures of ImportDesKey find it there.
    trace_.Add([made = recorded->Id()](Live& live) { live.Put(made, live.Ports.Crypto.AcquireContext()); });
    return recorded;
  }

 private:
  PortTrace& trace_;
  Crypto& inner_;
};

// An item handed out while recording is not stored in a closure, because a replay opens a set of
// its own. The wrapper turns the item back into the index it was enumerated at, and the replay
// uses the item its own set gave for that index. For set 5, an item found at index 2 is recorded
// as (5, 2); the replay's enumeration files its item under that pair, and the path lookup takes it
// from there.
class RecordedSet final : public DeviceInfoSet, Held<DeviceInfoSet> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  bool EnumDeviceInterface(const Guid& interfaceClass, uint32_t index, DeviceInterfaceData& out) override {
    // The closure enumerates into a local, since out refers to the caller's variable, which need
    // not exist at replay. The failing call that ends an enumeration is recorded like the others
    // and files nothing.
    trace_.Add([id = id_, interfaceClass, index](Live& live) {
      DeviceInterfaceData item;
      if (auto* set = live.Get<DeviceInfoSet>(id); set && set->EnumDeviceInterface(interfaceClass, index, item)) {
        live.Interfaces[{id, index}] = item;
      }
    });
    const bool found = inner_->EnumDeviceInterface(interfaceClass, index, out);
    // A later enumeration at the same index replaces the item, whatever its interface class, just
    // as a successful one does in live.Interfaces.
    if (found) interfaces_[index] = out;
    return found;
  }
  std::optional<std::u16string> GetInterfacePath(const DeviceInterfaceData& item) override {
    // Looked up now, since this wrapper and its map may be gone when the closure runs. An item
    // that is not in the map becomes UINT32_MAX, which has no entry at replay, so the path is not
    // asked for there.
    const uint32_t index = IndexOf(interfaces_, item);
    trace_.Add([id = id_, index](Live& live) {
      auto* set = live.Get<DeviceInfoSet>(id);
      auto found = live.Interfaces.find({id, index});
      if (set && found != live.Interfaces.end()) set->GetInterfacePath(found->second);
    });
    return inner_->GetInterfacePath(item);
  }
  bool EnumDeviceInfo(uint32_t index, DeviceInfoData& out) override {
    trace_.Add([id = id_, index](Live& live) {
      DeviceInfoData device;
      if (auto* set = live.Get<DeviceInfoSet>(id); set && set->EnumDeviceInfo(index, device)) {
        live.Devices[{id, index}] = device;
      }
    });
    const bool found = inner_->EnumDeviceInfo(index, out);
    if (found) devices_[index] = out;
    return found;
  }
  DevicePropertyRead GetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                                         uint32_t bufferBytes) override {
    // The device is reduced to its index as interface items are, while the property and buffer
    // size are copied, so the replay asks its own device entry for the same read.
    const uint32_t index = IndexOf(devices_, device);
    trace_.Add([id = id_, index, property, bufferBytes](Live& live) {
      auto* set = live.Get<DeviceInfoSet>(id);
      auto found = live.Devices.find({id, index});
      if (set && found != live.Devices.end()) set->GetRegistryProperty(found->second, property, bufferBytes);
    });
    return inner_->GetRegistryProperty(device, property, bufferBytes);
  }
  // Changes of devices are the uninstaller's; recorded benchmarks never make them.
  bool SetRegistryProperty(const DeviceInfoData& device, DeviceProperty property,
                           std::span<const uint8_t> bytes) override {
    return inner_->SetRegistryProperty(device, property, bytes);
  }
  bool SetPropertyChangeParams(const DeviceInfoData& device, DeviceStateChange change, uint32_t scope,
                               uint32_t hardwareProfile) override {
    return inner_->SetPropertyChangeParams(device, change, scope, hardwareProfile);
  }
  bool CallPropertyChangeInstaller(const DeviceInfoData& device) override {
    return inner_->CallPropertyChangeInstaller(device);
  }
  // Forwarded without a record, so a replay does not ask for the flags.
  std::optional<uint32_t> GetInstallFlags(const DeviceInfoData& device) override {
    return inner_->GetInstallFlags(device);
  }

 private:
  // Compares by Token alone and walks in index order, so of two entries with equal tokens the
  // lower index would win. The linear walk happens while recording, outside the replayed closures.
  template <class Item>
  static uint32_t IndexOf(const std::map<uint32_t, Item>& items, const Item& item) {
    for (const auto& [index, known] : items) {
      if (known.Token == item.Token) return index;
    }
    return UINT32_MAX;
  }
  std::map<uint32_t, DeviceInterfaceData> interfaces_;
  std::map<uint32_t, DeviceInfoData> devices_;
};

// Has no calls of its own. Wrapping the registration lets Held record its end, so a replay drops
// the registration at the same point in the sequence.
class RecordedNotification final : public DeviceNotification, Held<DeviceNotification> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
};

class RecordedDevices final : public Devices {
 public:
  RecordedDevices(PortTrace& trace, Devices& inner) : trace_(trace), inner_(inner) {}
  std::unique_ptr<DeviceInfoSet> GetClassDevs(const std::optional<Guid>& classGuid, uint32_t flags) override {
    auto set = inner_.GetClassDevs(classGuid, flags);
    if (!set) {
      // The call is repeated although it gave no set. Should the replay get one, the temporary is
      // destroyed at once and no number is used up.
      trace_.Add([classGuid, flags](Live& live) { live.Ports.Devices.GetClassDevs(classGuid, flags); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedSet>(trace_, std::move(set));
    trace_.Add([classGuid, flags, made = recorded->Id()](Live& live) {
      live.Put(made, live.Ports.Devices.GetClassDevs(classGuid, flags));
    });
    return recorded;
  }
  std::unique_ptr<DeviceNotification> RegisterInterfaceNotifications(WindowHandle window) override {
    auto registration = inner_.RegisterInterfaceNotifications(window);
    if (!registration) {
      trace_.Add([window](Live& live) { live.Ports.Devices.RegisterInterfaceNotifications(window); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedNotification>(trace_, std::move(registration));
    trace_.Add([window, made = recorded->Id()](Live& live) {
      live.Put(made, live.Ports.Devices.RegisterInterfaceNotifications(window));
    });
    return recorded;
  }
  // Only forwarded; a replay has no counterpart of this call.
  std::optional<DeviceBroadcast> ReadBroadcast(uintptr_t lParam) override { return inner_.ReadBroadcast(lParam); }

 private:
  PortTrace& trace_;
  Devices& inner_;
};

class RecordedPreparsed final : public HidPreparsedData, Held<HidPreparsedData> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  uint32_t GetCaps(HidCaps& out) override {
    trace_.Add([id = id_](Live& live) {
      HidCaps caps;
      if (auto* data = live.Get<HidPreparsedData>(id)) data->GetCaps(caps);
    });
    return inner_->GetCaps(out);
  }
};

class RecordedHidDevice final : public HidDevice, Held<HidDevice> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  bool GetAttributes(HidAttributes& out) override {
    trace_.Add([id = id_](Live& live) {
      HidAttributes attributes;
      if (auto* device = live.Get<HidDevice>(id)) device->GetAttributes(attributes);
    });
    return inner_->GetAttributes(out);
  }
  std::unique_ptr<HidPreparsedData> GetPreparsedData() override {
    auto data = inner_->GetPreparsedData();
    if (!data) {
      trace_.Add([id = id_](Live& live) {
        if (auto* device = live.Get<HidDevice>(id)) device->GetPreparsedData();
      });
      return nullptr;
    }
    // The data has a number apart from its device's, so its release is replayed in the recorded
    // order, whether it came before or after the device's.
    auto recorded = std::make_unique<RecordedPreparsed>(trace_, std::move(data));
    trace_.Add([id = id_, made = recorded->Id()](Live& live) {
      if (auto* device = live.Get<HidDevice>(id)) live.Put(made, device->GetPreparsedData());
    });
    return recorded;
  }
  bool SetOutputReport(std::span<const uint8_t> report) override {
    // A span does not own its bytes, so the report is copied for the time when the caller's buffer
    // is gone or reused.
    trace_.Add([id = id_, bytes = std::vector<uint8_t>(report.begin(), report.end())](Live& live) {
      if (auto* device = live.Get<HidDevice>(id)) device->SetOutputReport(bytes);
    });
    return inner_->SetOutputReport(report);
  }
  bool GetInputReport(std::span<uint8_t> report) override {
    // The buffer is input as well as output: in the HID API its first byte carries the report ID.
    // Its content before the call is kept and put back into scratch before each replay, which
    // would otherwise pass in what the previous one had read.
    trace_.Add([id = id_, bytes = std::vector<uint8_t>(report.begin(), report.end()),
                scratch = std::vector<uint8_t>()](Live& live) mutable {
      scratch = bytes;
      if (auto* device = live.Get<HidDevice>(id)) device->GetInputReport(scratch);
    });
    return inner_->GetInputReport(report);
  }
};

class RecordedHid final : public Hid {
 public:
  RecordedHid(PortTrace& trace, Hid& inner) : trace_(trace), inner_(inner) {}
  Guid GetHidGuid() override {
    trace_.Add([](Live& live) { live.Ports.Hid.GetHidGuid(); });
    return inner_.GetHidGuid();
  }
  std::unique_ptr<HidDevice> Open(std::u16string_view path) override {
    auto device = inner_.Open(path);
    if (!device) {
      // The view may point at a string that is gone by the time of the replay, so the closure owns
      // a copy of the path.
      trace_.Add([path = std::u16string(path)](Live& live) { live.Ports.Hid.Open(path); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedHidDevice>(trace_, std::move(device));
    trace_.Add([path = std::u16string(path), made = recorded->Id()](Live& live) {
      live.Put(made, live.Ports.Hid.Open(path));
    });
    return recorded;
  }

 private:
  PortTrace& trace_;
  Hid& inner_;
};

class RecordedControlDevice final : public ControlDevice, Held<ControlDevice> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
  bool Request(uint32_t code, std::span<uint8_t> buffer, uint32_t inputBytes, uint32_t outputBytes,
               uint32_t& bytesReturned) override {
    // One buffer serves for input and output. All of it is copied, not just the first inputBytes,
    // so the replayed call gets a span of the recorded length: with a 64-byte buffer and 16 input
    // bytes, scratch holds 64.
    trace_.Add([id = id_, code, bytes = std::vector<uint8_t>(buffer.begin(), buffer.end()), inputBytes, outputBytes,
                scratch = std::vector<uint8_t>()](Live& live) mutable {
      scratch = bytes;
      uint32_t returned = 0;
      if (auto* device = live.Get<ControlDevice>(id)) device->Request(code, scratch, inputBytes, outputBytes, returned);
    });
    return inner_->Request(code, buffer, inputBytes, outputBytes, bytesReturned);
  }
};

class RecordedControl final : public ControlRequests {
 public:
  RecordedControl(PortTrace& trace, ControlRequests& inner) : trace_(trace), inner_(inner) {}
  std::unique_ptr<ControlDevice> Open(std::u16string_view path) override {
    auto device = inner_.Open(path);
    if (!device) {
      trace_.Add([path = std::u16string(path)](Live& live) { live.Ports.Control.Open(path); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedControlDevice>(trace_, std::move(device));
    trace_.Add([path = std::u16string(path), made = recorded->Id()](Live& live) {
      live.Put(made, live.Ports.Control.Open(path));
    });
    return recorded;
  }

 private:
  PortTrace& trace_;
  ControlRequests& inner_;
};

// Exists for its release: a replay gives the mutex up where the recorded run did, or at its own
// end when no release was recorded.
class RecordedMutex final : public NamedMutex, Held<NamedMutex> {
 public:
  using Held::Held;
  uint32_t Id() const { return id_; }
};

class RecordedWindows final : public WindowSystem {
 public:
  RecordedWindows(PortTrace& trace, WindowSystem& inner) : trace_(trace), inner_(inner) {}
  std::unique_ptr<NamedMutex> OpenMutex(std::u16string_view name) override {
    // The second argument makes the real call before the helper is entered; the member pointer
    // tells the closure which of the two calls to repeat.
    return Mutex(name, inner_.OpenMutex(name), &WindowSystem::OpenMutex);
  }
  std::unique_ptr<NamedMutex> CreateMutex(std::u16string_view name) override {
    return Mutex(name, inner_.CreateMutex(name), &WindowSystem::CreateMutex);
  }
  uint32_t RegisterWindowMessage(std::u16string_view name) override {
    trace_.Add([name = std::u16string(name)](Live& live) { live.Ports.Windows.RegisterWindowMessage(name); });
    return inner_.RegisterWindowMessage(name);
  }
  WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) override {
    trace_.Add([c = std::u16string(className), t = std::u16string(caption)](Live& live) {
      live.Ports.Windows.FindWindow(c, t);
    });
    return inner_.FindWindow(className, caption);
  }
  // Window handles are repeated as the recorded values, with no table like the one for objects, so
  // a replay acts on the same windows only while they still exist.
  bool IsMinimized(WindowHandle window) override {
    trace_.Add([window](Live& live) { live.Ports.Windows.IsMinimized(window); });
    return inner_.IsMinimized(window);
  }
  bool ShowWindow(WindowHandle window, ShowCommand command) override {
    trace_.Add([window, command](Live& live) { live.Ports.Windows.ShowWindow(window, command); });
    return inner_.ShowWindow(window, command);
  }
  bool BringToTop(WindowHandle window) override {
    trace_.Add([window](Live& live) { live.Ports.Windows.BringToTop(window); });
    return inner_.BringToTop(window);
  }
  bool SetForegroundWindow(WindowHandle window) override {
    trace_.Add([window](Live& live) { live.Ports.Windows.SetForegroundWindow(window); });
    return inner_.SetForegroundWindow(window);
  }
  intptr_t SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    // Copies the four values and nothing behind them. If lParam holds an address, what it points
    // at must still be valid at replay.
    trace_.Add([=](Live& live) { live.Ports.Windows.SendMessage(window, msg, wParam, lParam); });
    return inner_.SendMessage(window, msg, wParam, lParam);
  }
  bool PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    trace_.Add([=](Live& live) { live.Ports.Windows.PostMessage(window, msg, wParam, lParam); });
    return inner_.PostMessage(window, msg, wParam, lParam);
  }
  bool BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags, uint32_t timeoutMs) override {
    trace_.Add([=](Live& live) { live.Ports.Windows.BroadcastMessage(msg, wParam, lParam, flags, timeoutMs); });
    return inner_.BroadcastMessage(msg, wParam, lParam, flags, timeoutMs);
  }
  // Not recorded, so a replay starts no thread. Calls that the body makes on the recording ports
  // are handed to the trace by those ports.
  std::unique_ptr<WorkerThread> StartThread(std::function<void()> body) override {
    return inner_.StartThread(std::move(body));
  }

 private:
  using MutexCall = std::unique_ptr<NamedMutex> (WindowSystem::*)(std::u16string_view);
  // Shared by opening and creating, which differ only in the method repeated. The call through the
  // member pointer is virtual, so at replay it reaches the real port's override.
  std::unique_ptr<NamedMutex> Mutex(std::u16string_view name, std::unique_ptr<NamedMutex> mutex, MutexCall call) {
    if (!mutex) {
      trace_.Add([name = std::u16string(name), call](Live& live) { (live.Ports.Windows.*call)(name); });
      return nullptr;
    }
    auto recorded = std::make_unique<RecordedMutex>(trace_, std::move(mutex));
    trace_.Add([name = std::u16string(name), call, made = recorded->Id()](Live& live) {
      live.Put(made, (live.Ports.Windows.*call)(name));
    });
    return recorded;
  }
  PortTrace& trace_;
  WindowSystem& inner_;
};

// File calls are repeated for real: a replay writes, deletes and creates again on the underlying
// port. A second replay can therefore meet other outcomes than the first, for example a
// CreateFolder whose folder is already there; the closures ignore the outcome.
class RecordedFiles final : public Files {
 public:
  RecordedFiles(PortTrace& trace, Files& inner) : trace_(trace), inner_(inner) {}
  std::optional<uint32_t> GetAttributes(std::u16string_view path) override {
    trace_.Add([p = std::u16string(path)](Live& live) { live.Ports.Files.GetAttributes(p); });
    return inner_.GetAttributes(path);
  }
  bool SetAttributes(std::u16string_view path, uint32_t attributes) override {
    trace_.Add([p = std::u16string(path), attributes](Live& live) { live.Ports.Files.SetAttributes(p, attributes); });
    return inner_.SetAttributes(path, attributes);
  }
  std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) override {
    trace_.Add([p = std::u16string(path)](Live& live) { live.Ports.Files.ReadWholeFile(p); });
    return inner_.ReadWholeFile(path);
  }
  bool WriteWholeFile(std::u16string_view path, const std::vector<uint8_t>& bytes) override {
    // bytes is captured by value, so the replay writes what was given here even if the caller
    // changes its vector later.
    trace_.Add([p = std::u16string(path), bytes](Live& live) { live.Ports.Files.WriteWholeFile(p, bytes); });
    return inner_.WriteWholeFile(path, bytes);
  }
  bool DeleteFile(std::u16string_view path) override {
    trace_.Add([p = std::u16string(path)](Live& live) { live.Ports.Files.DeleteFile(p); });
    return inner_.DeleteFile(path);
  }
  bool CreateFolder(std::u16string_view path) override {
    trace_.Add([p = std::u16string(path)](Live& live) { live.Ports.Files.CreateFolder(p); });
    return inner_.CreateFolder(path);
  }
  bool RemoveFolder(std::u16string_view path) override {
    trace_.Add([p = std::u16string(path)](Live& live) { live.Ports.Files.RemoveFolder(p); });
    return inner_.RemoveFolder(path);
  }
  std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view folder) override {
    trace_.Add([p = std::u16string(folder)](Live& live) { live.Ports.Files.ListFolder(p); });
    return inner_.ListFolder(folder);
  }

 private:
  PortTrace& trace_;
  Files& inner_;
};

class RecordedProfile final : public Profile {
 public:
  RecordedProfile(PortTrace& trace, Profile& inner) : trace_(trace), inner_(inner) {}
  std::u16string GetString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                           std::u16string_view defaultValue, uint32_t bufferChars) override {
    // The four texts are copied out of their views. The string read at replay is dropped, so a
    // value that has changed since the recording goes unnoticed.
    trace_.Add([p = std::u16string(path), s = std::u16string(section), k = std::u16string(key),
                d = std::u16string(defaultValue), bufferChars](Live& live) {
      live.Ports.Profile.GetString(p, s, k, d, bufferChars);
    });
    return inner_.GetString(path, section, key, defaultValue, bufferChars);
  }
  bool WriteString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                   std::optional<std::u16string_view> value) override {
    // The view inside the optional becomes an owned string, and the closure passes a view of that
    // string. A missing value stays apart from an empty one: nullopt is repeated as nullopt, an
    // empty text as a present view of length 0.
    std::optional<std::u16string> copy;
    if (value) copy = std::u16string(*value);
    trace_.Add([p = std::u16string(path), s = std::u16string(section), k = std::u16string(key), copy](Live& live) {
      live.Ports.Profile.WriteString(p, s, k, copy ? std::optional<std::u16string_view>(*copy) : std::nullopt);
    });
    return inner_.WriteString(path, section, key, value);
  }

 private:
  PortTrace& trace_;
  Profile& inner_;
};

class RecordedEnvironment final : public Environment {
 public:
  RecordedEnvironment(PortTrace& trace, Environment& inner) : trace_(trace), inner_(inner) {}
  std::optional<std::u16string> GetVariable(std::u16string_view name) override {
    trace_.Add([n = std::u16string(name)](Live& live) { live.Ports.Environment.GetVariable(n); });
    return inner_.GetVariable(name);
  }
  std::u16string ProgramPath() override {
    trace_.Add([](Live& live) { live.Ports.Environment.ProgramPath(); });
    return inner_.ProgramPath();
  }
  std::u16string CommandLine() override {
    trace_.Add([](Live& live) { live.Ports.Environment.CommandLine(); });
    return inner_.CommandLine();
  }
  OsVersion GetOsVersion() override {
    trace_.Add([](Live& live) { live.Ports.Environment.GetOsVersion(); });
    return inner_.GetOsVersion();
  }
  std::optional<VersionInfo> QueryVersion(VersionStructure structure) override {
    trace_.Add([structure](Live& live) { live.Ports.Environment.QueryVersion(structure); });
    return inner_.QueryVersion(structure);
  }
  bool IsWow64() override {
    trace_.Add([](Live& live) { live.Ports.Environment.IsWow64(); });
    return inner_.IsWow64();
  }
  bool DisableFsRedirection(FsRedirectionState& old) override {
    // The replay needs a state of its own, since old belongs to the recorded run. It reverts at
    // once, and only after a disable that succeeded, so calls recorded between the two are
    // replayed with redirection already restored.
    trace_.Add([](Live& live) {
      FsRedirectionState state;
      if (live.Ports.Environment.DisableFsRedirection(state)) live.Ports.Environment.RevertFsRedirection(state);
    });
    return inner_.DisableFsRedirection(old);
  }
  // Replayed with its disable, so the replay leaves redirection as it found it.
  bool RevertFsRedirection(FsRedirectionState old) override { return inner_.RevertFsRedirection(old); }
  std::optional<std::u16string> GetShellFolder(ShellFolder folder, bool create) override {
    trace_.Add([folder, create](Live& live) { live.Ports.Environment.GetShellFolder(folder, create); });
    return inner_.GetShellFolder(folder, create);
  }
  std::u16string GetSystemDirectory(uint32_t bufferChars) override {
    trace_.Add([bufferChars](Live& live) { live.Ports.Environment.GetSystemDirectory(bufferChars); });
    return inner_.GetSystemDirectory(bufferChars);
  }
  std::u16string GetTempFolder() override {
    trace_.Add([](Live& live) { live.Ports.Environment.GetTempFolder(); });
    return inner_.GetTempFolder();
  }
  void Sleep(uint32_t milliseconds) override {
    // Whatever waiting the port does for this call is done again at replay and is part of the
    // replay's duration.
    trace_.Add([milliseconds](Live& live) { live.Ports.Environment.Sleep(milliseconds); });
    inner_.Sleep(milliseconds);
  }
  uint32_t TickCount() override {
    // The replay reads the tick count and drops it; no other closure uses the value.
    trace_.Add([](Live& live) { live.Ports.Environment.TickCount(); });
    return inner_.TickCount();
  }
  void Beep(uint32_t frequency, uint32_t milliseconds) override {
    trace_.Add([frequency, milliseconds](Live& live) { live.Ports.Environment.Beep(frequency, milliseconds); });
    inner_.Beep(frequency, milliseconds);
  }
  void OutputDebugString(std::u16string_view text) override {
    trace_.Add([t = std::u16string(text)](Live& live) { live.Ports.Environment.OutputDebugString(t); });
    inner_.OutputDebugString(text);
  }

 private:
  PortTrace& trace_;
  Environment& inner_;
};

}  // namespace

// Holds the wrappers behind the recording platform. They store references to the trace and to the
// real ports, so both must stay alive as long as the wrappers are used.
struct PortTrace::Ports {
  Ports(PortTrace& trace, Platform& ports)
      : Environment(trace, ports.Environment),
        Files(trace, ports.Files),
        Profile(trace, ports.Profile),
        Crypto(trace, ports.Crypto),
        Devices(trace, ports.Devices),
        Hid(trace, ports.Hid),
        Control(trace, ports.Control),
        Windows(trace, ports.Windows) {}
  RecordedEnvironment Environment;
  RecordedFiles Files;
  RecordedProfile Profile;
  RecordedCrypto Crypto;
  RecordedDevices Devices;
  RecordedHid Hid;
  RecordedControl Control;
  RecordedWindows Windows;
};

// *this is passed on before the trace is fully built, which works because the wrappers'
// constructors only store the reference. recording_ is made from wrappers_, so the class must
// declare wrappers_ first: members are initialised in declaration order, not in the order written
// here. Registry, Audio and Services go in unwrapped, so calls on them reach the real ports but
// are neither recorded nor replayed.
PortTrace::PortTrace(Platform& ports)
    : ports_(ports),
      wrappers_(std::make_unique<Ports>(*this, ports)),
      recording_(std::make_unique<Platform>(Platform{wrappers_->Environment, wrappers_->Files, wrappers_->Profile,
                                                     ports.Registry, wrappers_->Crypto, wrappers_->Devices,
                                                     wrappers_->Hid, wrappers_->Control, wrappers_->Windows,
                                                     ports.Audio, ports.Services})) {}

// Defined here, where Ports is a complete type, because the unique_ptr that owns it needs that to
// destroy it.
PortTrace::~PortTrace() = default;

void PortTrace::Replay() {
  // A new table for each replay. Objects still open after the last call are closed when it goes
  // out of scope, so a recording that stopped before its releases leaves nothing open for the next
  // replay.
  Live live{ports_, {}, {}, {}};
  // Sized from the number counter up front, so Put need not grow the table while the calls run.
  live.Objects.resize(nextObject_);
  // The recorded order matters: an opening has to run before the calls that look its object up.
  // Each call is taken by reference, as a copy would duplicate its captured buffers and lose the
  // storage kept in scratch.
  for (Call& call : calls_) call(live);
}

}  // namespace tonvex::bench
