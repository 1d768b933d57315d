// The multimedia-device objects over Core Audio: each port object owns its
// interface and releases it when it is destroyed.

#include "platform/win32/audio/AudioApi.h"
#include "platform/win32/audio/Win32Audio.h"

namespace tonvex::win32 {

namespace {

// Nothing but the all-zero event context is ever passed to the changes.
const GUID NoEventContext{};

// IAudioAutoGainControl as the system lays it out: the cross headers at hand
// declare its two methods with other parameters, so it is declared here.
struct AutoGainControlInterface : public IUnknown {
  // The order of these two declarations fixes their places in the COM method table, right after
  // the three of IUnknown; swapping them would call the wrong function.
  virtual HRESULT STDMETHODCALLTYPE GetEnabled(BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(BOOL enable, LPCGUID eventContext) = 0;
};
// The interface above has no identifier attached to it, so __uuidof cannot supply one and Activate
// gets this constant.
constexpr GUID AutoGainControlId{0x85401fd4, 0x6de4, 0x4b9d, {0x98, 0x69, 0x2d, 0x67, 0x53, 0xa8, 0x2f, 0x3c}};

// The end of the chain that runs from enumerator through collection, device, topology, subunit and
// part. Each object holds its own COM reference, so the objects it came from may be destroyed
// first.
class Win32AutoGainControl final : public AudioAutoGainControl {
 public:
  explicit Win32AutoGainControl(ComInterface<AutoGainControlInterface> control) : control_(std::move(control)) {}
  int32_t GetEnabled(bool& enabled) override {
    BOOL value = FALSE;
    const HRESULT status = control_->GetEnabled(&value);
    // BOOL is an integer in which any nonzero value means true, hence the comparison. On failure
    // the caller's variable keeps its value.
    if (SUCCEEDED(status)) enabled = value != FALSE;
    return status;
  }
  int32_t SetEnabled(bool enabled) override { return control_->SetEnabled(enabled ? TRUE : FALSE, nullptr); }

 private:
  ComInterface<AutoGainControlInterface> control_;
};

class Win32Part final : public AudioPart {
 public:
  explicit Win32Part(ComInterface<IPart> part) : part_(std::move(part)) {}
  ComResult<AudioAutoGainControl> ActivateAutoGainControl() override {
    ComInterface<AutoGainControlInterface> control;
    // A part without gain control makes this call fail; Wrapped passes that status on as a failure
    // with no object.
    const HRESULT status = part_->Activate(CLSCTX_ALL, AutoGainControlId, control.PutVoid());
    return Wrapped<AudioAutoGainControl, Win32AutoGainControl>(status, control);
  }

 private:
  ComInterface<IPart> part_;
};

class Win32Subunit final : public AudioSubunit {
 public:
  explicit Win32Subunit(ComInterface<ISubUnit> subunit) : subunit_(std::move(subunit)) {}
  ComResult<AudioPart> QueryPart() override {
    ComInterface<IPart> part;
    // A subunit and its part are two interfaces of one COM object, so the part is reached by a
    // query and not by an activation.
    const HRESULT status = subunit_->QueryInterface(__uuidof(IPart), part.PutVoid());
    return Wrapped<AudioPart, Win32Part>(status, part);
  }

 private:
  ComInterface<ISubUnit> subunit_;
};

class Win32Connector final : public AudioConnector {
 public:
  explicit Win32Connector(ComInterface<IConnector> connector) : connector_(std::move(connector)) {}
  int32_t GetDeviceIdConnectedTo(std::u16string& id) override {
    CoTaskMemory<wchar_t> text;
    // Windows allocates the identifier and the caller must free it. CoTaskMemory holds it, so the
    // text is copied into id before the holder goes out of scope.
    const HRESULT status = connector_->GetDeviceIdConnectedTo(text.Put());
    if (SUCCEEDED(status)) id = FromWideText(text.Get());
    return status;
  }

