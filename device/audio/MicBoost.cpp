/*
 * Reads or switches the microphone boost, which is the automatic gain control in the adapter's
 * topology and not in the endpoint's own. The path runs from the endpoint through its connector to
 * the adapter device, then over the adapter's subunits until one offers the control. Each step
 * that fails has its own result code, and both public functions share this walk.
 */
#include "device/audio/MicBoost.h"

#include <string>

namespace tonvex {

namespace {

// Finds the gain control and reads it into `boost`, or writes `boost` to it.
uint32_t UseMicBoost(Audio& audio, AudioDevice& endpoint, bool write, uint32_t& boost) {
  auto com = audio.InitializeCom();  // undone after every interface below is given back
  auto enumerator = audio.CreateDeviceEnumerator();
  if (!enumerator) return MicBoostResult::NoEnumerator;
  auto endpointTopology = endpoint.ActivateDeviceTopology();
  if (!endpointTopology) return MicBoostResult::NoEndpointTopology;
  auto connector = endpointTopology.Object->GetConnector(0);
  if (!connector) return MicBoostResult::NoConnector;
  std::u16string adapterId;
  // The connector yields only the adapter's ID, which is why the enumerator is needed to open the
  // device.
  if (!ComSucceeded(connector.Object->GetDeviceIdConnectedTo(adapterId))) return MicBoostResult::NoConnectedDeviceId;
  auto adapter = enumerator.Object->GetDevice(adapterId);
  if (!adapter) return MicBoostResult::ConnectedDeviceNotFound;
  auto adapterTopology = adapter.Object->ActivateDeviceTopology();
  if (!adapterTopology) return MicBoostResult::NoDeviceTopology;
  uint32_t count = 0;
  if (!ComSucceeded(adapterTopology.Object->GetSubunitCount(count))) return MicBoostResult::NoSubunitCount;
  for (uint32_t i = 0; i < count; ++i) {
    auto subunit = adapterTopology.Object->GetSubunit(i);
    // A subunit or part that cannot be obtained ends the search, unlike one that merely lacks gain
    // control.
    if (!subunit) return MicBoostResult::NoSubunit;
    auto part = subunit.Object->QueryPart();
    if (!part) return MicBoostResult::NoPart;
    auto gainControl = part.Object->ActivateAutoGainControl();
    if (!gainControl) continue;  // this subunit does something else
    if (write) {
      const int32_t status = gainControl.Object->SetEnabled(boost != 0);
      // The first control found settles the result, even when the call on it fails; later subunits
      // are not tried.
      return ComSucceeded(status) ? MicBoostResult::Ok : static_cast<uint32_t>(status);
    }
    bool enabled = false;
    const int32_t status = gainControl.Object->GetEnabled(enabled);
    // A failed read leaves the caller's boost as it was.
    if (!ComSucceeded(status)) return static_cast<uint32_t>(status);
    boost = enabled ? 1 : 0;
    return MicBoostResult::Ok;
  }
  return MicBoostResult::NoGainControl;
}

}  // namespace

uint32_t GetMicBoost(Audio& audio, AudioDevice& endpoint, uint32_t& boost) {
  return UseMicBoost(audio, endpoint, false, boost);
}

uint32_t SetMicBoost(Audio& audio, AudioDevice& endpoint, uint32_t boost) {
  // Here boost is this function's own copy, and the write path only reads it.
  return UseMicBoost(audio, endpoint, true, boost);
}

}  // namespace tonvex
