// The Windows audio and services ports on Wine's machine, which has none of our
// devices: the searches list Wine's capture devices and endpoints and find none
// of ours, the mixer road finds no line, wave-in opens on Wine's default
// recording device where there is one, and the service manager reports a
// service the prefix has. What Wine offers is printed for the record.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "device/audio/AudioService.h"
#include "device/audio/CaptureDevice.h"
#include "device/audio/EndpointVolume.h"
#include "device/audio/LevelMeter.h"
#include "device/audio/ListenToDevice.h"
#include "device/audio/MicBoost.h"
#include "device/audio/MixerControl.h"
#include "platform/Text.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::test {
namespace {

// The identity string in the registry test below spells these two ids out as vid_3a7c and
// pid_0152, four hexadecimal digits each with the leading zero kept. Change them together, or
// SetListenToDevice will not find the test's key.
constexpr uint16_t OurVid = 0x3A7C;
constexpr uint16_t OurPid = 0x0152;

// The order of the members matters: ports and audio refer into win32, and com comes last so that
// it is destroyed first, while the platform still exists. Interfaces held by a test body are
// released before that, since its locals end before the fixture does.
class Win32AudioTest : public ::testing::Test {
 protected:
  win32::Win32Platform win32;
  Platform& ports = win32.Platform();
  Audio& audio = ports.Audio;
  // The programs' start initialises COM on the GUI thread.
  std::unique_ptr<ComApartment> com = audio.InitializeCom();

