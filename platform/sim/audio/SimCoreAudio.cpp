// The multimedia-device objects of the simulated audio side. Each object counts
// itself alive from its construction to its destruction (its Release), and
// answers as the system does: a device gone since it was obtained is invalidated,
// an interface the object does not have is E_NOINTERFACE.

#include <cmath>

#include "platform/sim/audio/SimAudio.h"

namespace tonvex::sim {

// Hands out a chain of small device objects over the specs SimAudio holds: an apartment first,
// then the enumerator, its devices, and from a device the property store, volume or topology, down
// to connectors, subunits, parts and gain controls. The objects keep indexes instead of copies of
// the specs, so a change to a spec shows in the next call. Methods that read the specs hold
// SimAudio's lock, and child objects are made under it. The objects refer back to SimAudio, which
// must outlive them.
class SimComObject {
 public:
  // The name pointer is kept and used again in the destructor, so it must outlive the object; the
  // classes here pass string literals.
  SimComObject(SimAudio& audio, const char* name) : audio_(audio), name_(name) { audio_.CountInterface(name_, 1); }
  ~SimComObject() { audio_.CountInterface(name_, -1); }
  // A copy would be counted down at its end without ever having been counted up.
  SimComObject(const SimComObject&) = delete;
  SimComObject& operator=(const SimComObject&) = delete;

 protected:
  SimAudio& audio_;

 private:
  const char* name_;
};

// Ties one COM initialization to an object's lifetime: the constructor enters and records the
// outcome, and the destructor leaves only if entering succeeded.
class SimApartment : public ComApartment {
 public:
  explicit SimApartment(SimAudio& audio) : audio_(audio), thread_(std::this_thread::get_id()) {
    std::lock_guard guard(audio_.lock_);
    auto& calls = audio_.comCalls_[thread_];
    ++calls.Initialize;
    // A refused initialization is still counted as a call but leaves Depth alone, so the
    // destructor must not balance it.
    if (audio_.failComInitialize_) {
      status_ = ComStatus::ChangedMode;
      return;
    }
    // With two apartments on one thread, the first finds Depth 0, gets Ok and makes it 1; the
    // second gets False and makes it 2. False is a success in COM too, so both need an
    // Uninitialize.
    status_ = calls.Depth == 0 ? ComStatus::Ok : ComStatus::False;
    ++calls.Depth;
  }
  ~SimApartment() override {
    // Passes the thread stored at construction, so the right count goes down even if the object is
    // destroyed on another thread.
    if (ComSucceeded(status_)) audio_.Uninitialize(thread_);
  }
  int32_t Status() const override { return status_; }

 private:
  SimAudio& audio_;
  std::thread::id thread_;
  int32_t status_ = ComStatus::Fail;
};

void SimAudio::Uninitialize(std::thread::id thread) {
  std::lock_guard guard(lock_);
  auto& calls = comCalls_[thread];
  ++calls.Uninitialize;
  // Once Depth is back at 0, CreateDeviceEnumerator answers NotInitialized on that thread again.
  --calls.Depth;
}

std::unique_ptr<ComApartment> SimAudio::InitializeCom() { return std::make_unique<SimApartment>(*this); }

namespace {

// Which device an object stands for: an endpoint or an adapter, by its index.
struct DeviceRef {
  bool Adapter = false;
  // A position in endpoints_ or, with Adapter set, in adapters_. Objects hold on to it, so entries
  // must keep their positions while objects are alive; a device goes away by its Active or Present
  // flag instead.
  size_t Index = 0;
};

}  // namespace

class SimAutoGainControl : public AudioAutoGainControl, SimComObject {
 public:
  SimAutoGainControl(SimAudio& audio, size_t adapter, size_t subunit)
      : SimComObject(audio, "IAudioAutoGainControl"), adapter_(adapter), subunit_(subunit) {}

