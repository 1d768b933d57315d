// The panel's languages on the simulated machine: the start-up's texts, the
// field table's edge cases, bad language files, and switching languages in
// the running panel.

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

using shell::TAudioMainForm;

// Most tests put Language.ini files on the simulated machine before the panel starts, then compare
// the form's language fields with what the live labels show. The start-up reads the language, so a
// file has to be in place before Start. A label's value is a row of comma-separated cells: text,
// Up colour, Down colour, font, size, left, top, with the page in the tenth. Empty cells matter as
// much as filled ones, as they decide what comes from [GlobalFont]. The switching tests choose a
// menu item by its folder and check that the panel reloads its texts without losing its page and
// settings.
gui::TLabel& Label(PanelProcess& panel, std::u16string_view name) {
  // The cast is unchecked, so the name has to belong to a TLabel; another kind of control would be
  // used as the wrong type.
  return static_cast<gui::TLabel&>(panel.Control(name));
}

// The text is passed on byte for byte, which lets the same helper carry plain and UTF-16 content.
// No separator is added in front of Language, so ProgramFolder has to end with a backslash.
void WriteLanguage(PanelScenario& scenario, std::u16string_view folder, std::string_view text) {
  scenario.Machine().WriteTextFile(scenario.Image().ProgramFolder + u"Language\\" + std::u16string(folder) +
                                       u"\\Language.ini",
                                   text);
}

// The folder list runs parallel to the language menu, so a position in one is the position in the
// other. Captions can repeat or be empty and would not identify an item. An unknown folder throws,
// so a misspelt name fails here and does not select some other language.
size_t MenuIndexOf(PanelProcess& panel, std::u16string_view folder) {
  const std::vector<std::u16string>& map = panel.Form().Design.Controls.ListBoxLanguageMap->Items;
  for (size_t i = 0; i < map.size(); ++i) {
    if (map[i] == folder) return i;
  }
  throw std::logic_error("no such language folder");
}

// Nothing is written here, so the texts and places come from the English file of the standard
// installation. The single language must show up alike in the count, the menu and the folder list.
TEST(LanguageStartUp, TheLabelsTakeTheUsersLanguage) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  TAudioMainForm& form = panel.Form();
  EXPECT_EQ(form.LanguageName, u"English");
  EXPECT_EQ(form.LanguageCount, 1);
  ASSERT_EQ(form.Design.LanguageMenu->Count(), 1u);
  EXPECT_EQ(form.Design.LanguageMenu->Items(0).Caption, u"English");
  EXPECT_TRUE(form.Design.LanguageMenu->Items(0).Checked);
  EXPECT_EQ(form.Design.Controls.ListBoxLanguageMap->Items, (std::vector<std::u16string>{u"English"}));

  gui::TLabel& eq = Label(panel, u"PageEQLabel");
  EXPECT_TRUE(eq.Visible());
  EXPECT_EQ(eq.Caption(), u"EQ");
  EXPECT_EQ(eq.Left(), 40);
  EXPECT_EQ(eq.Top(), 66);
  EXPECT_EQ(eq.Font().Name, u"Arial");
  EXPECT_EQ(eq.Font().Size, 9);
  // The colours are 0xFFFFFF here and 0xC0C0C0 for the Mic tab below: the panel starts on the EQ
  // page, so the Mic tab keeps its Up colour.
  EXPECT_EQ(eq.Font().Color, 16777215) << "the page in use takes the Down colour";
  EXPECT_EQ(Label(panel, u"PageMicLabel").Font().Color, 12632256);
  EXPECT_FALSE(Label(panel, u"SyncLabel").Visible()) << "no text in the language";
  EXPECT_EQ(form.Language.Font.FontSize, 9);
}