  // Checks nothing. The line is flushed at once, so it is not lost if a later call crashes.
  static void Note(const std::string& text) { std::cout << "[ wine     ] " << text << std::endl; }
};

TEST_F(Win32AudioTest, CaptureDevicesAreListedAndNoneIsOurs) {
  ASSERT_TRUE(ComSucceeded(com->Status()));
  std::vector<CaptureDeviceInfo> devices;
  // The status is printed and not checked, because the outcome depends on the sound devices Wine
  // finds on the host.
  const int32_t status = audio.EnumerateCaptureDevices(devices);
  Note("DirectSound capture devices: " + std::to_string(devices.size()) + ", status " + std::to_string(status));
  const std::u16string prefix = UsbPathPrefix(OurVid, OurPid);
  for (size_t i = 0; i < devices.size(); ++i) {
    const auto& device = devices[i];
    Note("  " + ToUtf8(device.Description) + (device.Id ? "" : " (default, no identity)") + ", path " +
         (device.InterfacePath ? ToUtf8(*device.InterfacePath) : "none"));
    if (i == 0) {
      EXPECT_FALSE(device.Id) << "the default device comes first";
    }
    if (device.InterfacePath) {
      // The path is put in upper case before the comparison, so the prefix has to be in upper case
      // too; otherwise this check would pass even for one of our devices.
      EXPECT_FALSE(ToUpper(*device.InterfacePath).starts_with(prefix));
    }
  }
  EXPECT_EQ(FindCaptureDeviceName(audio, OurVid, OurPid), u"");
}

TEST_F(Win32AudioTest, EndpointsAreListedAndNoneIsOurs) {
  auto enumerator = audio.CreateDeviceEnumerator();
  ASSERT_TRUE(enumerator) << std::hex << enumerator.Status;
  auto endpoints = enumerator.Object->EnumActiveCaptureEndpoints();
  ASSERT_TRUE(endpoints) << std::hex << endpoints.Status;
  uint32_t count = 0;
  ASSERT_TRUE(ComSucceeded(endpoints.Object->GetCount(count)));
  Note("active capture endpoints: " + std::to_string(count));
  for (uint32_t i = 0; i < count; ++i) {
    auto endpoint = endpoints.Object->Item(i);
    ASSERT_TRUE(endpoint);
    auto store = endpoint.Object->OpenPropertyStore();
    ASSERT_TRUE(store);
    PropertyValue name;
    ASSERT_TRUE(ComSucceeded(store.Object->GetValue(DeviceFriendlyNameKey, name)));
    uint32_t percent = 0, mute = 0, boost = 0;
    // What an endpoint of Wine supports is not known beforehand, so these three results are only
    // printed. The mute result also decides whether the round trip below is tried.
    const uint32_t volumeResult = GetMicVolume(audio, *endpoint.Object, percent);
    const uint32_t muteResult = GetMicMute(audio, *endpoint.Object, mute);
    const uint32_t boostResult = GetMicBoost(audio, *endpoint.Object, boost);
    Note("  " + ToUtf8(name.Text) + ": volume result " + std::to_string(volumeResult) + " (" + std::to_string(percent) +
         " %), mute result " + std::to_string(muteResult) + ", boost result " + std::to_string(boostResult));
    if (muteResult == MicMuteResult::Ok) {
      // The switch goes both ways and is left as it was. (Wine keeps it per
      // volume object, so one object serves for the round trip.)
      auto volume = endpoint.Object->ActivateEndpointVolume();
      ASSERT_TRUE(volume);
      bool muted = mute == 0;
      // With mute 0 this switches the mute on, reads back true and then switches it off again;
      // with mute 1 the same steps run the other way round.
      ASSERT_TRUE(ComSucceeded(volume.Object->SetMute(mute == 0)));
      ASSERT_TRUE(ComSucceeded(volume.Object->GetMute(muted)));
      EXPECT_EQ(muted, mute == 0);
      EXPECT_TRUE(ComSucceeded(volume.Object->SetMute(mute != 0)));
      // Eight hexadecimal digits and the closing zero take 9 of the 16 characters, as an unsigned
      // long has 32 bits on Windows.
      char level[16];
      std::snprintf(level, sizeof level, "%08lx",
                    static_cast<unsigned long>(volume.Object->SetMasterVolumeLevelScalar(0.5f)));
      Note("    setting the level gives " + std::string(level));
    }
  }
  EXPECT_FALSE(FindCaptureEndpoint(audio, OurVid, OurPid));
}

TEST_F(Win32AudioTest, TheMixerRoadFindsNoLineOfOurs) {
  const uint32_t mixers = audio.MixerDeviceCount();
  Note("mixers: " + std::to_string(mixers));
  for (uint32_t m = 0; m < mixers; ++m) {
    uint32_t result = 0;
    auto mixer = audio.OpenMixer(m, result);
    // A mixer that cannot be opened is noted and passed over, as it says nothing about the others.
    if (!mixer) {
      Note("  mixer " + std::to_string(m) + " does not open: " + std::to_string(result));
      continue;
    }
    MixerLine line;
    const uint32_t lineResult = mixer->GetLineInfoByComponentType(MixerComponentType::DestinationWaveIn, line);
    Note("  mixer " + std::to_string(m) + " wave-in destination: " +
         (lineResult == MmResult::NoError ? ToUtf8(line.TargetProductName) + ", " + std::to_string(line.Connections) +
                                                " sources, " + std::to_string(line.Controls) + " controls"
                                          : "none (" + std::to_string(lineResult) + ")"));
    if (lineResult != MmResult::NoError) continue;
    // The line's controls read back by list, by type and by value.
    std::vector<MixerControlInfo> controls;
    // A line may have no controls, and then no list is asked for; controls stays empty and the
    // loop below does nothing.
    if (line.Controls > 0) {
      ASSERT_EQ(mixer->GetAllLineControls(line.LineId, line.Controls, controls), MmResult::NoError);
      EXPECT_EQ(controls.size(), line.Controls);
    }
    for (const auto& control : controls) {
      MixerControlInfo byType;
      // Only the type is compared afterwards. A line may hold two controls of one type, and a
      // search by type gives back one of them, not necessarily the one from the list.
      ASSERT_EQ(mixer->GetLineControlByType(line.LineId, control.ControlType, byType), MmResult::NoError);
      EXPECT_EQ(byType.ControlType, control.ControlType);
      uint32_t value = 0;
      Note("    control " + ToUtf8(control.Name) + ": get gives " +
           std::to_string(mixer->GetControlValue(control.ControlId, value)) + ", value " + std::to_string(value));
    }
    // Sources are numbered from 0 within their destination, so a line with 2 connections is asked
    // for sources 0 and 1.
    for (uint32_t j = 0; j < line.Connections; ++j) {
      MixerLine source;
      EXPECT_EQ(mixer->GetLineInfoBySource(line.Destination, j, source), MmResult::NoError);
      Note("    source " + ToUtf8(source.Name) + ", type " + std::to_string(source.ComponentType));
    }
  }
  // The loop counts through the kinds, which works as long as they are consecutive numbers from
  // GetVolume to SetBoost. The starting value 5 must survive the failing set kinds as well as the
  // get kinds.
  for (uint32_t kind = MixerKind::GetVolume; kind <= MixerKind::SetBoost; ++kind) {
    uint32_t value = 5, minimum = 6, maximum = 7;
    EXPECT_EQ(MixerControl(audio, kind, value, minimum, maximum, OurVid, OurPid), MixerControlResult::Failed);
    EXPECT_EQ(value, 5u);
  }
}

// A message-only window for the stream's notices.
class NoticeWindow {
 public:
  // STATIC is a window class that Windows registers itself, so none has to be registered here. If
  // creation fails the handle is 0, which the test checks before it opens a stream on it.
  NoticeWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                nullptr)) {}
  ~NoticeWindow() { DestroyWindow(window_); }
  WindowHandle Handle() const { return reinterpret_cast<WindowHandle>(window_); }
  // The data notices waiting now; nothing is waited for.
  std::vector<MSG> TakeDataNotices() {
    std::vector<MSG> notices;
    MSG message;
    // Messages are taken off the queue, so a second call returns only what has arrived since. The
    // filter runs from the open notice to the data notice; other messages in that range are
    // removed as well and dropped. It never blocks, because PeekMessageW returns at once when
    // nothing is waiting.
    while (PeekMessageW(&message, window_, WaveInMessage::Open, WaveInMessage::Data, PM_REMOVE)) {
      if (message.message == WaveInMessage::Data) notices.push_back(message);
    }
    return notices;
  }

 private:
  HWND window_;
};

