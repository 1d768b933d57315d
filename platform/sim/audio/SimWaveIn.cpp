// Wave-in streams of the simulated audio side. A started stream captures its
// format's bytes per second of virtual time from the default recording device
// into the buffers queued, in order; a full buffer is marked done and handed
// back through MM_WIM_DATA at the virtual time it filled up: each stream keeps
// one clock event at that time, so the notices come in order with the
// machine's other events however the clock is run (a test's advance, a
// program's sleep). What falls while no buffer is queued is lost, as with a
// real device. Stop hands back the buffer being filled, reset all of them.

#include <deque>

#include "platform/sim/audio/SimAudio.h"

namespace tonvex::sim {

SimSampleSource SilenceSource() {
  return [](uint64_t) -> uint8_t { return 128; };
}

SimSampleSource SquareWaveSource(uint8_t low, uint8_t high) {
  return [low, high](uint64_t position) { return position % 2 == 0 ? low : high; };
}

SimSampleSource ScriptedSource(std::vector<uint8_t> bytes) {
  return [bytes = std::move(bytes)](uint64_t position) -> uint8_t {
    return position < bytes.size() ? bytes[static_cast<size_t>(position)] : 128;
  };
}

struct SimAudio::Stream {
  struct Buffer {
    intptr_t Token = 0;  // what the notices carry as the header
    std::vector<uint8_t> Bytes;
    bool Prepared = true;
    bool Queued = false;
    bool Done = false;
    uint32_t Recorded = 0;
  };

  uintptr_t Handle = 0;
  WindowHandle Window = 0;
  WaveFormat Format;
  std::vector<Buffer> Buffers;
  std::deque<size_t> Queue;
  bool Started = false;
  uint64_t Position = 0;  // bytes captured since the first start
  uint64_t Since = 0;     // the clock time captured up to
  std::optional<SimClock::EventId> Due;  // the buffer being filled is full then
};

namespace {

bool SupportedFormat(const WaveFormat& format) {
  return format.FormatTag == 1 && (format.Channels == 1 || format.Channels == 2) &&
         (format.BitsPerSample == 8 || format.BitsPerSample == 16) &&
         format.BlockAlign == format.Channels * format.BitsPerSample / 8 && format.SamplesPerSec >= 1000 &&
         format.SamplesPerSec <= 192000 && format.AvgBytesPerSec == format.SamplesPerSec * format.BlockAlign;
}

uint64_t BytesUntil(const WaveFormat& format, uint64_t time) { return time * format.AvgBytesPerSec / 1000; }

// The first time at which BytesUntil has reached `bytes`.
uint64_t TimeOfByte(const WaveFormat& format, uint64_t bytes) {
  uint64_t time = (bytes * 1000 + format.AvgBytesPerSec - 1) / format.AvgBytesPerSec;
  while (BytesUntil(format, time) < bytes) ++time;
  return time;
}

}  // namespace

void SimAudio::Send(const SimWindowMessage& message) {
  if (!PostMessage || !PostMessage(message)) pending_.push_back(message);
}

std::vector<SimWindowMessage> SimAudio::TakeMessages() {
  std::lock_guard guard(lock_);
  return std::exchange(pending_, {});
}

size_t SimAudio::OpenStreams() const {
  std::lock_guard guard(lock_);
  return streams_.size();
}

void SimAudio::ReturnBuffer(Stream& stream) {
  const size_t index = stream.Queue.front();
  stream.Queue.pop_front();
  auto& buffer = stream.Buffers[index];
  buffer.Queued = false;
  buffer.Done = true;
  Send({stream.Window, WaveInMessage::Data, stream.Handle, buffer.Token});
}

void SimAudio::Record(Stream& stream, uint64_t bytes) {
  while (bytes > 0) {
    if (stream.Queue.empty() || !recordingDevice_) {
      stream.Position += bytes;  // nowhere to put it
      return;
    }
    auto& buffer = stream.Buffers[stream.Queue.front()];
    const uint64_t room = buffer.Bytes.size() - buffer.Recorded;
    const uint64_t take = std::min(room, bytes);
    for (uint64_t i = 0; i < take; ++i) {
      buffer.Bytes[buffer.Recorded + i] = recordingDevice_->Source(stream.Position + i);
    }
    buffer.Recorded += static_cast<uint32_t>(take);
    stream.Position += take;
    bytes -= take;
    if (buffer.Recorded == buffer.Bytes.size()) ReturnBuffer(stream);
  }
}

void SimAudio::CatchUp(Stream& stream) {
  if (!stream.Started) return;
  const uint64_t now = clock_.Now();
  if (now <= stream.Since) return;
  const uint64_t bytes = BytesUntil(stream.Format, now) - BytesUntil(stream.Format, stream.Since);
  stream.Since = now;
  Record(stream, bytes);
}

void SimAudio::CatchUpAll() {
  for (Stream* stream : streams_) CatchUp(*stream);
}

void SimAudio::Schedule(Stream& stream) {
  if (stream.Due) clock_.Cancel(*stream.Due);
  stream.Due.reset();
  if (!stream.Started || stream.Queue.empty() || !recordingDevice_) return;
  const auto& buffer = stream.Buffers[stream.Queue.front()];
  const uint64_t full = BytesUntil(stream.Format, stream.Since) + (buffer.Bytes.size() - buffer.Recorded);
  const uintptr_t handle = stream.Handle;
  stream.Due = clock_.At(TimeOfByte(stream.Format, full), [this, handle] { BufferDue(handle); });
}

void SimAudio::ScheduleAll() {
  for (Stream* stream : streams_) Schedule(*stream);
}

// A stream closed since is gone from the list: its event has nothing to do.
void SimAudio::BufferDue(uintptr_t streamHandle) {
  std::lock_guard guard(lock_);
  for (Stream* stream : streams_) {
    if (stream->Handle != streamHandle) continue;
    stream->Due.reset();
    CatchUp(*stream);
    Schedule(*stream);
    return;
  }
}

class SimWaveInStream : public WaveInStream {
 public:
  SimWaveInStream(SimAudio& audio, std::unique_ptr<SimAudio::Stream> stream)
      : audio_(audio), stream_(std::move(stream)) {}

