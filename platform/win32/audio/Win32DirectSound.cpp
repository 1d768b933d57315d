// The DirectSound capture enumeration. Its callback gives each device's identity,
// description and module; the interface path comes from DirectSound's private
// device property set, asked for the device's description by its identity.

#include <cwchar>
#include <vector>

#include "platform/win32/RuntimeLink.h"
#include "platform/win32/audio/AudioApi.h"
#include "platform/win32/audio/Win32Audio.h"

namespace tonvex::win32 {

namespace {

// CLSID_DirectSoundPrivate and DSPROPSETID_DirectSoundDevice.
constexpr GUID DirectSoundPrivateClass{0x11ab3ec0, 0x25ec, 0x11d1, {0xa4, 0xd8, 0x00, 0xc0, 0x4f, 0xc2, 0x8a, 0xca}};
constexpr GUID DirectSoundDevicePropertySet{
    0x84624f82, 0x25ec, 0x11d1, {0xa4, 0xd8, 0x00, 0xc0, 0x4f, 0xc2, 0x8a, 0xca}};
// IID_IKsPropertySet.
constexpr GUID KsPropertySetInterface{0x31efac30, 0x515c, 0x11d0, {0xa9, 0xaa, 0x00, 0xaa, 0x00, 0x61, 0xbe, 0x93}};

using GetClassObjectFunction = HRESULT(WINAPI*)(REFCLSID, REFIID, LPVOID*);

// The property set, made through dsound.dll's class factory (it is not registered
// for CoCreateInstance); empty where it cannot be had.
ComInterface<IKsPropertySet> DevicePropertySet() {
  ComInterface<IKsPropertySet> propertySet;
  auto getClassObject = FindSystemFunction<GetClassObjectFunction>(L"dsound.dll", "DllGetClassObject");
  if (!getClassObject) return propertySet;
  ComInterface<IClassFactory> factory;
  if (FAILED(getClassObject(DirectSoundPrivateClass, __uuidof(IClassFactory), factory.PutVoid())) || !factory) {
    return propertySet;
  }
  factory->CreateInstance(nullptr, KsPropertySetInterface, propertySet.PutVoid());
  return propertySet;
}

// The device's interface path. The description's texts live in the returned
// data or in the property set, so they are copied while both are held.
std::optional<std::u16string> InterfacePathOf(IKsPropertySet& propertySet, const GUID& id) {
  using Description = DSPROPERTY_DIRECTSOUNDDEVICE_DESCRIPTION_W_DATA;
  std::vector<uint8_t> buffer(sizeof(Description));
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto* data = reinterpret_cast<Description*>(buffer.data());
    *data = {};
    data->DeviceId = id;
    ULONG returned = 0;
    const HRESULT status =
        propertySet.Get(DirectSoundDevicePropertySet, DSPROPERTY_DIRECTSOUNDDEVICE_DESCRIPTION_W, nullptr, 0,
                        data, static_cast<ULONG>(buffer.size()), &returned);
    if (SUCCEEDED(status)) {
      if (!data->Interface) return std::nullopt;
      return FromWide(data->Interface);
    }
    // A system that wants room for the texts after the structure says how much.
    if (returned <= buffer.size()) return std::nullopt;
    buffer.assign(returned, 0);
  }
  return std::nullopt;
}

struct Enumeration {
  std::vector<CaptureDeviceInfo>* Out = nullptr;
  IKsPropertySet* PropertySet = nullptr;
};

BOOL CALLBACK OnCaptureDevice(LPGUID id, LPCWSTR description, LPCWSTR module, LPVOID context) {
  auto& enumeration = *static_cast<Enumeration*>(context);
  CaptureDeviceInfo info;
  info.Description = FromWideText(description);
  info.Module = FromWideText(module);
  if (id) {
    info.Id = FromGuid(*id);
    if (enumeration.PropertySet) info.InterfacePath = InterfacePathOf(*enumeration.PropertySet, *id);
  }
  enumeration.Out->push_back(std::move(info));
  return TRUE;
}

}  // namespace

int32_t Win32Audio::EnumerateCaptureDevices(std::vector<CaptureDeviceInfo>& out) {
  out.clear();
  ComInterface<IKsPropertySet> propertySet = DevicePropertySet();
  Enumeration enumeration{&out, propertySet.Get()};
  return DirectSoundCaptureEnumerateW(OnCaptureDevice, &enumeration);
}

}  // namespace tonvex::win32