 private:
  ComInterface<IConnector> connector_;
};

class Win32DeviceTopology final : public AudioDeviceTopology {
 public:
  explicit Win32DeviceTopology(ComInterface<IDeviceTopology> topology) : topology_(std::move(topology)) {}
  ComResult<AudioConnector> GetConnector(uint32_t index) override {
    ComInterface<IConnector> connector;
    // Indexes start at 0, and one that is out of range comes back as a failed status.
    const HRESULT status = topology_->GetConnector(index, connector.Put());
    return Wrapped<AudioConnector, Win32Connector>(status, connector);
  }
  int32_t GetSubunitCount(uint32_t& count) override {
    UINT value = 0;
    const HRESULT status = topology_->GetSubunitCount(&value);
    // The count is copied only on success, so callers must check the status before looping over
    // GetSubunit from 0 to count - 1.
    if (SUCCEEDED(status)) count = value;
    return status;
  }
  ComResult<AudioSubunit> GetSubunit(uint32_t index) override {
    ComInterface<ISubUnit> subunit;
    const HRESULT status = topology_->GetSubunit(index, subunit.Put());
    return Wrapped<AudioSubunit, Win32Subunit>(status, subunit);
  }

 private:
  ComInterface<IDeviceTopology> topology_;
};

class Win32EndpointVolume final : public AudioEndpointVolume {
 public:
  explicit Win32EndpointVolume(ComInterface<IAudioEndpointVolume> volume) : volume_(std::move(volume)) {}
  // Steps count from 0: with a stepCount of 51, step runs from 0 to 50. Both outputs change
  // together or not at all.
  int32_t GetVolumeStepInfo(uint32_t& step, uint32_t& stepCount) override {
    UINT current = 0, count = 0;
    const HRESULT status = volume_->GetVolumeStepInfo(&current, &count);
    if (SUCCEEDED(status)) {
      step = current;
      stepCount = count;
    }
    return status;
  }
  // The level runs from 0.0 to 1.0; Windows rejects values outside that range with an error
  // status.
  int32_t SetMasterVolumeLevelScalar(float level) override {
    return volume_->SetMasterVolumeLevelScalar(level, &NoEventContext);
  }
  int32_t GetMute(bool& mute) override {
    BOOL value = FALSE;
    const HRESULT status = volume_->GetMute(&value);
    if (SUCCEEDED(status)) mute = value != FALSE;
    return status;
  }
  // Setting the state that is already in force returns S_FALSE, a success code other than 0, so
  // callers should test for a negative status and not for nonzero.
  int32_t SetMute(bool mute) override { return volume_->SetMute(mute ? TRUE : FALSE, &NoEventContext); }

 private:
  ComInterface<IAudioEndpointVolume> volume_;
};

class Win32PropertyStore final : public PropertyStore {
 public:
  explicit Win32PropertyStore(ComInterface<IPropertyStore> store) : store_(std::move(store)) {}
  // Hands over the type of the property, and its content only for wide strings. A property the
  // device lacks is normally a success with type VT_EMPTY, so callers must look at the type as
  // well as the status.
  int32_t GetValue(const PropertyKey& key, PropertyValue& out) override {
    PROPERTYKEY wanted;
    wanted.fmtid = ToGuid(key.FormatId);
    wanted.pid = key.PropertyId;
    PropVariant value;
    const HRESULT status = store_->GetValue(wanted, value.Put());
    if (FAILED(status)) return status;
    // Clears what an earlier call left, so a property that is not text cannot keep old text beside
    // its new type.
    out = {};
    out.Type = value.Get().vt;
    // The union member pwszVal is valid only for this type. The string belongs to the variant, so
    // it is copied while value still holds it.
    if (value.Get().vt == VT_LPWSTR) out.Text = FromWideText(value.Get().pwszVal);
    return status;
  }