  ~SimWaveInStream() override {
    std::lock_guard guard(audio_.lock_);
    Reset();
    if (stream_->Due) audio_.clock_.Cancel(*stream_->Due);
    for (auto& buffer : stream_->Buffers) buffer.Prepared = false;
    audio_.Send({stream_->Window, WaveInMessage::Close, stream_->Handle, 0});
    std::erase(audio_.streams_, stream_.get());
  }

  uint32_t PrepareBuffer(uint32_t bytes, uint32_t& index) override {
    std::lock_guard guard(audio_.lock_);
    if (bytes == 0) return MmResult::InvalidParam;
    SimAudio::Stream::Buffer buffer;
    buffer.Token = audio_.nextBufferToken_;
    audio_.nextBufferToken_ += 0x40;  // never the same twice, not even across streams
    buffer.Bytes.assign(bytes, 0);
    index = static_cast<uint32_t>(stream_->Buffers.size());
    stream_->Buffers.push_back(std::move(buffer));
    return MmResult::NoError;
  }

  uint32_t AddBuffer(uint32_t index) override {
    std::lock_guard guard(audio_.lock_);
    if (index >= stream_->Buffers.size()) return MmResult::InvalidParam;
    auto& buffer = stream_->Buffers[index];
    if (!buffer.Prepared) return MmResult::Unprepared;
    if (buffer.Queued) return MmResult::StillPlaying;
    audio_.CatchUp(*stream_);  // what fell while no buffer waited is lost
    buffer.Queued = true;
    buffer.Done = false;
    buffer.Recorded = 0;
    stream_->Queue.push_back(index);
    audio_.Schedule(*stream_);
    return MmResult::NoError;
  }

  uint32_t Start() override {
    std::lock_guard guard(audio_.lock_);
    if (!audio_.recordingDevice_) return MmResult::NoDriver;
    if (audio_.recordingDevice_->FailStart) return MmResult::Error;
    if (!stream_->Started) {
      stream_->Started = true;
      stream_->Since = audio_.clock_.Now();
      audio_.Schedule(*stream_);
    }
    return MmResult::NoError;
  }

  uint32_t Stop() override {
    std::lock_guard guard(audio_.lock_);
    audio_.CatchUp(*stream_);
    stream_->Started = false;
    audio_.Schedule(*stream_);
    if (!stream_->Queue.empty() && stream_->Buffers[stream_->Queue.front()].Recorded > 0) {
      audio_.ReturnBuffer(*stream_);
    }
    return MmResult::NoError;
  }

  uint32_t Reset() override {
    std::lock_guard guard(audio_.lock_);
    audio_.CatchUp(*stream_);
    stream_->Started = false;
    audio_.Schedule(*stream_);
    while (!stream_->Queue.empty()) audio_.ReturnBuffer(*stream_);
    return MmResult::NoError;
  }

  std::optional<RecordedBuffer> Recorded(uintptr_t wParam, intptr_t lParam) override {
    std::lock_guard guard(audio_.lock_);
    if (wParam != stream_->Handle) return std::nullopt;
    for (size_t i = 0; i < stream_->Buffers.size(); ++i) {
      const auto& buffer = stream_->Buffers[i];
      if (buffer.Token != lParam || !buffer.Done) continue;
      return RecordedBuffer{static_cast<uint32_t>(i), std::span<const uint8_t>(buffer.Bytes.data(), buffer.Recorded)};
    }
    return std::nullopt;
  }

 private:
  SimAudio& audio_;
  std::unique_ptr<SimAudio::Stream> stream_;
};

std::unique_ptr<WaveInStream> SimAudio::OpenWaveIn(const WaveFormat& format, WindowHandle window, uint32_t& result) {
  std::lock_guard guard(lock_);
  if (!recordingDevice_) {
    result = MmResult::BadDeviceId;
    return nullptr;
  }
  if (!SupportedFormat(format)) {
    result = MmResult::BadFormat;
    return nullptr;
  }
  auto stream = std::make_unique<Stream>();
  stream->Handle = nextStreamHandle_++;
  stream->Window = window;
  stream->Format = format;
  streams_.push_back(stream.get());
  Send({window, WaveInMessage::Open, stream->Handle, 0});
  result = MmResult::NoError;
  return std::make_unique<SimWaveInStream>(*this, std::move(stream));
}

}  // namespace tonvex::sim
