/*
 * Turns microphone samples into a picture width. Opening queues the buffers and starts the stream;
 * each data notice then runs through average, level and width, and its buffer goes back to the
 * stream.
 */
#include "device/audio/LevelMeter.h"

#include <algorithm>

namespace tonvex {

namespace {

constexpr uint8_t Silence = 128;
constexpr int32_t FirstWidth = 10;
constexpr int32_t WidthStep = 4;

}  // namespace

uint32_t OpenLevelMeter(Audio& audio, LevelMeter& meter, WindowHandle window) {
  CloseLevelMeter(meter);
  // A stream let go earlier is closed here, before the new one opens.
  meter.Released.reset();
  uint32_t result = MmResult::NoError;
  meter.WaveInHandle = audio.OpenWaveIn(MeterFormat, window, result);
  if (!meter.WaveInHandle) return OpenLevelMeterResult::NotOpened;
  WaveInStream& stream = *meter.WaveInHandle;
  for (uint32_t i = 0; i < MeterBuffers; ++i) {
    uint32_t index = 0;
    // A buffer that cannot be prepared is left out, and the stream is started all the same.
    if (stream.PrepareBuffer(MeterBufferBytes, index) == MmResult::NoError) stream.AddBuffer(index);
  }
  return stream.Start() == MmResult::NoError ? OpenLevelMeterResult::Started : OpenLevelMeterResult::NotStarted;
}

uint32_t CloseLevelMeter(LevelMeter& meter) {
  if (meter.WaveInHandle) {
    meter.WaveInHandle->Stop();
    // Reset hands back the buffers still queued; wave input cannot be closed while it holds any.
    meter.WaveInHandle->Reset();
    meter.WaveInHandle.reset();
  }
  return 0;
}

void ReleaseLevelMeter(LevelMeter& meter) {
  // Without the check, a second call would move an empty pointer over Released and so close the
  // stream it holds.
  if (meter.WaveInHandle) meter.Released = std::move(meter.WaveInHandle);
}

uint32_t MeterAverage(std::span<const uint8_t> samples) {
  const size_t count = std::min<size_t>(samples.size(), MeterBufferBytes);
  uint32_t sum = 0;
  for (size_t i = 0; i < count; ++i) {
    sum += static_cast<uint32_t>(samples[i] >= Silence ? samples[i] - Silence : Silence - samples[i]);
  }
  return sum / MeterBufferBytes;
}

uint32_t MeterLevelOf(int32_t meterLength, uint32_t average) {
  // A meter 200 wide with average 32 gives 12800 >> 7 = 100.
  return static_cast<uint32_t>(meterLength) * 2u * average >> 7;
}

std::optional<int32_t> MeterWidth(int32_t meterLength, uint32_t level) {
  if (level == 0) return 0;
  if (meterLength < FirstWidth) return std::nullopt;
  const uint32_t widest = static_cast<uint32_t>(meterLength - FirstWidth) / WidthStep;
  // With length 200, widest is 47. Level 3 gives 2 * 4 + 10 = 18, while level 100 is held to 47 *
  // 4 + 10 = 198.
  const uint32_t last = std::min(level - 1, widest);
  return static_cast<int32_t>(last) * WidthStep + FirstWidth;
}

std::optional<int32_t> OnWaveInData(LevelMeter& meter, int32_t meterLength, uintptr_t wParam, intptr_t lParam) {
  if (!meter.WaveInHandle) return std::nullopt;
  auto buffer = meter.WaveInHandle->Recorded(wParam, lParam);
  if (!buffer) return std::nullopt;
  meter.MeterLevel = MeterLevelOf(meterLength, MeterAverage(buffer->Data));
  // Queued only after measuring, as the driver may overwrite the samples from here on.
  meter.WaveInHandle->AddBuffer(buffer->Index);
  return MeterWidth(meterLength, meter.MeterLevel);
}

}  // namespace tonvex
