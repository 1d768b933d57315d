// The panel's skins on the simulated machine: the start-up laid out by the
// skin loader, the description's edge cases, the window shape, bad skins,
// and switching skins in the running panel.

#include <gtest/gtest.h>

#include "gui/Region.h"
#include "platform/Text.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;

// The file name of the picture a control shows.
std::u16string Shows(gui::TControl& control) {
  // The cast is unchecked: the control passed in must really be a TImage. The picture's full path
  // is cut after its last backslash, so the tests need not know the skin's folder; a name without
  // a backslash comes back whole.
  const std::u16string& path = static_cast<gui::TImage&>(control).Picture().FileName();
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Right and bottom are the first positions outside the control: left 40 with width 60 gives right
// 100. Expected rectangles in the tests are written the same way.
gui::TRect Bounds(gui::TControl& control) {
  return {control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
}

// A skin of the plain one's pictures with a description of the test's own.
void WriteSkin(PanelScenario& scenario, std::u16string_view name, std::string_view description) {
  // The description is written after the plain skin's files, so that the test's text is what the
  // folder ends up with. Call this before the panel starts if the skin is to be found at start-up.
  const std::u16string folder = scenario.Image().SkinPath(name);
  InstallImage::WritePlainSkin(scenario.Machine(), folder);
  scenario.Machine().WriteTextFile(folder + u"SkinSetting.ini", description);
}

// Replaces the first place where the text occurs. It throws when there is none, since a test would
// otherwise run on the unchanged plain skin and could pass without testing its case.
std::string PlainWith(std::string_view from, std::string_view to) {
  std::string text(InstallImage::PlainSkinSetting());
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no such line in the plain skin");
  text.replace(at, from.size(), to);
  return text;
}

std::string RegionFile(gui::TRect bounds, std::vector<gui::TRect> rects) {
  const std::vector<uint8_t> bytes = gui::RegionDataBytes({bounds, std::move(rects)});
  // Built from the two iterators and not from a C string, because region data contains zero bytes
  // that would end a C string early.
  return std::string(bytes.begin(), bytes.end());
}

// Throws instead of using EXPECT because it has to return a text; the test framework reports the
// exception as a failure of the test. The reference points into the panel's own list of boxes, so
// the panel must outlive its use.
const std::u16string& OnlyBox(PanelProcess& panel) {
  const auto& boxes = panel.Backend().MessageBoxes();
  if (boxes.size() != 1) throw std::logic_error("expected one message box, saw " + std::to_string(boxes.size()));
  return boxes[0].Text;
}

TEST(SkinStartUp, ThePanelIsLaidOutByTheSkinItsUserChose) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  EXPECT_EQ(form.SkinName, u"Plain");
  EXPECT_EQ(form.SkinCount, 1);
  ASSERT_EQ(form.Design.SkinMenu->Count(), 1u);
  EXPECT_EQ(form.Design.SkinMenu->Items(0).Caption, u"Plain");
  EXPECT_TRUE(form.Design.SkinMenu->Items(0).Checked);

  EXPECT_EQ(Shows(panel.Control(u"MainFormImage")), u"Back.bmp");
  // The entry's size is that of Switch.bmp, 60 by 24, added to the place 40,120.
  EXPECT_EQ(Bounds(panel.Control(u"EQEQENImage")), (gui::TRect{40, 120, 100, 144})) << "its own size";
  EXPECT_TRUE(panel.Control(u"EQEQENImage").Visible());
  EXPECT_EQ(Shows(panel.Control(u"EQEQENImage")), u"Switch.bmp");
  EXPECT_EQ(Shows(panel.Control(u"PageEQImage")), u"TabDown.bmp") << "the page in use";
  EXPECT_EQ(Shows(panel.Control(u"PageMicImage")), u"Tab.bmp");
  EXPECT_EQ(Shows(panel.Control(u"D3AlphaImage")), u"Link.bmp") << "link mode -1 shows the independent picture";
  EXPECT_FALSE(panel.Control(u"Back_MicImage").Visible()) << "not in the skin";
  EXPECT_FALSE(panel.Control(u"Bevel2").Visible()) << "BevelLine=0";

  const settings::SoundSettings& s = form.Settings;
  EXPECT_EQ(s.EqSliderTop, 150);
  EXPECT_EQ(s.EqSliderLength, 206);
  EXPECT_EQ(s.Slider3DLength, 206);
  EXPECT_EQ(s.MicSliderTop, 150);
  EXPECT_EQ(s.MicSliderLength, 206);
  EXPECT_EQ(s.MicMeterLength, 300);
  EXPECT_EQ(s.VirtualCenterX, 400);
  EXPECT_EQ(s.VirtualCenterY, 290);
  EXPECT_EQ(s.VirtualRadius, 120);
  // No skin was in use before this one, so there is no earlier radius. The switching tests rely on
  // this field to work out the scale.
  EXPECT_EQ(s.PreviousVirtualRadius, 0);
  const ui::SkinImage& meter = form.Skin.Get(u"MicProgressImage");
  // A width of 0 that was given is different from no width at all: without the flag the picture's
  // own width would apply and the meter would start full.
  EXPECT_TRUE(meter.widthGiven);
  EXPECT_EQ(meter.width, 0) << "the level meter starts empty";
  EXPECT_EQ(form.Skin.Get(u"About.LogoImage").fileName, u"Logo.bmp") << "the about window's logo apart";
  EXPECT_FALSE(form.WindowRegion().has_value()) << "RegionCut=0";
}

// The meter's record is given width 0 (it starts empty) and, where the skin
// gives no height, its picture's height: a meter of height 0 would draw no
// level however wide it grows.
TEST(SkinStartUp, TheLevelMeterIsAsHighAsItsPictureUnlessTheSkinSaysOtherwise) {
  // Slider.bmp is 14 high, which is the height expected wherever the entry has no fifth value.
  const struct {
    const char* What;
    const char* Entry;
    int32_t Height;
  } cases[] = {
      {"no size in the entry", "MicProgressImage=Slider.bmp,204,228", 14},
      {"a width only", "MicProgressImage=Slider.bmp,204,228,25", 14},
      {"the skin's own height", "MicProgressImage=Slider.bmp,204,228,25,9", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario;
    // The new entry goes directly below MicProgressLength, so it lands in the same section of the
    // description.
    WriteSkin(scenario, u"Plain",
              PlainWith("MicProgressLength=300", std::string("MicProgressLength=300\r\n") + c.Entry));
    PanelProcess& panel = scenario.Start();
    gui::TControl& meter = panel.Control(u"MicProgressImage");
    // Left and right are both 204 in all three cases, so even the width of 25 in the entry gives
    // way to the empty start.
    EXPECT_EQ(Bounds(meter), (gui::TRect{204, 228, 204, 228 + c.Height}));
  }
}

// A description of the special keys, the Effect page's tab and the entries of a test.
std::string Described(std::string_view mainEntries, std::string_view eqEntries) {
  // The special keys are always included because a skin that lacks one of their numbers ends the
  // start-up with an error. The entries passed in must end with a line break, or the next section
  // header would be joined to them. The tab's picture is there so that the test can click on it.
  return "[Main]\r\nBevelLine=0\r\nPageEffectUpImage=Tab.bmp,150,60\r\n" + std::string(mainEntries) + "[EQ]\r\nEQSlider=150,206\r\n" +
         std::string(eqEntries) +
         "[Mic]\r\nMicSlider=150,206\r\nMicProgressLength=300\r\n[Virtual7ch1]\r\nVirtualCenter=400,290,120\r\n";
}

TEST(SkinStartUp, TheEntriesGiveWhatTheyHoldAndNothingElse) {
  struct Case {
    const char* What;
    int32_t OldVersion;
    std::string_view MainEntries;
    std::string_view EqEntries;
    std::u16string_view Control;
    // Empty: the design's place with the picture's own size (and the top of TopOnly).
    gui::TRect Expected;
    // Set where an entry changes the top alone; the left then comes from the design's place.
    std::optional<int32_t> TopOnly;
    // Shown on the Effect page (2) as well as on the EQ page.
    bool EveryPage;
  };
  // In the old layout a page's entry is shifted by 392 across and 104 down: 10,20 becomes 402,124,
  // and with the 60 by 24 picture the far corner is 462,148. Entries of the main window keep their
  // numbers, so the logo stays at 10,20.
  const Case cases[] = {
      {"only a file name: its own size where it was", 0, "LogoImage=Logo.bmp\r\n", "", u"LogoImage", {}, {}, true},
      {"an empty left moves only the top", 0, "", "EQ3DENImageUp=Switch.bmp,,40\r\n", u"EQ3DENImage", {}, 40, false},
      {"the sixth field 0: every page", 0, "", "EQ3DENImageUp=Switch.bmp,50,60,,,0\r\n", u"EQ3DENImage",
       {50, 60, 110, 84}, {}, true},
      {"old layout: a page's entry moves", 1, "", "EQ3DENImageUp=Switch.bmp,10,20\r\n", u"EQ3DENImage",
       {402, 124, 462, 148}, {}, false},
      {"old layout: the main window's stays", 1, "LogoImage=Logo.bmp,10,20\r\n", "", u"LogoImage",
       {10, 20, 67, 69}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    InstallImage image;
    image.Set(u"Version", u"OldVersion", c.OldVersion ? u"1" : u"0");
    // The design's place of the control: a skin that does not place it.
    gui::TRect design;
    {
      // A first panel, with a skin that does not mention the control, shows where the design puts
      // it. It runs with the same image, so the version setting is the same, and it is gone before
      // the panel under test starts.
      PanelScenario plain({}, image);
      WriteSkin(plain, u"Plain", Described("", ""));
      design = Bounds(plain.Start().Control(c.Control));
    }
    PanelScenario scenario({}, image);
    WriteSkin(scenario, u"Plain", Described(c.MainEntries, c.EqEntries));
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    gui::TControl& control = panel.Control(c.Control);
    gui::TRect expected = c.Expected;
    // An all-zero rectangle stands for a place that has to be worked out: the design's left, the
    // given or the design's top, and the size of the picture now shown.
    if (expected == gui::TRect{}) {
      const gui::TPicture& picture = static_cast<gui::TImage&>(control).Picture();
      const int32_t top = c.TopOnly.value_or(design.Top);
      expected = {design.Left, top, design.Left + picture.Width(), top + picture.Height()};
    }
    EXPECT_EQ(Bounds(control), expected);
    EXPECT_TRUE(control.Visible());
    // Leaves the EQ page, so that an entry bound to that page is hidden and one meant for all
    // pages stays.
    panel.Click(u"PageEffectImage");
    EXPECT_EQ(control.Visible(), c.EveryPage);
    if (c.OldVersion != 0) {
      // The special keys shift by the same amounts as the page entries: 150 + 104 = 254 for the
      // slider, 400 + 392 = 792 and 290 + 104 = 394 for the centre.
      EXPECT_EQ(panel.Form().Settings.EqSliderTop, 254);
      EXPECT_EQ(panel.Form().Settings.VirtualCenterX, 792);
      EXPECT_EQ(panel.Form().Settings.VirtualCenterY, 394);
    }
  }
}

// A skin the loader cannot finish ends the start-up with the library's error box.
TEST(SkinStartUp, ABrokenSkinEndsTheStartWithItsError) {
  struct Case {
    const char* What;
    // An empty text makes the loop delete the description file instead of writing one.
    std::string Description;  // nullopt-like: empty = no description at all
    std::u16string_view Shown;
  };
  // The box quotes just the field that failed. VirtualCenter=400,290 has no third field, which
  // reads as an empty text, and 99999999999 consists of digits but does not fit into 32 bits. A
  // missing description behaves like a missing field.
  const Case cases[] = {
      {"a special key that is no number", PlainWith("EQSlider=150,206", "EQSlider=150,long"),
       u"'long' is not a valid integer value"},
      {"a special key with a field missing", PlainWith("VirtualCenter=400,290,120", "VirtualCenter=400,290"),
       u"'' is not a valid integer value"},
      {"a special key out of range", PlainWith("MicProgressLength=300", "MicProgressLength=99999999999"),
       u"'99999999999' is not a valid integer value"},
      {"a folder that is not a skin", "", u"'' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    PanelScenario scenario;
    const std::u16string description = scenario.Image().SkinPath(u"Plain") + u"SkinSetting.ini";
    if (c.Description.empty()) {
      scenario.Machine().Platform().Files.DeleteFile(description);
    } else {
      scenario.Machine().WriteTextFile(description, c.Description);
    }
    PanelProcess& panel = scenario.Start();
    // The exit code is 0 even though the start failed, so the error box is what tells this end
    // from a normal one.
    EXPECT_EQ(panel.WaitForExit(), 0);
    EXPECT_EQ(OnlyBox(panel), c.Shown);
    EXPECT_TRUE(scenario.DriverRequests().empty()) << "ended before the device";
  }
  // A picture the skin names but does not ship.
  PanelScenario scenario;
  scenario.Machine().Platform().Files.DeleteFile(scenario.Image().SkinPath(u"Plain") + u"Switch.bmp");
  PanelProcess& panel = scenario.Start();
  EXPECT_EQ(panel.WaitForExit(), 0);
  // The check looks for the file name inside the message and leaves the rest of the wording open.
  EXPECT_NE(OnlyBox(panel).find(u"Switch.bmp"), std::u16string::npos) << ToUtf8(OnlyBox(panel));
}

TEST(SkinStartUp, WithoutPerUserSettingsTheFirstSkinIsTheOneInUse) {
  InstallImage image;
  // Turns the window shape on, so that the test also covers the region file being looked for in
  // the folder of the skin in use.
  image.Set(u"Skin", u"RegionCut", u"1");
  PanelScenario scenario({}, image);
  const std::u16string settings = scenario.UserFolder() + u"AudioConfig.cfg";
  // Without this file there is no remembered skin name, and the loader has to take the name from
  // the checked menu item.
  scenario.Machine().Platform().Files.DeleteFile(settings);
  // With RegionCut=1 a missing region file would end the start, so one is supplied that covers the
  // whole 800 by 500 window.
  scenario.Machine().WriteTextFile(image.SkinPath(u"Plain") + u"MainForm_Frame.rgn",
                                   RegionFile({0, 0, 800, 500}, {{0, 0, 800, 500}}));
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended()) << "the checked skin loads, not a folder of an empty name";
  EXPECT_EQ(panel.Form().SkinName, u"Plain");
  EXPECT_TRUE(panel.Form().Design.SkinMenu->Items(0).Checked);
  EXPECT_EQ(Shows(panel.Control(u"MainFormImage")), u"Back.bmp");
  EXPECT_TRUE(panel.Form().WindowRegion().has_value()) << "the shape of the skin in use";
  // Choosing a skin normally saves the choice; here it must not create the settings file that was
  // deleted above.
  panel.TrayMenu(u"SkinMenu", 0);
  EXPECT_FALSE(scenario.FileExists(settings)) << "the choice is saved only into a file that is there";
}

TEST(SkinWindowShape, RegionCutShapesTheWindowFromTheSkinsRegionFile) {
  InstallImage image;
  image.Set(u"Skin", u"RegionCut", u"1");
  PanelScenario scenario({}, image);
  const gui::TRect bounds{0, 0, 800, 500};
  // Three strips that leave a 10 by 10 square out at each corner. A shape of several rectangles
  // shows that the whole list is read and not just the bounds.
  const std::vector<gui::TRect> rects{{10, 0, 790, 10}, {0, 10, 800, 490}, {10, 490, 790, 500}};
  scenario.Machine().WriteTextFile(image.SkinPath(u"Plain") + u"MainForm_Frame.rgn", RegionFile(bounds, rects));
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended());
  TAudioMainForm& form = panel.Form();
  ASSERT_TRUE(form.WindowRegion().has_value());
  EXPECT_EQ(form.WindowRegion()->Rects, rects);
  ASSERT_TRUE(panel.MainWindow().Region.has_value());
  // Outer and client size are equal, so the window has no frame of its own around the picture that
  // the region is made for.
  EXPECT_EQ(form.Width(), 800);
  EXPECT_EQ(form.Height(), 500);
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(form.ClientHeight(), 500);
}

TEST(SkinWindowShape, ABlockThatFailsTheChecksGivesNoShapeAndTheStartGoesOn) {
  const std::string good = RegionFile({0, 0, 800, 500}, {{0, 0, 800, 500}});
  std::string badType = good;
  // In the Windows region header, byte 4 is the low byte of the type, where 1 means a list of
  // rectangles. A 2 is therefore an unknown type.
  badType[4] = 2;
  std::string tooMany = good;
  // Byte 8 is the low byte of the rectangle count. At 16 bytes a rectangle, a hundred would need
  // 1600 bytes where the block has 16, so the count must be checked against the size before the
  // list is read.
  tooMany[8] = 100;  // a hundred rectangles in the room of one
  // The left edge 50 lies beyond the right edge 10, and the top beyond the bottom in the same way.
  const std::string inverted = RegionFile({0, 0, 800, 500}, {{50, 50, 10, 10}});
  // The empty text at the end still makes a file of length 0. That is a bad block and not a
  // missing file, which ends the start in the next test.
  for (const std::string& bytes : {std::string("short"), badType, tooMany, inverted, std::string()}) {
    InstallImage image;
    image.Set(u"Skin", u"RegionCut", u"1");
    PanelScenario scenario({}, image);
    scenario.Machine().WriteTextFile(image.SkinPath(u"Plain") + u"MainForm_Frame.rgn", bytes);
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    EXPECT_FALSE(panel.Form().WindowRegion().has_value());
    EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
  }
}

// Unlike a bad block, a file that cannot be opened raises an error during the start, and the panel
// ends after showing it.
TEST(SkinWindowShape, AMissingRegionFileEndsTheStartWithTheStreamError) {
  InstallImage image;
  image.Set(u"Skin", u"RegionCut", u"1");
  PanelScenario scenario({}, image);
  PanelProcess& panel = scenario.Start();
  EXPECT_EQ(panel.WaitForExit(), 0);
  EXPECT_EQ(OnlyBox(panel), u"Cannot open file \"" + image.SkinPath(u"Plain") + u"MainForm_Frame.rgn\"");
}

// Two skins, the second with a larger speaker circle and its own background.
struct TwoSkins {
  // The second skin is written in the constructor, before a test can start the panel, so the menu
  // lists both. Its radius of 240 is twice the plain skin's 120, which makes the scale between
  // them exactly 2.
  explicit TwoSkins(const InstallImage& image = {}) : scenario({}, image) {
    std::string dark = PlainWith("VirtualCenter=400,290,120", "VirtualCenter=380,280,240");
    // Swaps the whole MainFormImage line whatever it holds: the text before it, the new entry,
    // then everything from that line's own line break on.
    dark = dark.substr(0, dark.find("MainFormImage=")) + "MainFormImage=Page.bmp,0,0,800,500" +
           dark.substr(dark.find("\r\n", dark.find("MainFormImage=")));
    WriteSkin(scenario, u"Dark", dark);
  }
  // Looks the skin up by caption, so the tests do not depend on the order in which the folders are
  // listed. The result is the position that TrayMenu expects. Captions are compared as they stand,
  // so this suits names without an ampersand.
  size_t IndexOf(PanelProcess& panel, std::u16string_view caption) {
    gui::TMenuItem& menu = *panel.Form().Design.SkinMenu;
    for (size_t i = 0; i < menu.Count(); ++i) {
      if (menu.Items(i).Caption == caption) return i;
    }
    throw std::logic_error("no such skin");
  }
  PanelScenario scenario;
};

TEST(SkinSwitch, ANewSkinRedrawsThePageKeepsTheStateRescalesAndIsRemembered) {
  TwoSkins skins;
  PanelScenario& scenario = skins.scenario;
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  ASSERT_EQ(form.SkinCount, 2);
  std::vector<double> rescales;
  // Replaces the panel's action with one that notes the factor, so the speakers are not really
  // moved. It is set after the start, so nothing from the first layout is counted.
  form.Dispatch.Actions.RescaleSpeakerLayout = [&](double factor) { rescales.push_back(factor); };
  form.Settings.CurrentEffect = 3;
  form.Settings.AlphaLinkMode = 1;
  form.Settings.BetaLinkMode = 2;
  // The switch is made from a page other than the first, so that falling back to the EQ page would
  // show in the checks of the tab and the EQ control.
  panel.Click(u"PageEffectImage");
  ASSERT_EQ(form.Settings.CurrentPage, 2);

  panel.TrayMenu(u"SkinMenu", skins.IndexOf(panel, u"Dark"));
  EXPECT_EQ(form.SkinName, u"Dark");
  for (size_t i = 0; i < form.Design.SkinMenu->Count(); ++i) {
    const gui::TMenuItem& item = form.Design.SkinMenu->Items(i);
    EXPECT_EQ(item.Checked, item.Caption == u"Dark");
  }
  EXPECT_EQ(Shows(panel.Control(u"MainFormImage")), u"Page.bmp");
  EXPECT_EQ(form.Settings.CurrentEffect, 3);
  EXPECT_EQ(form.Settings.AlphaLinkMode, 1);
  EXPECT_EQ(form.Settings.BetaLinkMode, 2);
  // Link mode 1 shows LinkDep.bmp and mode 2 LinkInv.bmp. The two modes are set differently above,
  // so that a mix-up of the alpha and beta pictures would be seen.
  EXPECT_EQ(Shows(panel.Control(u"D3AlphaImage")), u"LinkDep.bmp");
  EXPECT_EQ(Shows(panel.Control(u"D3BetaImage")), u"LinkInv.bmp");
  EXPECT_EQ(Shows(panel.Control(u"PageEffectImage")), u"TabDown.bmp") << "the page in use";
  EXPECT_FALSE(panel.Control(u"EQEQENImage").Visible()) << "laid out for the Effect page";
  // The new radius divided by the old one, 240 / 120 = 2, and one call for the one switch.
  EXPECT_EQ(rescales, (std::vector<double>{2.0}));
  EXPECT_EQ(form.Settings.PreviousVirtualRadius, 120);
  const std::string saved = scenario.Machine().ReadTextFile(scenario.UserFolder() + u"AudioConfig.cfg");
  EXPECT_NE(saved.find("DefaultSkin=Dark"), std::string::npos) << saved;
  // The language shares the file with the skin, so saving the new skin must leave that entry in
  // place.
  EXPECT_NE(saved.find("DefaultLanguage=English"), std::string::npos) << saved;
}

TEST(SkinSwitch, WithoutAnEarlierRadiusTheSpeakersStayWhereTheyAre) {
  PanelScenario scenario;
  WriteSkin(scenario, u"Flat", PlainWith("VirtualCenter=400,290,120", "VirtualCenter=400,290,0"));
  // Makes the skin with radius 0 the one in use at start-up, and has to be written before Start.
  scenario.Machine().WriteTextFile(scenario.UserFolder() + u"AudioConfig.cfg",
                                   "[Language]\r\nDefaultLanguage=English\r\n[Skin]\r\nDefaultSkin=Flat\r\n");
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  ASSERT_EQ(form.Settings.VirtualRadius, 0);
  int rescales = 0;
  form.Dispatch.Actions.RescaleSpeakerLayout = [&](double) { ++rescales; };
  gui::TMenuItem& menu = *form.Design.SkinMenu;
  // The order of the menu is not assumed. With two skins at positions 0 and 1, the other one is 1
  // - plain.
  size_t plain = menu.Items(0).Caption == u"Plain" ? 0 : 1;
  panel.TrayMenu(u"SkinMenu", plain);
  EXPECT_EQ(form.SkinName, u"Plain");
  // Going from radius 0 to 120 would mean dividing by 0, so the rescale is left out.
  EXPECT_EQ(rescales, 0);
  // Back to the radius-0 skin: a factor of 0 is a real scale.
  panel.TrayMenu(u"SkinMenu", 1 - plain);
  // From 120 to 0 the factor is 0 / 120 = 0. The guard must look at the old radius and not at the
  // factor, or this call would be lost.
  EXPECT_EQ(rescales, 1);
}

TEST(SkinSwitch, AFolderNameWithAnAmpersandIsShownAndFoundAsItIs) {
  PanelScenario scenario;
  WriteSkin(scenario, u"R&B", InstallImage::PlainSkinSetting());
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  gui::TMenuItem& menu = *form.Design.SkinMenu;
  ASSERT_EQ(menu.Count(), 2u);
  const size_t index = menu.Items(0).Caption == u"Plain" ? 1 : 0;
  // Stripping removes a single ampersand as an accelerator mark, so a caption stored as plain R&B
  // would come out as RB. Getting R&B back shows that the ampersand was escaped for the menu.
  EXPECT_EQ(gui::StripHotkeys(menu.Items(index).Caption), u"R&B") << "the menu shows the name, not an accelerator";
  panel.TrayMenu(u"SkinMenu", index);
  // The name in use has to be the folder's real name without the menu's escaping, because the
  // skin's files are looked up under it.
  EXPECT_EQ(form.SkinName, u"R&B");
  EXPECT_TRUE(panel.Backend().MessageBoxes().empty());
}

TEST(SkinSwitch, ASkinWithoutItsRegionFileFailsAfterItsPictures) {
  InstallImage image;
  image.Set(u"Skin", u"RegionCut", u"1");
  TwoSkins skins(image);
  PanelScenario& scenario = skins.scenario;
  const std::vector<gui::TRect> rects{{0, 0, 800, 500}};
  // Given to the plain skin alone: the panel starts with a shape, and the later switch to Dark
  // fails at its region file.
  scenario.Machine().WriteTextFile(image.SkinPath(u"Plain") + u"MainForm_Frame.rgn",
                                   RegionFile({0, 0, 800, 500}, rects));
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended());
  panel.TrayMenu(u"SkinMenu", skins.IndexOf(panel, u"Dark"));
  EXPECT_FALSE(panel.Ended()) << "the library's error box, and the panel goes on";
  EXPECT_NE(OnlyBox(panel).find(u"MainForm_Frame.rgn"), std::u16string::npos);
  EXPECT_EQ(Shows(panel.Control(u"MainFormImage")), u"Page.bmp") << "the pictures came first";
  ASSERT_TRUE(panel.Form().WindowRegion().has_value()) << "the window keeps its shape";
  // The region is replaced after its file has been read, so the failed switch leaves the plain
  // skin's rectangles in force beside the new pictures.
  EXPECT_EQ(panel.Form().WindowRegion()->Rects, rects);
}

}  // namespace
}  // namespace tonvex::scenario