TEST(LanguageStartUp, TheFieldTableDecides) {
  // One file mixes given, empty and missing cells, so that each fall-back can be seen beside a
  // label that has its own value.
  InstallImage image;
  image.Set(u"Version", u"OldVersion", u"1");
  PanelScenario scenario({}, image);
  WriteLanguage(scenario, u"English",
                "[GlobalFont]\r\nColorUp=\r\nColorDown=65280\r\nFont=\r\nFontSize=\r\n"
                "[Main]\r\nLabelMenu1=Save,255\r\nLabelMenu2=Load,,,,,10,20\r\n"
                "LabelPageEQ=EQ,,,,,,,,,0\r\n"
                "[EQ]\r\nLabelEQEnable=EQ-EN,,,,,10,20\r\nLabelEQReset=(null),,,Courier,12,30,40\r\n");
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended());
  // The parsed style is checked apart from the label on screen: the Given flags keep "no colour in
  // the file" distinct from a colour whose value happens to be 0.
  const ui::LabelStyle& save = panel.Form().Language.Get(u"LabelMenu1");
  EXPECT_TRUE(save.colorUpGiven);
  EXPECT_EQ(save.colorUp, 255) << "pure red";
  EXPECT_FALSE(save.colorDownGiven) << "the Down colour comes from GlobalFont";
  EXPECT_EQ(Label(panel, u"Menu1Label").Font().Color, 255);
  // An empty entry is stored as -1, which no colour of the form 0xBBGGRR can equal; the filled
  // ColorDown is kept as written.
  EXPECT_EQ(panel.Form().Language.Font.ColorUp, -1);
  EXPECT_EQ(panel.Form().Language.Font.ColorDown, 65280);

  EXPECT_EQ(Label(panel, u"Menu2Label").Left(), 10) << "the main window's labels do not move";
  EXPECT_EQ(Label(panel, u"Menu2Label").Top(), 20);
  // The same cells, 10 and 20, that put Menu2Label at 10, 20 give 10 + 392 = 402 and 20 + 104 =
  // 124 here. EQResetLabel below follows the same rule: 30 + 392 = 422.
  EXPECT_EQ(Label(panel, u"EQEQENLabel").Left(), 402) << "a page's label moves by 392, 104";
  EXPECT_EQ(Label(panel, u"EQEQENLabel").Top(), 124);

  gui::TLabel& reset = Label(panel, u"EQResetLabel");
  EXPECT_FALSE(reset.Visible()) << "(null) hides the label";
  EXPECT_EQ(reset.Font().Name, u"Courier") << "yet it takes its font and place";
  EXPECT_EQ(reset.Left(), 422);

  // Leaving the EQ page separates the two labels: PageEQ has 0 in its tenth cell and stays, while
  // EQ-EN has no page cell, belongs to the [EQ] section and goes.
  panel.Click(u"PageMicImage");
  EXPECT_TRUE(Label(panel, u"PageEQLabel").Visible()) << "page 0: every page";
  EXPECT_FALSE(Label(panel, u"EQEQENLabel").Visible());
}

// Each block has its own scope, so one simulated machine is gone before the next is built. The
// cases differ in severity: a cell that is no integer ends the start-up, while a missing file or
// an over-long value leaves the panel running.
TEST(LanguageStartUp, ALanguageThatIsNotThereOrBrokenGetsItsBehaviour) {
  {
    // A font name in the Down colour's field fails the integer conversion.
    PanelScenario scenario;
    WriteLanguage(scenario, u"English", "[Main]\r\nLabelMenu1=Save,,Arial\r\n");
    PanelProcess& panel = scenario.Start();
    // The process ends with code 0 even after the error, so the code alone does not tell a failed
    // start; the message box does.
    EXPECT_EQ(panel.WaitForExit(), 0);
    const auto& boxes = panel.Backend().MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"'Arial' is not a valid integer value");
  }
  {
    // No Language.ini: empty texts, the labels hidden, the panel runs.
    PanelScenario scenario;
    // The standard installation brings an English file, so it has to be deleted to get a machine
    // without one.
    scenario.Machine().Platform().Files.DeleteFile(scenario.Image().ProgramFolder + u"Language\\English\\Language.ini");
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    EXPECT_FALSE(Label(panel, u"PageEQLabel").Visible());
    EXPECT_EQ(panel.Form().Language.Font.ColorUp, -1);
    EXPECT_EQ(panel.Form().Language.Font.Font, u"");
  }
  {
    // Over-long and odd values are cut and read, never a crash.
    PanelScenario scenario;
    // The 400 letters stand before the first comma, so a value cut at 255 characters has no comma
    // left and the position cells are lost with the rest. The text field then keeps 127 of the
    // 255, and the font name 63 of its 300.
    WriteLanguage(scenario, u"English",
                  "[GlobalFont]\r\nFont=" + std::string(300, 'F') + "\r\n[Main]\r\nLabelMenu1=" + std::string(400, 'x') +
                      ",,,,,-5,-99999\r\nLabelMenu2=&Load & go,,,,,,,,,\r\n");
    PanelProcess& panel = scenario.Start();
    ASSERT_FALSE(panel.Ended());
    EXPECT_EQ(panel.Form().Language.Font.Font.size(), 63u);
    EXPECT_EQ(Label(panel, u"Menu1Label").Caption().size(), 127u) << "a value of 255 characters, a field of 127";
    // The ampersands stay in the stored caption, and the row of empty cells behind the text
    // changes nothing.
    EXPECT_EQ(Label(panel, u"Menu2Label").Caption(), u"&Load & go");
  }
}