  int32_t GetEnabled(bool& enabled) override {
    std::lock_guard guard(audio_.lock_);
    SimSubunitSpec* spec = Spec();
    if (!spec) return ComStatus::DeviceInvalidated;
    // The caller's value is left untouched on both failures.
    if (spec->FailGainControlCalls) return ComStatus::Fail;
    enabled = spec->Enabled;
    return ComStatus::Ok;
  }
  int32_t SetEnabled(bool enabled) override {
    std::lock_guard guard(audio_.lock_);
    SimSubunitSpec* spec = Spec();
    if (!spec) return ComStatus::DeviceInvalidated;
    if (spec->FailGainControlCalls) return ComStatus::Fail;
    // Goes into the shared spec, so other gain control objects of the same subunit read the new
    // state.
    spec->Enabled = enabled;
    return ComStatus::Ok;
  }

 private:
  // Looks the subunit up afresh on each call, which is how an adapter removed after activation is
  // noticed. The caller must hold lock_, and the pointer is meant for use under that same lock.
  SimSubunitSpec* Spec() {
    auto& adapter = audio_.adapters_.at(adapter_);
    if (!adapter.Present || subunit_ >= adapter.Subunits.size()) return nullptr;
    return &adapter.Subunits[subunit_];
  }
  size_t adapter_;
  size_t subunit_;
};

class SimPart : public AudioPart, SimComObject {
 public:
  SimPart(SimAudio& audio, size_t adapter, size_t subunit)
      : SimComObject(audio, "IPart"), adapter_(adapter), subunit_(subunit) {}

  ComResult<AudioAutoGainControl> ActivateAutoGainControl() override {
    std::lock_guard guard(audio_.lock_);
    const auto& adapter = audio_.adapters_.at(adapter_);
    // Checked before the subunit, so a removed adapter reports DeviceInvalidated even where the
    // part has no gain control.
    if (!adapter.Present) return ComFailure<AudioAutoGainControl>(ComStatus::DeviceInvalidated);
    if (subunit_ >= adapter.Subunits.size() || !adapter.Subunits[subunit_].HasAutoGainControl) {
      return ComFailure<AudioAutoGainControl>(ComStatus::NoInterface);
    }
    return ComObtained<AudioAutoGainControl>(std::make_unique<SimAutoGainControl>(audio_, adapter_, subunit_));
  }

 private:
  size_t adapter_;
  size_t subunit_;
};

class SimSubunit : public AudioSubunit, SimComObject {
 public:
  SimSubunit(SimAudio& audio, size_t adapter, size_t subunit)
      : SimComObject(audio, "ISubunit"), adapter_(adapter), subunit_(subunit) {}

  ComResult<AudioPart> QueryPart() override {
    std::lock_guard guard(audio_.lock_);
    const auto& adapter = audio_.adapters_.at(adapter_);
    // Presence of the adapter plays no part here: a subunit obtained earlier still yields its
    // part, and ActivateAutoGainControl on that part then reports the loss.
    if (subunit_ >= adapter.Subunits.size() || !adapter.Subunits[subunit_].HasPart) {
      return ComFailure<AudioPart>(ComStatus::NoInterface);
    }
    return ComObtained<AudioPart>(std::make_unique<SimPart>(audio_, adapter_, subunit_));
  }

 private:
  size_t adapter_;
  size_t subunit_;
};

class SimConnector : public AudioConnector, SimComObject {
 public:
  SimConnector(SimAudio& audio, size_t endpoint) : SimComObject(audio, "IConnector"), endpoint_(endpoint) {}

  int32_t GetDeviceIdConnectedTo(std::u16string& id) override {
    std::lock_guard guard(audio_.lock_);
    // The endpoint is read at the time of the call, so a connector obtained while it was active
    // fails once Active is cleared.
    const auto& spec = audio_.endpoints_.at(endpoint_);
    if (!spec.Active) return ComStatus::DeviceInvalidated;
    if (spec.ConnectedDeviceId.empty()) return ComStatus::NotFound;  // the connector is not connected
    id = spec.ConnectedDeviceId;
    return ComStatus::Ok;
  }

 private:
  size_t endpoint_;
};

class SimDeviceTopology : public AudioDeviceTopology, SimComObject {
 public:
  SimDeviceTopology(SimAudio& audio, DeviceRef device) : SimComObject(audio, "IDeviceTopology"), device_(device) {}

