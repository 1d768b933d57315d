#pragma once
// The microphone level meter: a low-rate recording stream from the default
// recording device whose loudness sets the width of the meter picture. Two
// buffers of 50 ms alternate: each one handed back through MM_WIM_DATA is
// measured and queued again.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/Audio.h"

namespace tonvex {

namespace OpenLevelMeterResult {
inline constexpr uint32_t Started = 0;
inline constexpr uint32_t NotOpened = 1;
inline constexpr uint32_t NotStarted = 2;
}  // namespace OpenLevelMeterResult

// PCM, one channel, 8000 samples a second of 8 unsigned bits (silence 128).
inline constexpr WaveFormat MeterFormat{1, 1, 8000, 8000, 1, 8};
inline constexpr uint32_t MeterBufferBytes = 400;
inline constexpr uint32_t MeterBuffers = 2;

// The meter's state, which the main window owns.
struct LevelMeter {
  // The open stream with its buffers, or none.
  std::unique_ptr<WaveInStream> WaveInHandle;
  // The last level computed.
  uint32_t MeterLevel = 0;
  // A stream let go while it ran (its device went away): neither read nor
  // fed any more, and closed only when the meter opens anew or goes.
  std::unique_ptr<WaveInStream> Released;
};

// Opens the stream with its notices to `window`, queues both buffers and starts
// it. A stream already open is closed first, so only one feeds the meter. A
// stream that opened but did not start stays open until it is closed.
uint32_t OpenLevelMeter(Audio& audio, LevelMeter& meter, WindowHandle window);
// Stops, resets and closes the stream, giving back its buffers; 0.
uint32_t CloseLevelMeter(LevelMeter& meter);
// Lets the stream go without closing it: WaveInHandle becomes none, so its
// notices are passed over and its buffers not queued again.
void ReleaseLevelMeter(LevelMeter& meter);

// Handles a MM_WIM_DATA notice: measures the buffer, sets MeterLevel, queues
// the buffer again, and gives the meter picture's new width (nullopt: it keeps
// its width). A notice that is not of the open stream's buffers (one still
// queued from a stream closed since) is passed over: nothing is read.
std::optional<int32_t> OnWaveInData(LevelMeter& meter, int32_t meterLength, uintptr_t wParam, intptr_t lParam);

// The arithmetic, in the meter's own terms:
// the mean distance from silence over the first 400 samples (missing samples
// count as silence);
uint32_t MeterAverage(std::span<const uint8_t> samples);
// the level for a meter `meterLength` pixels wide, in unsigned 32-bit arithmetic;
uint32_t MeterLevelOf(int32_t meterLength, uint32_t average);
// the width: 0 for level 0, else 10, 14, 18 ... while below the level's count
// and not wider than the meter; nullopt when the meter is narrower than 10.
std::optional<int32_t> MeterWidth(int32_t meterLength, uint32_t level);

}  // namespace tonvex
