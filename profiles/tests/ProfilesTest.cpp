// Settings profiles on the pages of a simulated panel: the file a save
// writes, what a load applies (and where a bad value stops it), the integer
// forms a profile may hold, and the fields of its comma lists.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "device/RegisterMap.h"
#include "features/tests/PanelFixture.h"
#include "gui/Exceptions.h"
#include "gui/Image.h"
#include "platform/Text.h"
#include "profiles/ProfileValues.h"
#include "profiles/Profiles.h"

namespace tonvex::profiles {
namespace {

using features::testing::Panel;

struct Speaker {
  gui::TImage* ui::MainFormControls::*Image;
  int32_t Left;
  int32_t Top;
};
using C = ui::MainFormControls;
// Places of the test's own, one distinct pair per speaker.
const Speaker kSpeakers[] = {
    {&C::VirtualCImage, 300, 40},  {&C::VirtualLImage, 210, 60},  {&C::VirtualLSImage, 190, 150},
    {&C::VirtualLBImage, 230, 240}, {&C::VirtualRBImage, 370, 240}, {&C::VirtualRSImage, 410, 150},
    {&C::VirtualSUBImage, 300, 300}, {&C::VirtualRImage, 390, 60},
};

// The pages of the panel with the profiles beside them, and the entries of
// the 3D, effect and virtual 7.1 pages recorded.
class ProfilePanel : public Panel {
 public:
  // When this body runs, profiles is already built with dispatch.Actions. The load tests still
  // expect the entries set here in their recordings, so an action has to be looked up when it is
  // called, not when the profiles are built.
  ProfilePanel() {
    features::PanelActions& a = dispatch.Actions;
    a.Current3DParams = [this] { return sound3D; };
    a.ShowEffect = [this](int32_t v) { actions.push_back("ShowEffect " + std::to_string(v)); };
    a.SendEffect = [this](int32_t v) { actions.push_back("SendEffect " + std::to_string(v)); };
    a.SendSpeakerLayout = [this] { actions.push_back("SendSpeakerLayout"); };
    for (const Speaker& s : kSpeakers) (controls.*s.Image)->SetBounds(s.Left, s.Top, 24, 24);
    Files& files = machine.Platform().Files;
    folder = machine.Platform().Environment.GetTempFolder() + u"Profiles";
    files.CreateFolder(folder);
    path = folder + u"\\Test.ini";
    // WriteProfile replaces keys inside an existing file and keeps the rest, so text left by an
    // earlier run would end up in the byte-for-byte comparison.
    files.DeleteFile(path);
  }
  // Removes whatever path names at the end. In the round trip that is Again.ini for one panel and
  // Test.ini for the other.
  ~ProfilePanel() { machine.Platform().Files.DeleteFile(path); }