  ComResult<AudioConnector> GetConnector(uint32_t index) override {
    std::lock_guard guard(audio_.lock_);
    // Only the endpoints' connectors lead anywhere the programs follow.
    if (device_.Adapter || index >= audio_.endpoints_.at(device_.Index).Connectors) {
      return ComFailure<AudioConnector>(ComStatus::InvalidArg);
    }
    // The index is not passed on. With Connectors at 2, indexes 0 and 1 give equivalent connectors
    // that both answer with the endpoint's single ConnectedDeviceId.
    return ComObtained<AudioConnector>(std::make_unique<SimConnector>(audio_, device_.Index));
  }

  int32_t GetSubunitCount(uint32_t& count) override {
    std::lock_guard guard(audio_.lock_);
    // An endpoint has no subunits of its own; they belong to the adapter that its connector leads
    // to.
    if (!device_.Adapter) {
      count = 0;
      return ComStatus::Ok;
    }
    const auto& adapter = audio_.adapters_.at(device_.Index);
    if (adapter.FailSubunitCount) return ComStatus::Fail;
    count = static_cast<uint32_t>(adapter.Subunits.size());
    return ComStatus::Ok;
  }

  ComResult<AudioSubunit> GetSubunit(uint32_t index) override {
    std::lock_guard guard(audio_.lock_);
    if (!device_.Adapter) return ComFailure<AudioSubunit>(ComStatus::InvalidArg);
    const auto& adapter = audio_.adapters_.at(device_.Index);
    if (index >= adapter.Subunits.size()) return ComFailure<AudioSubunit>(ComStatus::InvalidArg);
    // The subunit is still included in GetSubunitCount, so a walk over the indexes can meet a
    // failure in the middle and find good subunits after it.
    if (!adapter.Subunits[index].Obtainable) return ComFailure<AudioSubunit>(ComStatus::Fail);
    return ComObtained<AudioSubunit>(std::make_unique<SimSubunit>(audio_, device_.Index, index));
  }

 private:
  DeviceRef device_;
};

class SimEndpointVolume : public AudioEndpointVolume, SimComObject {
 public:
  SimEndpointVolume(SimAudio& audio, size_t endpoint)
      : SimComObject(audio, "IAudioEndpointVolume"), endpoint_(endpoint) {}

  int32_t GetVolumeStepInfo(uint32_t& step, uint32_t& stepCount) override {
    std::lock_guard guard(audio_.lock_);
    SimEndpointSpec* spec = Usable();
    // Usable set status_ under the lock held here, so no other thread can change it before it is
    // returned.
    if (!spec) return status_;
    if (spec->FailStepInfo) return ComStatus::Fail;
    step = spec->Step;
    stepCount = spec->StepCount;
    return ComStatus::Ok;
  }

  int32_t SetMasterVolumeLevelScalar(float level) override {
    std::lock_guard guard(audio_.lock_);
    SimEndpointSpec* spec = Usable();
    if (!spec) return status_;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(level >= 0.0f && level <= 1.0f)) return ComStatus::InvalidArg;
    // Level keeps the exact value while the step is rounded to the nearest of 0 to StepCount - 1.
    // With StepCount 21, a level of 0.33 gives 6.6 and so step 7, and 1.0 gives step 20. With
    // StepCount 0 the step stays as it was.
    spec->Level = level;
    // The step the level falls on.
    if (spec->StepCount > 0) spec->Step = static_cast<uint32_t>(std::lround(level * (spec->StepCount - 1)));
    return ComStatus::Ok;
  }

  int32_t GetMute(bool& mute) override {
    std::lock_guard guard(audio_.lock_);
    SimEndpointSpec* spec = Usable();
    if (!spec) return status_;
    mute = spec->Mute;
    return ComStatus::Ok;
  }

  int32_t SetMute(bool mute) override {
    std::lock_guard guard(audio_.lock_);
    SimEndpointSpec* spec = Usable();
    if (!spec) return status_;
    spec->Mute = mute;
    return ComStatus::Ok;
  }