TEST_F(Win32AudioTest, WaveInOpensOnTheDefaultRecordingDeviceWhereThereIsOne) {
  // Declared before the stream and the meter, so it is destroyed after both and their notices have
  // a window to go to until the end.
  NoticeWindow window;
  ASSERT_NE(window.Handle(), 0u);
  uint32_t result = 0;
  auto stream = audio.OpenWaveIn(MeterFormat, window.Handle(), result);
  if (!stream) {
    Note("no default recording device: wave-in open gives " + std::to_string(result));
    EXPECT_NE(result, MmResult::NoError);
    // Without a device the level meter must report the same failure by its own result, and the
    // rest of the test has nothing to work on.
    LevelMeter meter;
    EXPECT_EQ(OpenLevelMeter(audio, meter, window.Handle()), OpenLevelMeterResult::NotOpened);
    return;
  }
  Note("wave-in opened on the default recording device");
  // The 9s show that both numbers are really written: buffers are numbered in the order of
  // preparation, 0 and then 1.
  uint32_t first = 9, second = 9;
  ASSERT_EQ(stream->PrepareBuffer(MeterBufferBytes, first), MmResult::NoError);
  ASSERT_EQ(stream->PrepareBuffer(MeterBufferBytes, second), MmResult::NoError);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(second, 1u);
  ASSERT_EQ(stream->AddBuffer(first), MmResult::NoError);
  ASSERT_EQ(stream->AddBuffer(second), MmResult::NoError);
  EXPECT_EQ(stream->Reset(), MmResult::NoError);  // hands both back unstarted
  const auto notices = window.TakeDataNotices();
  Note("notices after the reset: " + std::to_string(notices.size()));
  // Each of the two queued buffers can give one notice at most. The exact number is not required,
  // only that there are no more than two.
  EXPECT_LE(notices.size(), 2u);
  for (const MSG& notice : notices) {
    // A wave-in data notice carries the stream's handle in wParam and the address of the buffer's
    // header in lParam. Recorded must accept the pair only for its own stream, so the same buffer
    // with the handle changed by 1 gives nothing.
    auto buffer = stream->Recorded(notice.wParam, notice.lParam);
    ASSERT_TRUE(buffer) << "a notice of this stream names one of its buffers";
    EXPECT_LE(buffer->Data.size(), MeterBufferBytes);
    EXPECT_FALSE(stream->Recorded(notice.wParam + 1, notice.lParam));
  }
  EXPECT_FALSE(stream->Recorded(0, 0));
  // Closed before the level meter opens the same device, which might refuse a second stream.
  stream.reset();

  LevelMeter meter;
  EXPECT_EQ(OpenLevelMeter(audio, meter, window.Handle()), OpenLevelMeterResult::Started);
  const intptr_t before = 0;
  EXPECT_FALSE(OnWaveInData(meter, 203, 0, before)) << "a notice of no stream is not read";
  EXPECT_EQ(CloseLevelMeter(meter), 0u);
  // These notices were posted before the close and still carry the address of a buffer that may be
  // gone. OnWaveInData therefore has to turn them down by the stream, without following lParam.
  for (const MSG& notice : window.TakeDataNotices()) {
    EXPECT_FALSE(OnWaveInData(meter, 203, notice.wParam, notice.lParam)) << "the stream is closed";
  }
}

