/*
 * Tests two lookups that build on each other: from USB IDs to the name of a capture device, and
 * from that name to the active endpoint whose friendly name contains it. A name that cannot be
 * found therefore shows up in the second lookup as no endpoint. The tables build a new simulated
 * machine for every row, so devices of one row cannot match in another. The endpoint lookup needs
 * COM initialised on the calling thread, and the live interface counts check that it keeps nothing
 * but the endpoint it returns.
 */
#include "device/audio/CaptureDevice.h"

#include <functional>

#include "device/audio/tests/AudioFixture.h"
#include "platform/Text.h"

namespace tonvex::test {
namespace {

using CaptureDeviceTest = AudioTest;

// The digits are padded as well as raised to upper case: 0x0152 keeps its leading zero and 0x00ab
// becomes 00AB. Without the padding the prefix would not match a real device path.
TEST_F(CaptureDeviceTest, UsbPathPrefixHasFourUpperCaseDigitsEach) {
  EXPECT_EQ(UsbPathPrefix(0x3a7c, 0x0152), u"\\\\?\\USB#VID_3A7C&PID_0152");
  EXPECT_EQ(UsbPathPrefix(0x00ab, 0xF00D), u"\\\\?\\USB#VID_00AB&PID_F00D");
}

TEST_F(CaptureDeviceTest, TheNameComesFromTheDeviceWhosePathStartsWithThePrefix) {
  // The path is in lower case and runs on after the IDs, so a match needs a comparison that
  // ignores case and looks at the start only.
  const std::u16string ours = u"\\\\?\\usb#vid_3a7c&pid_0152&mi_00#6&1&0&0000#{6994ad04}\\global";
  struct Case {
    const char* name;
    std::vector<sim::SimCaptureDeviceSpec> Devices;
    std::u16string Expected;
  };
  // The last matching device gives the name, but a later device that does not match must not wipe
  // out an earlier match, which the third row checks.
  const Case cases[] = {
      {"our path in lower case", {{{1}, u"Headset", u"", ours}}, u"Headset"},
      {"two devices of the same IDs: the later one", {{{1}, u"First", u"", ours}, {{2}, u"Second", u"", ours}},
       u"Second"},
      {"a matching device before another one",
       {{{1}, u"Ours", u"", ours}, {{2}, u"Other", u"", u"\\\\?\\usb#vid_1111"}},
       u"Ours"},
      {"another product", {{{1}, u"Other", u"", u"\\\\?\\usb#vid_3a7c&pid_0153&mi_00#x"}}, u""},
      {"the IDs not at the start", {{{1}, u"Hid", u"", u"\\\\?\\hid#usb#vid_3a7c&pid_0152"}}, u""},
      {"a path shorter than the prefix", {{{1}, u"Short", u"", u"\\\\?\\usb#vid_3a7c&pid_01"}}, u""},
      {"the path cannot be found", {{{1}, u"Pathless", u"", std::nullopt}}, u""},
      {"an absent device", {{{1}, u"Gone", u"", ours, false}}, u""},
      {"an empty description", {{{1}, u"", u"", ours}}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimMachine fresh;
    for (const auto& device : c.Devices) fresh.Audio().AddCaptureDevice(device);
    EXPECT_EQ(FindCaptureDeviceName(fresh.Platform().Audio, MicVid, MicPid), c.Expected);
  }
}

TEST_F(CaptureDeviceTest, DescriptionsOfAnyLengthAndContentAreKeptUpTo259Characters) {
  const std::u16string path = u"\\\\?\\USB#VID_3A7C&PID_0152#x";
  std::u16string longest(1000, u'x');
  // Index 258 is the 259th character, the last one kept. The marker has to end the result, so a
  // cut one character too early loses it and a cut one too late adds an x.
  longest[258] = u'E';
  using namespace std::string_literals;
  // The s suffix gives the string its full length; a plain literal would end at the first NUL. The
  // lone surrogate and the NUL at the end would be lost or changed by a text conversion or a trim.
  const std::u16string odd = u"Mic \0 with NUL, \U0001F3A4, \xD800 and \xFFFF\0"s;
  const auto first = sim.AddCaptureDevice({{1}, longest, u"", path});
  EXPECT_EQ(FindCaptureDeviceName(audio, MicVid, MicPid), longest.substr(0, CaptureDeviceNameChars));
  sim.CaptureDevice(first).Description = odd;
  EXPECT_EQ(FindCaptureDeviceName(audio, MicVid, MicPid), odd);
}

TEST_F(CaptureDeviceTest, NothingIsNamedWhenTheEnumerationFails) {
  // The microphone is there and would match, so the empty results can come only from the failed
  // enumeration.
  sim.AddUsbMicrophone(MicVid, MicPid);
  sim.FailCaptureEnumeration(true);
  EXPECT_EQ(FindCaptureDeviceName(audio, MicVid, MicPid), u"");
  EXPECT_FALSE(FindCaptureEndpoint(audio, MicVid, MicPid));
}

TEST_F(CaptureDeviceTest, TheFirstActiveEndpointWhoseFriendlyNameContainsTheNameWins) {
  struct Case {
    const char* name;
    std::function<void(sim::SimAudio&)> SetUp;
    std::u16string Expected;  // the friendly name of the endpoint found; empty: none
  };
  const Case cases[] = {
      {"one device", [](sim::SimAudio& a) { a.AddUsbMicrophone(MicVid, MicPid); },
       u"Microphone (Tonvex USB Audio)"},
      {"two devices of the same IDs and description: the first endpoint",
       [](sim::SimAudio& a) {
         a.AddUsbMicrophone(MicVid, MicPid);
         a.AddUsbMicrophone(MicVid, MicPid);
         // The second name still contains the device name, so both endpoints match and the
         // differing text shows which one was returned.
         a.Endpoint(1).FriendlyName = u"Microphone (Tonvex USB Audio) 2";
       },
       u"Microphone (Tonvex USB Audio)"},
      {"two devices of the same IDs: the later description decides",
       [](sim::SimAudio& a) {
         // Both devices have the same IDs, so the name lookup yields the later one, Headset B. The
         // first endpoint does not contain that text and is passed over, although its device
         // matches too.
         a.AddUsbMicrophone(MicVid, MicPid, {.Description = u"Headset A"});
         a.AddUsbMicrophone(MicVid, MicPid, {.Description = u"Headset B"});
       },
       u"Microphone (Headset B)"},
      {"an endpoint the user renamed",
       [](sim::SimAudio& a) {
         a.AddUsbMicrophone(MicVid, MicPid);
         a.Endpoint(0).FriendlyName = u"My microphone";
       },
       u""},
      {"the name differs in case only",
       [](sim::SimAudio& a) {
         a.AddUsbMicrophone(MicVid, MicPid);
         // The friendly name is compared with case, unlike the device path.
         a.Endpoint(0).FriendlyName = u"Microphone (TONVEX USB AUDIO)";
       },
       u""},
      {"an endpoint without a friendly name before ours",
       [](sim::SimAudio& a) {
         // An endpoint that simply has no friendly name is skipped. The last two rows differ:
         // there the store or the name gives an error, and that ends the search.
         a.AddEndpoint({.Id = u"{0.0.1.00000000}.{nameless}", .FriendlyName = std::nullopt});
         a.AddUsbMicrophone(MicVid, MicPid);
       },
       u"Microphone (Tonvex USB Audio)"},
      {"an inactive endpoint of the same name before ours",
       [](sim::SimAudio& a) {
         a.AddEndpoint({.Id = u"{0.0.1.00000000}.{old}", .FriendlyName = u"Microphone (Tonvex USB Audio) old",
                        .Active = false});
         a.AddUsbMicrophone(MicVid, MicPid);
       },
       u"Microphone (Tonvex USB Audio)"},
      {"the device is absent",
       [](sim::SimAudio& a) { a.SetMicrophonePresent(a.AddUsbMicrophone(MicVid, MicPid), false); }, u""},
      {"the enumerator cannot be made",
       [](sim::SimAudio& a) {
         a.AddUsbMicrophone(MicVid, MicPid);
         a.FailDeviceEnumerator(true);
       },
       u""},
      {"the endpoints cannot be listed",
       [](sim::SimAudio& a) {
         a.AddUsbMicrophone(MicVid, MicPid);
         a.FailEndpointList(true);
       },
       u""},
      {"an earlier endpoint's store does not open: the search ends",
       [](sim::SimAudio& a) {
         // The matching microphone is added after the broken endpoint, so an empty result proves
         // that the search stopped early and did not just find nothing.
         a.AddEndpoint({.Id = u"{0.0.1.00000000}.{broken}", .FriendlyName = u"Line", .FailPropertyStore = true});
         a.AddUsbMicrophone(MicVid, MicPid);
       },
       u""},
      {"an earlier endpoint's name cannot be read: the search ends",
       [](sim::SimAudio& a) {
         a.AddEndpoint({.Id = u"{0.0.1.00000000}.{broken}", .FriendlyName = u"Line", .FailFriendlyName = true});
         a.AddUsbMicrophone(MicVid, MicPid);
       },
       u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimMachine fresh;
    // The fixture's COM initialisation belongs to its own machine, so each new machine needs one.
    // It is declared before the endpoint and is therefore undone after the endpoint has been
    // released.
    auto com = fresh.Platform().Audio.InitializeCom();
    c.SetUp(fresh.Audio());
    auto endpoint = FindCaptureEndpoint(fresh.Platform().Audio, MicVid, MicPid);
    EXPECT_EQ(endpoint ? FriendlyNameOf(*endpoint) : u"", c.Expected);
    // Only the returned endpoint may still be alive; the enumerator, the list and the property
    // stores of the search must be gone by now.
    EXPECT_EQ(fresh.Audio().LiveInterfaces(), endpoint ? 1u : 0u) << fresh.Audio().LiveInterfaceNames();
    endpoint.reset();
    EXPECT_EQ(fresh.Audio().LiveInterfaces(), 0u) << fresh.Audio().LiveInterfaceNames();
  }
}

TEST_F(CaptureDeviceTest, TheEndpointSearchUsesTheThreadsComAndLeavesItAsItWas) {
  sim.AddUsbMicrophone(MicVid, MicPid);
  auto endpoint = FindCaptureEndpoint(audio, MicVid, MicPid);
  ASSERT_TRUE(endpoint);
  EXPECT_EQ(sim.ComCalls().Initialize, 1u) << "only the program's own initialisation";
  // The endpoint has to go first, because ExpectBalanced without an argument allows no live
  // interface.
  endpoint.reset();
  ExpectBalanced();
  // On a thread without COM the enumerator cannot be made.
  programCom.reset();
  EXPECT_FALSE(FindCaptureEndpoint(audio, MicVid, MicPid));
}

}  // namespace
}  // namespace tonvex::test