 private:
  // The endpoint while calls on it can succeed; else null with status_ set.
  SimEndpointSpec* Usable() {
    // The caller must hold lock_. A missing endpoint takes precedence over FailVolumeCalls.
    auto& spec = audio_.endpoints_.at(endpoint_);
    if (!spec.Active) {
      status_ = ComStatus::DeviceInvalidated;
      return nullptr;
    }
    if (spec.FailVolumeCalls) {
      status_ = ComStatus::Fail;
      return nullptr;
    }
    return &spec;
  }
  size_t endpoint_;
  // Has meaning only right after Usable returned null; a later success does not reset it.
  int32_t status_ = ComStatus::Ok;
};

class SimPropertyStore : public PropertyStore, SimComObject {
 public:
  SimPropertyStore(SimAudio& audio, DeviceRef device) : SimComObject(audio, "IPropertyStore"), device_(device) {}

  int32_t GetValue(const PropertyKey& key, PropertyValue& out) override {
    std::lock_guard guard(audio_.lock_);
    // Cleared first, so no old value remains in out, whether the call fails or the property is not
    // set.
    out = {};
    if (device_.Adapter || !(key == DeviceFriendlyNameKey)) return ComStatus::Ok;  // not set: empty
    const auto& spec = audio_.endpoints_.at(device_.Index);
    if (spec.FailFriendlyName) return ComStatus::Fail;
    // An endpoint without a name still gives Ok with an empty value, so callers have to look at
    // the type as well as the status.
    if (spec.FriendlyName) out = {PropertyType::Text, *spec.FriendlyName};
    return ComStatus::Ok;
  }

 private:
  DeviceRef device_;
};

class SimAudioDevice : public AudioDevice, SimComObject {
 public:
  SimAudioDevice(SimAudio& audio, DeviceRef device) : SimComObject(audio, "IMMDevice"), device_(device) {}

  ComResult<PropertyStore> OpenPropertyStore() override {
    std::lock_guard guard(audio_.lock_);
    // Active is not asked for, so the name of an inactive endpoint can still be read.
    if (!device_.Adapter && audio_.endpoints_.at(device_.Index).FailPropertyStore) {
      return ComFailure<PropertyStore>(ComStatus::Fail);
    }
    return ComObtained<PropertyStore>(std::make_unique<SimPropertyStore>(audio_, device_));
  }

  ComResult<AudioEndpointVolume> ActivateEndpointVolume() override {
    std::lock_guard guard(audio_.lock_);
    // Volume belongs to endpoints; an adapter lacks the interface whatever its state.
    if (device_.Adapter) return ComFailure<AudioEndpointVolume>(ComStatus::NoInterface);
    const auto& spec = audio_.endpoints_.at(device_.Index);
    if (!spec.Active) return ComFailure<AudioEndpointVolume>(ComStatus::DeviceInvalidated);
    // Fails the activation itself, whereas FailVolumeCalls lets it succeed and fails the calls
    // made on the object afterwards.
    if (spec.FailVolume) return ComFailure<AudioEndpointVolume>(ComStatus::Fail);
    return ComObtained<AudioEndpointVolume>(std::make_unique<SimEndpointVolume>(audio_, device_.Index));
  }

  ComResult<AudioDeviceTopology> ActivateDeviceTopology() override {
    std::lock_guard guard(audio_.lock_);
    const bool present = device_.Adapter ? audio_.adapters_.at(device_.Index).Present
                                         : audio_.endpoints_.at(device_.Index).Active;
    const bool fails = device_.Adapter ? audio_.adapters_.at(device_.Index).FailTopology
                                       : audio_.endpoints_.at(device_.Index).FailTopology;
    // A device that is gone answers DeviceInvalidated even when it is also set to fail.
    if (!present) return ComFailure<AudioDeviceTopology>(ComStatus::DeviceInvalidated);
    if (fails) return ComFailure<AudioDeviceTopology>(ComStatus::Fail);
    return ComObtained<AudioDeviceTopology>(std::make_unique<SimDeviceTopology>(audio_, device_));
  }