 private:
  ComInterface<IPropertyStore> store_;
};

class Win32AudioDevice final : public AudioDevice {
 public:
  explicit Win32AudioDevice(ComInterface<IMMDevice> device) : device_(std::move(device)) {}
  ComResult<PropertyStore> OpenPropertyStore() override {
    ComInterface<IPropertyStore> store;
    // Opened for reading only, which is all that PropertyStore's GetValue needs.
    const HRESULT status = device_->OpenPropertyStore(STGM_READ, store.Put());
    return Wrapped<PropertyStore, Win32PropertyStore>(status, store);
  }
  ComResult<AudioEndpointVolume> ActivateEndpointVolume() override {
    ComInterface<IAudioEndpointVolume> volume;
    // Activate returns an untyped pointer, so the identifier asked for must match the type of the
    // holder that receives it.
    const HRESULT status = device_->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_ALL, nullptr, volume.PutVoid());
    return Wrapped<AudioEndpointVolume, Win32EndpointVolume>(status, volume);
  }
  ComResult<AudioDeviceTopology> ActivateDeviceTopology() override {
    ComInterface<IDeviceTopology> topology;
    const HRESULT status = device_->Activate(__uuidof(IDeviceTopology), CLSCTX_ALL, nullptr, topology.PutVoid());
    return Wrapped<AudioDeviceTopology, Win32DeviceTopology>(status, topology);
  }

 private:
  ComInterface<IMMDevice> device_;
};

class Win32DeviceCollection final : public AudioDeviceCollection {
 public:
  explicit Win32DeviceCollection(ComInterface<IMMDeviceCollection> collection) : collection_(std::move(collection)) {}
  int32_t GetCount(uint32_t& count) override {
    UINT value = 0;
    const HRESULT status = collection_->GetCount(&value);
    if (SUCCEEDED(status)) count = value;
    return status;
  }
  ComResult<AudioDevice> Item(uint32_t index) override {
    ComInterface<IMMDevice> device;
    const HRESULT status = collection_->Item(index, device.Put());
    return Wrapped<AudioDevice, Win32AudioDevice>(status, device);
  }

 private:
  ComInterface<IMMDeviceCollection> collection_;
};

class Win32DeviceEnumerator final : public AudioDeviceEnumerator {
 public:
  explicit Win32DeviceEnumerator(ComInterface<IMMDeviceEnumerator> enumerator) : enumerator_(std::move(enumerator)) {}
  ComResult<AudioDeviceCollection> EnumActiveCaptureEndpoints() override {
    ComInterface<IMMDeviceCollection> collection;
    // Only active capture endpoints are listed; disabled or unplugged devices do not appear.
    const HRESULT status = enumerator_->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, collection.Put());
    return Wrapped<AudioDeviceCollection, Win32DeviceCollection>(status, collection);
  }
  ComResult<AudioDevice> GetDevice(std::u16string_view id) override {
    // The view need not end in a null, but GetDevice needs a terminated string; this copy supplies
    // it and outlives the call.
    const std::wstring wide = ToWide(id);
    ComInterface<IMMDevice> device;
    const HRESULT status = enumerator_->GetDevice(wide.c_str(), device.Put());
    return Wrapped<AudioDevice, Win32AudioDevice>(status, device);
  }

 private:
  ComInterface<IMMDeviceEnumerator> enumerator_;
};

// Two types are named ComApartment: the port interface in tonvex and the helper in tonvex::win32.
// Both are qualified here, as the bare name would find the helper.
class Win32ComApartment final : public tonvex::ComApartment {
 public:
  int32_t Status() const override { return initialization_.Result(); }

 private:
  win32::ComApartment initialization_;
};

}  // namespace

// An object is returned even when initialization failed, so callers must read Status before they
// rely on COM.
std::unique_ptr<tonvex::ComApartment> Win32Audio::InitializeCom() { return std::make_unique<Win32ComApartment>(); }

ComResult<AudioDeviceEnumerator> Win32Audio::CreateDeviceEnumerator() {
  ComInterface<IMMDeviceEnumerator> enumerator;
  // COM must already be initialized on the calling thread; otherwise this fails and the status
  // comes back without an enumerator.
  const HRESULT status = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                          __uuidof(IMMDeviceEnumerator), enumerator.PutVoid());
  return Wrapped<AudioDeviceEnumerator, Win32DeviceEnumerator>(status, enumerator);
}

}  // namespace tonvex::win32