TEST_F(Win32AudioTest, TheServiceManagerReportsAServiceOfThePrefix) {
  uint32_t error = 0;
  auto manager = ports.Services.OpenManager(error);
  ASSERT_TRUE(manager) << error;
  auto service = manager->OpenService(u"PlugPlay", error);
  ASSERT_TRUE(service) << error;
  ServiceStatus status;
  ASSERT_TRUE(service->QueryStatus(status, error)) << error;
  Note("PlugPlay state " + std::to_string(status.CurrentState));
  // The service may be running or not, depending on how the prefix was started, so the state only
  // has to lie within the range of known states.
  EXPECT_GE(status.CurrentState, ServiceState::Stopped);
  EXPECT_LE(status.CurrentState, ServiceState::Paused);
  EXPECT_FALSE(manager->OpenService(u"TonvexNoSuchService", error));
  EXPECT_EQ(error, ServiceError::DoesNotExist);

  // Where an audio service exists the test stops here, so as not to interrupt it. Where there is
  // none, a restart has nothing to start and must end in StartFailed.
  auto audioService = manager->OpenService(AudioServiceName, error);
  if (audioService) {
    Note("the prefix has an audio service; it is not restarted here");
    return;
  }
  Note("the prefix has no audio service (" + std::to_string(error) + ")");
  EXPECT_EQ(RestartAudioService(ports.Services, ports.Environment), RestartAudioServiceResult::StartFailed);
}

// An endpoint key of this test's own under the endpoint list, in the 64-bit
// view, removed afterwards with whatever parents it had to create.
class ListenToDeviceWine : public Win32AudioTest {
 protected:
  void TearDown() override {
    // Goes from the last key created to the first, because the registry does not delete a key that
    // still has subkeys: Properties goes before {tonvex-test}, and that before Capture. This runs
    // after a failed assertion too, so nothing the test created stays behind.
    for (auto key = created_.rbegin(); key != created_.rend(); ++key) {
      ports.Registry.DeleteKey(Hive::LocalMachine, *key, RegView::Force64);
    }
  }
  // Walks down one level at a time, since a single call for the whole path would not tell which of
  // the parents were new. Returns the key of the last level, or null as soon as one cannot be
  // opened; levels created up to then are already noted for TearDown.
  std::unique_ptr<RegKey> Create(const std::u16string& path) {
    std::u16string built;
    std::unique_ptr<RegKey> key;
    for (const auto& part : {u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\MMDevices", u"\\Audio", u"\\Capture",
                             u"\\{tonvex-test}", u"\\Properties"}) {
      built += part;
      auto opened = ports.Registry.CreateKey(Hive::LocalMachine, built, RegView::Force64, RegAccess::AllAccess);
      if (!opened.Key) return nullptr;
      // Only keys that did not exist before are noted, so parents that belong to Wine are not
      // deleted.
      if (opened.Created) created_.push_back(built);
      key = std::move(opened.Key);
    }
    // The parts above are spelled out by hand. If the path the program uses changes, this fails
    // instead of the test writing to a key that nobody reads.
    EXPECT_EQ(built, path);
    return key;
  }