 private:
  DeviceRef device_;
};

class SimEndpointCollection : public AudioDeviceCollection, SimComObject {
 public:
  SimEndpointCollection(SimAudio& audio, std::vector<size_t> endpoints)
      : SimComObject(audio, "IMMDeviceCollection"), endpoints_(std::move(endpoints)) {}

  int32_t GetCount(uint32_t& count) override {
    // Needs no lock, as the list is filled at construction and not changed afterwards.
    count = static_cast<uint32_t>(endpoints_.size());
    return ComStatus::Ok;
  }

  ComResult<AudioDevice> Item(uint32_t index) override {
    std::lock_guard guard(audio_.lock_);
    if (index >= endpoints_.size()) return ComFailure<AudioDevice>(ComStatus::InvalidArg);
    // Translates a position in the collection to one in endpoints_. If endpoints 0 and 2 were
    // active, the list is {0, 2} and Item(1) gives endpoint 2. One that went inactive since is
    // still handed out, and its volume and topology activations report that.
    return ComObtained<AudioDevice>(std::make_unique<SimAudioDevice>(audio_, DeviceRef{false, endpoints_[index]}));
  }

 private:
  std::vector<size_t> endpoints_;  // the list as it was when it was made
};

class SimDeviceEnumerator : public AudioDeviceEnumerator, SimComObject {
 public:
  explicit SimDeviceEnumerator(SimAudio& audio) : SimComObject(audio, "IMMDeviceEnumerator") {}

  ComResult<AudioDeviceCollection> EnumActiveCaptureEndpoints() override {
    std::lock_guard guard(audio_.lock_);
    if (audio_.failEndpointList_) return ComFailure<AudioDeviceCollection>(ComStatus::Fail);
    std::vector<size_t> active;
    for (size_t i = 0; i < audio_.endpoints_.size(); ++i) {
      // Positions are stored, not specs, so the collection keeps its length and order when
      // endpoints change state later.
      if (audio_.endpoints_[i].Active) active.push_back(i);
    }
    return ComObtained<AudioDeviceCollection>(std::make_unique<SimEndpointCollection>(audio_, std::move(active)));
  }

  // Endpoints are found in any state, adapters while they are present.
  ComResult<AudioDevice> GetDevice(std::u16string_view id) override {
    std::lock_guard guard(audio_.lock_);
    // Endpoints are searched first, so an ID shared with an adapter gives the endpoint.
    for (size_t i = 0; i < audio_.endpoints_.size(); ++i) {
      if (audio_.endpoints_[i].Id == id) {
        return ComObtained<AudioDevice>(std::make_unique<SimAudioDevice>(audio_, DeviceRef{false, i}));
      }
    }
    for (size_t i = 0; i < audio_.adapters_.size(); ++i) {
      // An absent adapter is passed over and ends in NotFound, unlike an adapter object obtained
      // earlier, whose topology activation gives DeviceInvalidated.
      if (audio_.adapters_[i].Present && audio_.adapters_[i].Id == id) {
        return ComObtained<AudioDevice>(std::make_unique<SimAudioDevice>(audio_, DeviceRef{true, i}));
      }
    }
    return ComFailure<AudioDevice>(ComStatus::NotFound);
  }
};

ComResult<AudioDeviceEnumerator> SimAudio::CreateDeviceEnumerator() {
  std::lock_guard guard(lock_);
  // Counts for the calling thread alone: an apartment on another thread does not help. This comes
  // before failEnumerator_, so a thread without COM gets NotInitialized in either case.
  if (comCalls_[std::this_thread::get_id()].Depth <= 0) {
    return ComFailure<AudioDeviceEnumerator>(ComStatus::NotInitialized);
  }
  // As on a system without the multimedia-device API.
  if (failEnumerator_) return ComFailure<AudioDeviceEnumerator>(ComStatus::ClassNotRegistered);
  return ComObtained<AudioDeviceEnumerator>(std::make_unique<SimDeviceEnumerator>(*this));
}

}  // namespace tonvex::sim