TEST(LanguageStartUp, AUtf16LanguageFileReadsLikeAnAnsiOne) {
  PanelScenario scenario;
  // FF FE is the byte order mark of little-endian UTF-16; it is what sets this file apart from an
  // ANSI one.
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  AppendUtf16Le(bytes, u"[Main]\r\nLabelPageEQ=Égaliseur,,,,,40,66\r\n");
  // The string is built from a range because the content holds zero bytes: '[' is 5B 00, so a C
  // string would end after three bytes.
  WriteLanguage(scenario, u"English", std::string(bytes.begin(), bytes.end()));
  PanelProcess& panel = scenario.Start();
  EXPECT_EQ(Label(panel, u"PageEQLabel").Caption(), u"Égaliseur");
}

// The three tabs after EQ are given 0,0 in the file, so a place other than that can only come from
// the row's layout. EQ keeps its 40,66 and anchors the chain of tab, separator, gap of 5, next
// tab.
TEST(LanguageStartUp, WithTheSkinsSeparatorsTheTabsStandInARow) {
  PanelScenario scenario;
  std::string skin(InstallImage::PlainSkinSetting());
  // 11 is the length of "BevelLine=0". If the skin text no longer held it, find would return npos
  // and replace would throw, so the test cannot pass on an unchanged skin.
  skin.replace(skin.find("BevelLine=0"), 11, "BevelLine=1");
  scenario.Machine().WriteTextFile(scenario.Image().SkinPath(u"Plain") + u"SkinSetting.ini", skin);
  WriteLanguage(scenario, u"English",
                "[Main]\r\nLabelPageEQ=Equalizer,,,,,40,66\r\nLabelPageEffect=Effect,,,,,0,0\r\n"
                "LabelPageMic=Mic,,,,,0,0\r\nLabelPageVirtual7ch1=7.1,,,,,0,0\r\nLabelSX=Now\r\n"
                "[EQ]\r\nLabelEQS1=Rock\r\nLabelEQS2=Jazz\r\n");
  PanelProcess& panel = scenario.Start();
  // The right edge is taken from the control as laid out, so the expectations hold whatever width
  // a text gets. With EQ at 40 and a width of 60, Bevel2 would stand at 100.
  auto right = [&](std::u16string_view name) { return panel.Control(name).Left() + panel.Control(name).Width(); };
  ASSERT_TRUE(panel.Control(u"Bevel2").Visible());
  EXPECT_EQ(panel.Control(u"Bevel2").Left(), right(u"PageEQLabel"));
  EXPECT_EQ(panel.Control(u"Bevel2").Top(), 66);
  EXPECT_EQ(panel.Control(u"PageEffectLabel").Left(), right(u"Bevel2") + 5);
  EXPECT_EQ(panel.Control(u"Bevel3").Left(), right(u"PageEffectLabel"));
  EXPECT_EQ(panel.Control(u"Bevel3").Top(), 66);
  EXPECT_EQ(panel.Control(u"PageMicLabel").Left(), right(u"Bevel3") + 5);
  EXPECT_EQ(panel.Control(u"Bevel4").Left(), right(u"PageMicLabel"));
  EXPECT_EQ(panel.Control(u"PageVirtual7p1Label").Left(), right(u"Bevel4") + 5);
  // The file gives this label the text "Now", yet the text of LabelEQS1 appears in its place.
  EXPECT_EQ(Label(panel, u"SXLabel").Caption(), u"Rock") << "the preset in use names the current settings";
}