  const std::u16string properties =
      std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\{tonvex-test}\\Properties";

 private:
  std::vector<std::u16string> created_;
};

TEST_F(ListenToDeviceWine, BothValuesLandInTheNativeView) {
  auto key = Create(properties);
  ASSERT_TRUE(key);
  // The device path inside this string is what ties the key to the vendor and product id; without
  // it SetListenToDevice would have no reason to choose this endpoint.
  ASSERT_EQ(key->SetValue(ListenToDeviceKey::IdentityValue,
                          RegValue::FromString(u"{2}.\\\\?\\usb#vid_3a7c&pid_0152&mi_00#6&1&0&0000#{6994ad04}")),
            RegResult::Success);
  SetListenToDevice(ports.Registry, 1, OurVid, OurPid);
  const auto on = ListenToDeviceValue(true);
  for (auto name : {ListenToDeviceKey::ListenValue, ListenToDeviceKey::ListenValue4}) {
    RegValue value;
    ASSERT_EQ(key->QueryValue(name, value), RegResult::Success);
    EXPECT_EQ(value.Type, RegType::Binary);
    EXPECT_EQ(value.Data, std::vector<uint8_t>(on.begin(), on.end()));
  }
  // The same path must be missing from the 32-bit view. If the values had been written through
  // that view, the key would turn up here.
  EXPECT_FALSE(ports.Registry.OpenKey(Hive::LocalMachine, properties, RegView::Force32, RegAccess::Read).Key);
  // Wine's own endpoints, whose identity is their GUID, are left alone.
  auto list = ports.Registry.OpenKey(Hive::LocalMachine, ListenToDeviceKey::CaptureEndpoints, RegView::Force64,
                                     RegAccess::Read);
  ASSERT_TRUE(list.Key);
  std::u16string name;
  // The enumeration ends at the first result other than Success, which is how the end of the list
  // shows.
  for (uint32_t i = 0; list.Key->EnumSubKey(i, name) == RegResult::Success; ++i) {
    if (name == u"{tonvex-test}") continue;
    Note("Wine's capture endpoint key " + ToUtf8(name));
    auto other = ports.Registry.OpenKey(
        Hive::LocalMachine, std::u16string(ListenToDeviceKey::CaptureEndpoints) + u"\\" + name + u"\\Properties",
        RegView::Force64, RegAccess::Read);
    // An endpoint key without readable properties has nothing to check and is passed over.
    if (!other.Key) continue;
    RegValue value;
    EXPECT_EQ(other.Key->QueryValue(ListenToDeviceKey::ListenValue, value), RegResult::NotFound);
  }
  SetListenToDevice(ports.Registry, 0, OurVid, OurPid);
  RegValue off;
  ASSERT_EQ(key->QueryValue(ListenToDeviceKey::ListenValue, off), RegResult::Success);
  // Switching off keeps the value and rewrites it; the byte at index 8 is then 0.
  EXPECT_EQ(off.Data[8], 0);
  // If the test's key was already there before this run, TearDown leaves it alone, so the values
  // are removed here one by one and the next run starts without them.
  for (auto name :
       {ListenToDeviceKey::IdentityValue, ListenToDeviceKey::ListenValue, ListenToDeviceKey::ListenValue4}) {
    key->DeleteValue(name);
  }
}

}  // namespace
}  // namespace tonvex::test
