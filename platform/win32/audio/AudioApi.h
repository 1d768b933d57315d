#pragma once
// The Windows headers of the audio port: the multimedia-device API, DirectSound
// with its private property set, and winmm.

#include "platform/win32/WindowsApi.h"

#include <mmdeviceapi.h>
#include <endpointvolume.h>
#include <devicetopology.h>
#include <dsound.h>
#include <dsconf.h>

#include "platform/Audio.h"
#include "platform/win32/Com.h"
#include "platform/win32/WideText.h"
#include "platform/win32/devices/DeviceApi.h"

#undef DirectSoundCaptureEnumerate

namespace tonvex::win32 {

inline std::u16string FromWideText(const wchar_t* text) { return text ? FromWide(text) : std::u16string(); }

// A port object of type Wrapper over the interface a call gave, or the call's failure.
template <typename Port, typename Wrapper, typename Interface>
ComResult<Port> Wrapped(HRESULT status, ComInterface<Interface>& pointer) {
  if (FAILED(status)) return ComFailure<Port>(status);
  if (!pointer) return ComFailure<Port>(E_POINTER);
  return ComObtained<Port>(std::make_unique<Wrapper>(std::move(pointer)));
}

}  // namespace tonvex::win32