  std::string FileText() {
    const auto bytes = machine.Platform().Files.ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
  }
  void WriteFileText(std::string_view text) {
    machine.Platform().Files.WriteWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // The load's conversion error, empty when it loaded through.
  std::u16string Apply() {
    // Only a conversion error becomes a return value; any other exception leaves this method and
    // fails the test. What the load applied before the throw stays in the panel for the checks.
    try {
      profiles.ApplyProfile(path);
    } catch (const gui::EConvertError& error) {
      return error.Message();
    }
    return {};
  }
  // Counts from 1 like the keys S1 to S4, whereas StorePreset takes 0 to 3 in these tests. The
  // stored slot is unpacked into a local record, so the working copy in equalizer.EqParams is
  // neither read nor changed.
  EqParams Preset(int32_t n) const {
    EqParams params;
    UnpackEqSlot(EqPresetSlot(n), params, equalizer.ParamImage);
    return params;
  }
  std::pair<int32_t, int32_t> Place(gui::TImage* C::*image) {
    return {(controls.*image)->Left(), (controls.*image)->Top()};
  }

  Sound3DParams sound3D;
  std::u16string programFolder = u"C:\\Program Files (x86)\\Tonvex\\";
  std::u16string userDataFolder = u"Tonvex";
  CProfiles profiles{context, equalizer, dispatch.Actions, *design.SaveDialog, *design.OpenDialog,
                     {programFolder, userDataFolder}};
  std::u16string folder;
  std::u16string path;
};

// An S line is five bands followed by the equalizer switch, one setting repeated on all four
// lines. The speakers go out in the order of kSpeakers with the positions given there, followed by
// the page's switch.
TEST(WriteProfile, TheStartStateGivesTheFileLayoutByteForByte) {
  ProfilePanel panel;
  panel.PlugChip();
  panel.Chip().ClearLog();
  panel.profiles.WriteProfile(panel.path);
  EXPECT_EQ(panel.FileText(),
            "[EQ]\r\n"
            "S1=0x400,0x400,0x400,0x400,0x400,0\r\n"
            "S2=0x400,0x400,0x400,0x400,0x400,0\r\n"
            "S3=0x400,0x400,0x400,0x400,0x400,0\r\n"
            "S4=0x400,0x400,0x400,0x400,0x400,0\r\n"
            "[3D]\r\n"
            "LeftAlpha=10\r\n"
            "LeftBeta=3\r\n"
            "RightAlpha=10\r\n"
            "RightBeta=3\r\n"
            "FBM=1\r\n"
            "3DEN=0\r\n"
            "[Effect]\r\n"
            "CurrentEffect=1\r\n"
            "[Virtual7ch1]\r\n"
            "C=300,40\r\n"
            "L=210,60\r\n"
            "LS=190,150\r\n"
            "LB=230,240\r\n"
            "RB=370,240\r\n"
            "RS=410,150\r\n"
            "SUB=300,300\r\n"
            "R=390,60\r\n"
            "7ch1EN=0\r\n"
            "[LED]\r\n"
            "LEDON=1\r\n");
  // The preset reloads of a save reach no register, and the flag is down again.
  EXPECT_TRUE(panel.Writes().empty());
  EXPECT_EQ(panel.settings.SavingProfile, 0);
}

TEST(WriteProfile, ReplacesItsKeysInPlaceAndKeepsTheRestOfTheFile) {
  ProfilePanel panel;
  panel.WriteFileText("; mine\r\n[LED]\r\nLEDON=0\r\nColour=red\r\n[Mine]\r\nKeep=1\r\n");
  panel.settings.EqEnabled = 1;
  panel.settings.Sound3DEnabled = 1;
  panel.settings.CurrentEffect = 5;
  // The last four values come out as LeftAlpha, LeftBeta, RightAlpha and RightBeta. FBM=1 and
  // 3DEN=1 are expected in spite of the two leading zeros, so the file's switches do not come from
  // this record.
  panel.sound3D = {0, 0, 12, 15, 0, 7};
  panel.profiles.WriteProfile(panel.path);
  const std::string text = panel.FileText();
  // The sections the old file lacked follow its last one, so the text ahead of [EQ] is the old
  // file with only LEDON turned from 0 to the start state's 1.
  EXPECT_EQ(text.substr(0, text.find("[EQ]")), "; mine\r\n[LED]\r\nLEDON=1\r\nColour=red\r\n[Mine]\r\nKeep=1\r\n");
  for (const char* line : {"S4=0x400,0x400,0x400,0x400,0x400,1\r\n", "LeftAlpha=12\r\nLeftBeta=15\r\nRightAlpha=0\r\n"
                           "RightBeta=7\r\nFBM=1\r\n3DEN=1\r\n", "CurrentEffect=5\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(WriteProfile, EveryPresetGoesOutWithTheSelectedOneLeftAsTheWorkingCopy) {
  ProfilePanel panel;
  for (int32_t slot = 0; slot < 4; ++slot) {
    for (int32_t band = 0; band < 5; ++band) {
      panel.equalizer.EqParams.band[band] = static_cast<uint16_t>(0x100 * (slot + 1) + band);
    }
    panel.equalizer.StorePreset(slot);
  }
  panel.settings.EqPreset = 3;
  panel.equalizer.LoadPreset(1);  // a working copy other than the selected preset's
  panel.profiles.WriteProfile(panel.path);
  const std::string text = panel.FileText();
  EXPECT_NE(text.find("S1=0x100,0x101,0x102,0x103,0x104,0\r\nS2=0x200,0x201,0x202,0x203,0x204,0\r\n"
                      "S3=0x300,0x301,0x302,0x303,0x304,0\r\nS4=0x400,0x401,0x402,0x403,0x404,0\r\n"),
            std::string::npos)
      << text;
  // The save ends on the selected preset, S3 with 0x300, and not on the S1 copy with 0x100 that
  // was loaded just before it.
  EXPECT_EQ(panel.equalizer.EqParams.band[0], 0x300);
}

// A profile with a value of every form; each test changes or removes one key.
struct ProfileKey {
  // Keys of one section have to stand together in the list, since ProfileText starts a new header
  // whenever this differs from the previous entry's.
  std::string Section;
  std::string Key;
  std::string Value;
};
// The list order is the file's order, not the order of the load: 7ch1EN stands after the speakers
// here but is applied before them. The sixth field of an S line is the equalizer switch. The two
// 3D values are no numbers, so a load that tried to convert them would fail.
const std::vector<ProfileKey> kGoodProfile = {
    {"EQ", "S1", "0x100,0x200,0x300,0x500,0x600,1"},
    {"EQ", "S2", "0x1400,1024,$400,x400,X400,1"},         // 0x1400 keeps its low 12 bits
    {"EQ", "S3", " 1,+2,-1,$FFFFFFFF,0X7ff,1"},          // blanks and signs; -1 is 0xFFF in the slot
    {"EQ", "S4", "0x0,0,0,0,4095,1,extra,fields"},      // fields past the sixth are not read
    {"3D", "LeftAlpha", "never read"},
    {"3D", "FBM", "never read"},
    {"Effect", "CurrentEffect", "3"},
    {"Virtual7ch1", "L", "-2147483648,2147483647"},      // far outside the window, taken as is
    {"Virtual7ch1", "R", "0x10,$20"},
    {"Virtual7ch1", "C", "1,2"},
    {"Virtual7ch1", "SUB", "3,4"},
    {"Virtual7ch1", "LS", "5,6"},
    {"Virtual7ch1", "RS", "7,8"},
    {"Virtual7ch1", "LB", "9,10"},
    {"Virtual7ch1", "RB", "11,12"},
    {"Virtual7ch1", "7ch1EN", "1"},
    {"LED", "LEDON", "0"},
};

// The good profile with some values changed (nullopt removes the key).
std::string ProfileText(const std::map<std::string, std::optional<std::string>>& changes = {}) {
  std::string text, section;
  for (const ProfileKey& key : kGoodProfile) {
    // The inner assignment remembers the section and puts it in the header at once. The header is
    // written before the key is looked up, so removing LEDON still leaves an empty [LED] section.
    if (key.Section != section) text += "[" + (section = key.Section) + "]\r\n";
    // A key not in the map keeps its good value, one with a text takes that text, even an empty
    // one, and one with nullopt gets no line. Keys are matched without their section, which works
    // because no key name occurs twice in the list.
    const auto change = changes.find(key.Key);
    if (change == changes.end()) {
      text += key.Key + "=" + key.Value + "\r\n";
    } else if (change->second) {
      text += key.Key + "=" + *change->second + "\r\n";
    }
  }
  return text;
}

TEST(ApplyProfile, AGoodProfileReachesThePresetsTheDeviceAndThePictures) {
  ProfilePanel panel;
  panel.PlugChip();
  panel.WriteFileText(ProfileText());
  EXPECT_EQ(panel.Apply(), u"");

  using Bands = std::array<uint16_t, 5>;
  EXPECT_EQ(panel.Preset(1).band, (Bands{0x100, 0x200, 0x300, 0x500, 0x600}));
  EXPECT_EQ(panel.Preset(2).band, (Bands{0x400, 0x400, 0x400, 0x400, 0x400}));
  EXPECT_EQ(panel.Preset(3).band, (Bands{1, 2, 0xFFF, 0xFFF, 0x7FF}));
  EXPECT_EQ(panel.Preset(4).band, (Bands{0, 0, 0, 0, 0xFFF}));
  EXPECT_EQ(panel.settings.EqEnabled, 1);
  // The working copy follows the selected preset, which is 1 here, and not S4, the last one in the
  // file.
  EXPECT_EQ(panel.equalizer.EqParams.band, panel.Preset(1).band) << "S1 stays the working copy";
  EXPECT_EQ(panel.settings.CurrentEffect, 3);
  EXPECT_EQ(panel.settings.Virtual71Enabled, 1);
  EXPECT_EQ(panel.Place(&C::VirtualLImage), std::make_pair(INT32_MIN, INT32_MAX));
  EXPECT_EQ(panel.Place(&C::VirtualRImage), std::make_pair(16, 32));
  EXPECT_EQ(panel.Place(&C::VirtualRBImage), std::make_pair(11, 12));
  EXPECT_EQ(panel.Shows(*panel.controls.VirtualEnableImage), u"VirtualEnableImageDown");
  EXPECT_EQ(panel.settings.LedOn, 0);
  EXPECT_EQ(panel.Shows(*panel.controls.LEDImage), u"LedImageUp");
  EXPECT_EQ(panel.actions, (std::vector<std::string>{"Apply3DEngine 0", "ShowEffect 3", "SendEffect 3",
                                                     "SendSpeakerLayout"}));
  // The selected preset's bands on the chip, the equalizer on, the engine bit set, the pins written off.
  EXPECT_EQ(panel.Chip().Register(reg::EqBandLow(0)), 0x00);
  EXPECT_EQ(panel.Chip().Register(reg::EqBandHigh(0)), 0x01);
  EXPECT_EQ(panel.Chip().Register(reg::EqBandLow(3)), 0x00);
  EXPECT_EQ(panel.Chip().Register(reg::EqBandHigh(3)), 0x05);
  // This bit is clear while the equalizer is on. The engine bit below is set although 3D sound is
  // off, as the equalizer alone is enough for it.
  EXPECT_EQ(panel.Chip().Register(reg::EqBand4High) & reg::EqSwitch7, 0);
  EXPECT_EQ(panel.Chip().Register(reg::Control) & reg::ControlEngineEnable, reg::ControlEngineEnable);
  EXPECT_EQ(panel.Chip().PinStates(), sim::ChipModel::Pins{});
}

// Where a load stops: the error names the text, what came before stays.
TEST(ApplyProfile, ABadValueStopsTheLoadAtItsKey) {
  // Followed by a 2 this would be the number 2 if read whole. Cut to 255 characters it is 0, which
  // also differs from the start effect 1, so the case shows both the cut and that the value was
  // applied.
  const std::string longZeros(300, '0');
  // An empty Error means the load has to go through. Check then looks at the same panel, where the
  // start values (effect 1, LED 1, bands 0x400) mark what the load did not reach.
  struct Case {
    const char* What;
    std::map<std::string, std::optional<std::string>> Changes;
    std::u16string Error;
    std::function<void(ProfilePanel&)> Check;
  };
  const Case cases[] = {
      {"an effect that is no number: presets loaded, the rest not",
       {{"CurrentEffect", "abc"}},
       u"'abc' is not a valid integer value",
       [](ProfilePanel& p) {
         EXPECT_EQ(p.Preset(4).band[4], 0xFFF);
         EXPECT_EQ(p.Chip().Register(reg::EqBandHigh(0)), 0x01) << "the presets reached the device";
         EXPECT_EQ(p.settings.CurrentEffect, 1);
         EXPECT_EQ(p.settings.Virtual71Enabled, 0);
         EXPECT_EQ(p.Place(&C::VirtualLImage), std::make_pair(210, 60));
         EXPECT_EQ(p.settings.LedOn, 1);
         EXPECT_EQ(p.actions, std::vector<std::string>{"Apply3DEngine 0"});
       }},
      {"an empty band: the presets before it stay",
       {{"S2", ",0x400,0x400,0x400,0x400,1"}},
       u"'' is not a valid integer value",
       [](ProfilePanel& p) {
         // The stop is at S2's first band. S1 is stored and its sixth field has already switched
         // the equalizer on, so the switch is taken before the next line is read; S3 still holds
         // its start value.
         EXPECT_EQ(p.Preset(1).band[0], 0x100);
         EXPECT_EQ(p.Preset(3).band[0], 0x400);
         EXPECT_EQ(p.settings.EqEnabled, 1);
       }},
      {"a band in the middle: the bands before it are kept",
       {{"S3", "7,8,nine,10,11,1"}},
       u"'nine' is not a valid integer value",
       [](ProfilePanel& p) {
         EXPECT_EQ(p.Preset(3).band[0], 7);
         EXPECT_EQ(p.Preset(3).band[1], 8);
         // Each band is stored with the working copy's others, here the selected S1's.
         EXPECT_EQ(p.Preset(3).band[2], 0x300);
       }},
      {"a missing preset", {{"S3", std::nullopt}}, u"'' is not a valid integer value",
       [](ProfilePanel& p) { EXPECT_EQ(p.Preset(2).band[0], 0x400); }},
      {"too few fields read as empty ones", {{"S1", "0x100"}}, u"'' is not a valid integer value",
       [](ProfilePanel& p) { EXPECT_EQ(p.Preset(1).band[0], 0x100); }},
      {"a number past 32 bits", {{"7ch1EN", "4294967297"}}, u"'4294967297' is not a valid integer value",
       [](ProfilePanel& p) {
         // 4294967297 is 2^32 + 1 and would be 1 if cut to 32 bits; the switch staying 0 shows
         // that it is refused. $FFFFFFFF in S3 fits 32 bits and is taken as -1.
         EXPECT_EQ(p.settings.CurrentEffect, 3);
         EXPECT_EQ(p.settings.Virtual71Enabled, 0);
       }},
      {"a speaker with one field", {{"C", "5"}}, u"'' is not a valid integer value",
       [](ProfilePanel& p) {
         EXPECT_EQ(p.settings.Virtual71Enabled, 1);
         EXPECT_EQ(p.Place(&C::VirtualRImage), std::make_pair(16, 32)) << "R comes before C";
         // Both fields are converted before the picture moves, so the valid 5 does not shift C on
         // its own. The layout is sent only once the speakers are through, hence no
         // SendSpeakerLayout.
         EXPECT_EQ(p.Place(&C::VirtualCImage), std::make_pair(300, 40));
         EXPECT_EQ(std::count(p.actions.begin(), p.actions.end(), "SendSpeakerLayout"), 0);
       }},
      {"an LED value that is no number", {{"LEDON", "on"}}, u"'on' is not a valid integer value",
       [](ProfilePanel& p) {
         EXPECT_EQ(p.settings.LedOn, 1);
         // By the time the LED value is converted the layout has been sent, so a bad one costs
         // nothing but the LED.
         EXPECT_EQ(p.actions.back(), "SendSpeakerLayout");
       }},
      {"no LED key: a whole load, the LED as it was", {{"LEDON", std::nullopt}}, u"",
       [](ProfilePanel& p) {
         EXPECT_EQ(p.settings.LedOn, 1);
         EXPECT_EQ(p.settings.Virtual71Enabled, 1);
       }},
      {"an empty LED value is no LED value", {{"LEDON", ""}}, u"",
       [](ProfilePanel& p) { EXPECT_EQ(p.settings.LedOn, 1); }},
      // The reader keeps 255 characters: zeros only, so 0. A field keeps 127: again zeros only.
      {"a value longer than the reader's room", {{"CurrentEffect", longZeros + "2"}}, u"",
       [](ProfilePanel& p) { EXPECT_EQ(p.settings.CurrentEffect, 0); }},
      {"a field longer than 127 characters", {{"S1", std::string(150, '0') + "1,1,1,1,1,1"}}, u"",
       [](ProfilePanel& p) { EXPECT_EQ(p.Preset(1).band[0], 0); }},
      {"a field of 127 characters is whole", {{"S1", std::string(126, '0') + "1,1,1,1,1,1"}}, u"",
       [](ProfilePanel& p) { EXPECT_EQ(p.Preset(1).band[0], 1); }},
      {"text after a number", {{"S4", "0x10 ,0,0,0,0,1"}}, u"'0x10 ' is not a valid integer value",
       [](ProfilePanel& p) { EXPECT_EQ(p.Preset(4).band[0], 0x400); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ProfilePanel panel;
    panel.PlugChip();
    panel.WriteFileText(ProfileText(c.Changes));
    EXPECT_EQ(ToUtf8(panel.Apply()), ToUtf8(c.Error));
    c.Check(panel);
  }
}

TEST(ApplyProfile, AFileThatIsNotThereFailsAtTheFirstPreset) {
  ProfilePanel panel;
  panel.path = panel.folder + u"\\Nowhere.ini";
  // A missing file has no error of its own: its keys read as empty, and the first band of S1 is
  // the first value to be converted.
  EXPECT_EQ(panel.Apply(), u"'' is not a valid integer value");
  EXPECT_EQ(panel.Preset(1), EqParams{});
}

TEST(ApplyProfile, WithoutAnActiveDeviceTheLoadDropsTheSync) {
  ProfilePanel panel;
  panel.settings.DeviceSync = 1;
  panel.WriteFileText(ProfileText());
  EXPECT_EQ(panel.Apply(), u"");
  EXPECT_EQ(panel.settings.DeviceSync, 0);
  EXPECT_EQ(panel.Preset(1).band[0], 0x100);
}

TEST(ApplyProfile, AUtf16FileReadsAsItsText) {
  ProfilePanel panel;
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  AppendUtf16Le(bytes, FromUtf8(ProfileText({{"CurrentEffect", "4"}})));
  panel.machine.Platform().Files.WriteWholeFile(panel.path, bytes);
  EXPECT_EQ(panel.Apply(), u"");
  EXPECT_EQ(panel.settings.CurrentEffect, 4);
  EXPECT_EQ(panel.Preset(3).band[1], 2);
}

// Written, then read into a panel in its start state, then written again:
// the same presets, settings, pictures and file.
TEST(ProfileRoundTrip, ASavedProfileLoadsBackToTheSameSettings) {
  ProfilePanel saved;
  for (int32_t slot = 0; slot < 4; ++slot) {
    for (int32_t band = 0; band < 5; ++band) {
      // Steps of 201 give twenty different values from 0 to 19 * 201 = 3819, below the 12-bit
      // limit of 4096, so none is cut on the way.
      saved.equalizer.EqParams.band[band] = static_cast<uint16_t>((slot * 5 + band) * 201 % 4096);
    }
    saved.equalizer.StorePreset(slot);
    saved.equalizer.ShowPreset(slot);
  }
  saved.settings.EqEnabled = 1;
  saved.settings.CurrentEffect = 4;
  saved.settings.Virtual71Enabled = 1;
  saved.settings.LedOn = 0;
  saved.controls.VirtualSUBImage->SetBounds(-40, 900, 24, 24);
  saved.profiles.WriteProfile(saved.path);
  // Under Windows both panels have the one temporary folder.
  const std::string first = saved.FileText();

  // This panel's constructor deletes Test.ini, which may be the very file just saved, so the text
  // has to be read before the panel exists.
  ProfilePanel loaded;
  loaded.PlugChip();
  loaded.WriteFileText(first);
  EXPECT_EQ(loaded.Apply(), u"");
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(loaded.Preset(n).band, saved.Preset(n).band) << n;
  EXPECT_EQ(loaded.equalizer.SliderPositions, saved.equalizer.SliderPositions);
  EXPECT_EQ(loaded.settings.EqEnabled, 1);
  EXPECT_EQ(loaded.settings.CurrentEffect, 4);
  EXPECT_EQ(loaded.settings.Virtual71Enabled, 1);
  EXPECT_EQ(loaded.settings.LedOn, 0);
  for (const Speaker& s : kSpeakers) EXPECT_EQ(loaded.Place(s.Image), saved.Place(s.Image));
  // The fifth band is left out: its high register also holds the switch bit EqSwitch7, so it need
  // not equal value >> 8.
  for (int32_t band = 0; band < 4; ++band) {
    const uint16_t value = saved.Preset(1).band[band];
    EXPECT_EQ(loaded.Chip().Register(reg::EqBandLow(band)), value & 0xFF) << band;
    EXPECT_EQ(loaded.Chip().Register(reg::EqBandHigh(band)), value >> 8) << band;
  }
  loaded.Chip().ClearLog();
  // A fresh name makes the save build the whole file. Over Test.ini it would replace keys in place
  // and could keep text it did not write itself.
  loaded.path = loaded.folder + u"\\Again.ini";
  loaded.profiles.WriteProfile(loaded.path);
  EXPECT_EQ(loaded.FileText(), first);
}

TEST(ProfileFields, SplitsAtEveryCommaKeepingEmptyFields) {
  // The result has exactly Count entries: missing fields are added as empty ones and surplus ones
  // dropped. That is how S1=0x100 gives an empty second band, which then fails to convert.
  struct Case {
    std::u16string_view Value;
    size_t Count;
    std::vector<std::u16string> Fields;
  };
  const Case cases[] = {
      {u"1,2", 2, {u"1", u"2"}},
      {u"1,,3,", 4, {u"1", u"", u"3", u""}},
      {u"1,2,3", 2, {u"1", u"2"}},
      {u"", 2, {u"", u""}},
      {u"7", 3, {u"7", u"", u""}},
      {u",", 1, {u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileFields(c.Value, c.Count), c.Fields) << ToUtf8(c.Value);
}

}  // namespace
}  // namespace tonvex::profiles