// Two languages, both captioned "Same" in the menu, and one without a caption.
struct ThreeLanguages {
  // The image is complete before the scenario is built from it, because the initialiser runs ahead
  // of the body. The files follow in the body, when there is a machine to write to, and still
  // before a test calls Start.
  ThreeLanguages() : scenario({}, Image()) {
    WriteLanguage(scenario, u"First",
                  "[Main]\r\nLabelPageEQ=One,,,,,40,66\r\n[EQ]\r\nLabelEQEnable=EQ-EN,,,,,48,124\r\n"
                  "[Mic]\r\nLabelMicBoost=Boost,,,,,48,124\r\n");
    WriteLanguage(scenario, u"Second", "[Main]\r\nLabelPageEQ=Two,,,,,40,66\r\n");
    WriteLanguage(scenario, u"Bare", "[Main]\r\nLabelPageEQ=Three,,,,,40,66\r\n");
  }
  // Static, since it is called while the object's members are still being initialised. Bare gets
  // no entry in the map, which is why its caption is empty.
  static InstallImage Image() {
    InstallImage image;
    image.Set(u"MultiLanguageFolderMap", u"First", u"Same");
    image.Set(u"MultiLanguageFolderMap", u"Second", u"Same");
    return image;
  }
  PanelScenario scenario;
};

TEST(LanguageSwitch, TheChosenItemsOwnFolderLoadsWhateverTheCaptions) {
  ThreeLanguages languages;
  PanelProcess& panel = languages.scenario.Start();
  TAudioMainForm& form = panel.Form();
  // The three folders written here and the installation's own English.
  ASSERT_EQ(form.LanguageCount, 4);
  struct Case {
    std::u16string_view Folder;
    std::u16string_view Caption;
    std::u16string_view Text;
  };
  // Second and First come one after the other with the same caption, so a lookup by caption would
  // load the same folder twice and fail. Second returns at the end to show that a language can be
  // chosen again.
  for (const Case& c : {Case{u"Second", u"Same", u"Two"}, Case{u"First", u"Same", u"One"},
                        Case{u"Bare", u"", u"Three"}, Case{u"Second", u"Same", u"Two"}}) {
    SCOPED_TRACE(ToUtf8(c.Folder));
    const size_t index = MenuIndexOf(panel, c.Folder);
    EXPECT_EQ(form.Design.LanguageMenu->Items(index).Caption, c.Caption);
    panel.TrayMenu(u"LanguageMenu", index);
    EXPECT_EQ(form.LanguageName, c.Folder);
    EXPECT_EQ(Label(panel, u"PageEQLabel").Caption(), c.Text);
    for (size_t i = 0; i < form.Design.LanguageMenu->Count(); ++i) {
      EXPECT_EQ(form.Design.LanguageMenu->Items(i).Checked, i == index);
    }
    // The file is read while the panel is still running, so the choice has to be saved at the
    // switch and not at the shut-down. The skin's entry must survive that save.
    const std::string saved = languages.scenario.Machine().ReadTextFile(languages.scenario.UserFolder() +
                                                                        u"AudioConfig.cfg");
    EXPECT_NE(saved.find("DefaultLanguage=" + ToUtf8(c.Folder)), std::string::npos) << saved;
    EXPECT_NE(saved.find("DefaultSkin=Plain"), std::string::npos);
  }
}

TEST(LanguageSwitch, ANewLanguageIsLaidOutForThePageInUseAndKeepsTheState) {
  ThreeLanguages languages;
  PanelProcess& panel = languages.scenario.Start();
  TAudioMainForm& form = panel.Form();
  // A value set by hand, so that a reload which reset the settings would show.
  form.Settings.CurrentEffect = 4;
  panel.Click(u"PageMicImage");
  panel.TrayMenu(u"LanguageMenu", MenuIndexOf(panel, u"First"));
  EXPECT_TRUE(Label(panel, u"MicBoostLabel").Visible());
  EXPECT_EQ(Label(panel, u"MicBoostLabel").Caption(), u"Boost");
  // First puts this label and MicBoost at the same place, 48,124, so showing both would draw one
  // over the other.
  EXPECT_FALSE(Label(panel, u"EQEQENLabel").Visible()) << "an EQ page label, on the Mic page";
  EXPECT_TRUE(Label(panel, u"PageEQLabel").Visible());
  EXPECT_FALSE(Label(panel, u"PageMicLabel").Visible()) << "the new language gives it no text";
  EXPECT_EQ(form.Settings.CurrentPage, 3);
  EXPECT_EQ(form.Settings.CurrentEffect, 4);
  EXPECT_EQ(form.SkinName, u"Plain");
}

}  // namespace
}  // namespace tonvex::scenario
