// Wave-in streams over winmm with window notices. The stream owns its buffers
// and headers at fixed addresses, so the headers the notices point at stay
// valid for as long as the stream is open.

#include <algorithm>
#include <vector>

#include "platform/win32/audio/AudioApi.h"
#include "platform/win32/audio/Win32Audio.h"

namespace tonvex::win32 {

namespace {

class Win32WaveInStream final : public WaveInStream {
 public:
  explicit Win32WaveInStream(HWAVEIN wave) : wave_(wave) {}

  ~Win32WaveInStream() override {
    // Reset hands every queued buffer back, so each can be unprepared before the close.
    waveInReset(wave_);
    for (auto& buffer : buffers_) waveInUnprepareHeader(wave_, &buffer->Header, sizeof(WAVEHDR));
    waveInClose(wave_);
  }

  uint32_t PrepareBuffer(uint32_t bytes, uint32_t& index) override {
    if (bytes == 0) return MMSYSERR_INVALPARAM;
    auto buffer = std::make_unique<Buffer>();
    buffer->Bytes.assign(bytes, 0);
    buffer->Header.lpData = reinterpret_cast<LPSTR>(buffer->Bytes.data());
    buffer->Header.dwBufferLength = bytes;
    buffer->Header.dwFlags = 0;
    buffer->Header.dwLoops = 1;
    const MMRESULT result = waveInPrepareHeader(wave_, &buffer->Header, sizeof(WAVEHDR));
    if (result != MMSYSERR_NOERROR) return result;
    index = static_cast<uint32_t>(buffers_.size());
    buffers_.push_back(std::move(buffer));
    return result;
  }

  uint32_t AddBuffer(uint32_t index) override {
    if (index >= buffers_.size()) return MMSYSERR_INVALPARAM;
    return waveInAddBuffer(wave_, &buffers_[index]->Header, sizeof(WAVEHDR));
  }

  uint32_t Start() override { return waveInStart(wave_); }
  uint32_t Stop() override { return waveInStop(wave_); }
  uint32_t Reset() override { return waveInReset(wave_); }

  std::optional<RecordedBuffer> Recorded(uintptr_t wParam, intptr_t lParam) override {
    if (wParam != reinterpret_cast<uintptr_t>(wave_)) return std::nullopt;
    for (size_t i = 0; i < buffers_.size(); ++i) {
      const WAVEHDR& header = buffers_[i]->Header;
      if (lParam != reinterpret_cast<intptr_t>(&header)) continue;
      // Only a buffer the driver has finished with may be read.
      if ((header.dwFlags & WHDR_DONE) == 0 || (header.dwFlags & WHDR_INQUEUE) != 0) return std::nullopt;
      const size_t recorded = std::min<size_t>(header.dwBytesRecorded, buffers_[i]->Bytes.size());
      return RecordedBuffer{static_cast<uint32_t>(i), std::span<const uint8_t>(buffers_[i]->Bytes.data(), recorded)};
    }
    return std::nullopt;
  }

 private:
  struct Buffer {
    WAVEHDR Header{};
    std::vector<uint8_t> Bytes;
  };

  HWAVEIN wave_;
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace

std::unique_ptr<WaveInStream> Win32Audio::OpenWaveIn(const WaveFormat& format, WindowHandle window,
                                                     uint32_t& result) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = format.FormatTag;
  wave.nChannels = format.Channels;
  wave.nSamplesPerSec = format.SamplesPerSec;
  wave.nAvgBytesPerSec = format.AvgBytesPerSec;
  wave.nBlockAlign = format.BlockAlign;
  wave.wBitsPerSample = format.BitsPerSample;
  wave.cbSize = 0;
  HWAVEIN handle = nullptr;
  result = waveInOpen(&handle, WAVE_MAPPER, &wave, static_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW);
  if (result != MMSYSERR_NOERROR || !handle) return nullptr;
  return std::make_unique<Win32WaveInStream>(handle);
}

}  // namespace tonvex::win32
