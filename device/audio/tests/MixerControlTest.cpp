/*
 * Checks how MixerControl finds a control on simulated mixers and reads or writes it. The search
 * is expected to pick a mixer by the name of the capture device, take its wave-in destination, and
 * look for the control on that line and then on its sources. MixerBench supplies the machine and
 * short calls that leave out the range; the fixture inherits one, and the table of search cases
 * makes a new one for each row. Tests alter the simulated lines in place and then compare what a
 * call returns or stores.
 */
#include "device/audio/MixerControl.h"

#include <functional>

#include "device/audio/tests/AudioFixture.h"

namespace tonvex::test {
namespace {

// A machine with one microphone whose mixer has the controls on its microphone source.
struct MixerBench {
  // Declared first because the two references below are bound to parts of it.
  sim::SimMachine machine;
  sim::SimAudio& sim = machine.Audio();
  Audio& audio = machine.Platform().Audio;
  sim::SimMicrophone mic = sim.AddUsbMicrophone(MicVid, MicPid);

  sim::SimMixerLineSpec& Destination(size_t mixer = 0) { return sim.Mixer(mixer).Destinations[0]; }
  sim::SimMixerLineSpec& Source(size_t mixer = 0) { return Destination(mixer).Sources[0]; }
  // Gives the first control of the type by reference, so tests can change or check it in place. A
  // missing one throws, which fails the test.
  sim::SimMixerControlSpec& SourceControl(uint32_t type, size_t mixer = 0) {
    for (auto& control : Source(mixer).Controls) {
      if (control.ControlType == type) return control;
    }
    throw std::out_of_range("no such control");
  }
  uint32_t Call(uint32_t kind, uint32_t& value) {
    uint32_t minimum = 0, maximum = 0;
    return MixerControl(audio, kind, value, minimum, maximum, MicVid, MicPid);
  }
  // A result other than Done reads as 0xDEAD, so no test may store that number (57005) as a
  // control's value.
  uint32_t Read(uint32_t kind) {
    uint32_t value = 0xDEAD;
    return Call(kind, value) == MixerControlResult::Done ? value : 0xDEAD;
  }
};

class MixerControlTest : public ::testing::Test, protected MixerBench {};

TEST_F(MixerControlTest, AllSixKindsReachTheirControls) {
  uint32_t value = 0, minimum = 1, maximum = 2;
  SourceControl(MixerControlType::Volume).Value = 40000;
  SourceControl(MixerControlType::Volume).Minimum = 100;
  SourceControl(MixerControlType::Volume).Maximum = 60000;
  EXPECT_EQ(MixerControl(audio, MixerKind::GetVolume, value, minimum, maximum, MicVid, MicPid), 1u);
  EXPECT_EQ(value, 40000u);
  EXPECT_EQ(minimum, 100u);
  EXPECT_EQ(maximum, 60000u);

  struct Case {
    uint32_t Set, Get, Type;
  };
  for (const Case& c : {Case{MixerKind::SetVolume, MixerKind::GetVolume, MixerControlType::Volume},
                        Case{MixerKind::SetMute, MixerKind::GetMute, MixerControlType::Mute},
                        Case{MixerKind::SetBoost, MixerKind::GetBoost, MixerControlType::Mux}}) {
    SCOPED_TRACE(c.Set);
    // The volume's minimum is 100 here, yet 1 and 0 must be stored as they are, and so must a mute
    // of 32767: values are neither clamped nor reduced to 0 or 1.
    for (uint32_t written : {1u, 0u, 32767u}) {
      uint32_t in = written;
      EXPECT_EQ(Call(c.Set, in), MixerControlResult::Done);
      EXPECT_EQ(SourceControl(c.Type).Value, written);
      EXPECT_EQ(Read(c.Get), written);
    }
  }
}

TEST_F(MixerControlTest, TheMixerIsMatchedByItsTargetNameEqualButForCase) {
  struct Case {
    const char* name;
    std::u16string Target;
    bool Found;
  };
  const Case cases[] = {
      {"equal", u"Tonvex USB Audio", true},
      {"equal but for case", u"TONVEX usb audio", true},
      {"a prefix of the name", u"Tonvex USB", false},
      {"longer than the name", u"Tonvex USB Audio 2", false},
      {"empty", u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Destination().TargetProductName = c.Target;
    EXPECT_EQ(Read(MixerKind::GetMute) != 0xDEAD, c.Found);
  }
}

TEST_F(MixerControlTest, TheLineWithTheControlIsFound) {
  struct Case {
    const char* name;
    std::function<void(MixerBench&)> SetUp;
    uint32_t Expected;  // the value read by kind 0; 0xDEAD: not found
  };
  const Case cases[] = {
      {"on the microphone source", [](auto&) {}, 32767},
      {"on the destination first",
       [](auto& t) { t.Destination().Controls = {{MixerControlType::Volume, u"Recording Volume", 1234}}; }, 1234},
      {"an undefined source counts",
       [](auto& t) { t.Source().ComponentType = MixerComponentType::SourceUndefined; }, 32767},
      {"a line-in source does not",
       [](auto& t) { t.Source().ComponentType = MixerComponentType::SourceLine; }, 0xDEAD},
      {"the second microphone source",
       [](auto& t) {
         // Copied while it still has its controls, so that clearing the first source leaves the
         // volume on the second.
         auto second = t.Source();
         t.Source().Controls.clear();
         second.Controls[0].Value = 555;
         t.Destination().Sources.push_back(second);
       },
       555},
      {"no sources", [](auto& t) { t.Destination().Sources.clear(); }, 0xDEAD},
      {"a source whose information cannot be read ends this mixer",
       [](auto& t) { t.Source().FailInfo = true; }, 0xDEAD},
      {"a second mixer of the same name after a broken one",
       [](auto& t) {
         // Copied before the fault is set, so the second mixer is whole and 777 can come only from
         // it.
         auto copy = t.sim.Mixer(0);
         t.Source().FailInfo = true;
         copy.Destinations[0].Sources[0].Controls[0].Value = 777;
         t.sim.AddMixer(copy);
       },
       777},
      {"a mixer that does not open is passed over",
       [](auto& t) {
         auto copy = t.sim.Mixer(0);
         t.sim.Mixer(0).FailOpen = true;
         copy.Destinations[0].Sources[0].Controls[0].Value = 888;
         t.sim.AddMixer(copy);
       },
       888},
      {"a mixer without a wave-in destination is passed over",
       [](auto& t) {
         auto copy = t.sim.Mixer(0);
         t.Destination().ComponentType = MixerComponentType::DestinationSpeakers;
         copy.Destinations[0].Sources[0].Controls[0].Value = 999;
         t.sim.AddMixer(copy);
       },
       999},
      {"an unreadable control list on the destination ends the search",
       [](auto& t) {
         // A line without controls is not asked for its list, so it needs one for the fault to
         // take effect. The second mixer is mended and would give a volume; 0xDEAD shows that it
         // is not tried.
         t.Destination().Controls = {{MixerControlType::Mute, u"Mute"}};
         t.Destination().FailControls = true;
         t.sim.AddMixer(t.sim.Mixer(0));
         t.sim.Mixer(1).Destinations[0].FailControls = false;
       },
       0xDEAD},
      {"an unreadable control list on the source ends the search",
       [](auto& t) {
         // Unreadable source information only moves the search to the next mixer; an unreadable
         // list stops it, though the second mixer here is whole.
         t.Source().FailControls = true;
         t.sim.AddMixer(t.sim.Mixer(0));
         t.sim.Mixer(1).Destinations[0].Sources[0].FailControls = false;
       },
       0xDEAD},
      {"the control cannot be read", [](auto& t) { t.SourceControl(MixerControlType::Volume).FailRead = true; },
       0xDEAD},
      {"the device is absent", [](auto& t) { t.sim.SetMicrophonePresent(t.mic, false); }, 0xDEAD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bench for each case keeps faults and added mixers from reaching the next.
    MixerBench t;
    c.SetUp(t);
    EXPECT_EQ(t.Read(MixerKind::GetVolume), c.Expected);
  }
}

TEST_F(MixerControlTest, ABoostOfAnotherControlTypeIsNotFound) {
  for (uint32_t type : {MixerControlType::OnOff, MixerControlType::Loudness}) {
    SCOPED_TRACE(type);
    SourceControl(MixerControlType::Mux).ControlType = type;
    uint32_t value = 1;
    EXPECT_EQ(Call(MixerKind::GetBoost, value), MixerControlResult::Failed);
    EXPECT_EQ(Call(MixerKind::SetBoost, value), MixerControlResult::Failed);
    // Index 2 is the control whose type was changed; the 1 passed to SetBoost must not have
    // reached it.
    EXPECT_EQ(Source().Controls[2].Value, 0u);
    EXPECT_NE(Read(MixerKind::GetVolume), 0xDEADu) << "the other controls are still there";
    // Put back so that the next round finds a Mux control to change; otherwise SourceControl would
    // throw.
    SourceControl(type).ControlType = MixerControlType::Mux;
  }
}

TEST_F(MixerControlTest, AFailedWriteAndAnUnknownKindReportFailure) {
  SourceControl(MixerControlType::Mute).FailWrite = true;
  uint32_t value = 1, minimum = 3, maximum = 4;
  EXPECT_EQ(Call(MixerKind::SetMute, value), MixerControlResult::Failed);
  EXPECT_EQ(SourceControl(MixerControlType::Mute).Value, 0u);
  // The six kinds count from 0, so 6 is the first number past them.
  for (uint32_t kind : {6u, 7u, 0xFFFFFFFFu}) {
    EXPECT_EQ(MixerControl(audio, kind, value, minimum, maximum, MicVid, MicPid), MixerControlResult::Failed);
  }
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(minimum, 3u);
  EXPECT_EQ(maximum, 4u);
}

TEST_F(MixerControlTest, LinesWithoutControlsAreNotAskedForAList) {
  Destination().Controls.clear();
  Source().Controls.clear();
  // Copied after the clearing, so the second mixer's destination is empty too and its source alone
  // gets a control. An unreadable list ends the search, so asking an empty line for one could keep
  // this mixer from being reached.
  auto second = sim.Mixer(0);
  second.Destinations[0].Sources[0].Controls = {{MixerControlType::Mute, u"Mute", 1}};
  sim.AddMixer(second);
  EXPECT_EQ(Read(MixerKind::GetMute), 1u) << "the empty lines of the first mixer are passed over";
}

}  // namespace
}  // namespace tonvex::test
