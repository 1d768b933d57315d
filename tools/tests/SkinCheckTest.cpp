// The skin checker on a skin and a language of the test's own: every kind of
// problem named with its file, key and field, and a clean pair with none.

#include <gtest/gtest.h>

#include "gui/Region.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/Text.h"
#include "platform/sim/SimMachine.h"
#include "tests/scenario/InstallImage.h"
#include "tools/skincheck/SkinCheck.h"

namespace tonvex::tools {
namespace {

// The trailing backslash is needed, because the tests append file names straight to this text.
constexpr std::u16string_view kSkin = u"C:\\Skins\\Test\\";
constexpr std::u16string_view kLanguage = u"C:\\Languages\\Test\\";

// GoogleTest builds this fixture anew for each test, so files changed by one test do not reach the
// next. A test overwrites or deletes files first and then calls Problems(), which checks what the
// files hold at that moment.
class SkinCheckTest : public ::testing::Test {
 protected:
  SkinCheckTest() {
    scenario::InstallImage::WritePlainSkin(machine, kSkin);
    // LabelMenu1 has nine fields: the text, four empty ones, then left 10, top 10, width 60 and
    // height 20. The box has to hold the caption, or the clean test fails.
    machine.WriteTextFile(std::u16string(kLanguage) + u"Language.ini",
                          "[GlobalFont]\r\nFont=Arial\r\nFontSize=9\r\n[Main]\r\nLabelMenu1=Save,,,,,10,10,60,20\r\n"
                          "[Uninstall]\r\nUninstall=Remove\r\n");
  }
  void Skin(std::string_view text) { machine.WriteTextFile(std::u16string(kSkin) + u"SkinSetting.ini", text); }
  void Language(std::string_view text) {
    machine.WriteTextFile(std::u16string(kLanguage) + u"Language.ini", text);
  }
  // Runs both checks and flattens each finding to "file|[section] key|field|message", skin
  // findings first. Fields count from 1; 0 means that no single field is at fault, and an empty
  // key that the finding concerns a whole file.
  std::vector<std::string> Problems() {
    std::vector<std::string> lines;
    auto add = [&](const std::vector<CSkinProblem>& found) {
      for (const CSkinProblem& p : found) {
        lines.push_back(ToUtf8(p.File + u"|" + p.Key + u"|" + DecimalText(p.Field) + u"|" + p.Message));
      }
    };
    add(CheckSkinFolder(machine.Platform(), kSkin, 0));
    add(CheckLanguageFolder(machine.Platform(), measure, kLanguage, 0));
    return lines;
  }
  sim::SimMachine machine;
  gui::HeadlessBackend measure;
};

// A part of one line is enough, so an expectation can leave out the folder before a file name and
// the end of a message.
bool Has(const std::vector<std::string>& lines, std::string_view part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The uninstaller's section of the same file is its own business.
TEST_F(SkinCheckTest, TheTestSkinAndALanguageThatFitsAreClean) {
  // The second run of the checks, inside the message, happens only when the expectation fails.
  EXPECT_TRUE(Problems().empty()) << Joined(Problems());
}

TEST_F(SkinCheckTest, EveryKindOfProblemIsNamedWithItsFileKeyAndField) {
  std::string setting(scenario::InstallImage::PlainSkinSetting());
  // Each replace needs its text in the plain setting: otherwise find() gives npos and replace()
  // throws. The counts 16, 13 and 30 are the lengths of the texts searched for, so a changed
  // search text needs a new count.
  setting.replace(setting.find("EQSlider=150,206"), 16, "EQSlider=150,tall");
  setting.replace(setting.find("CloseImageUp="), 13, "CloseImgeUp=");
  // Only the left moves, from 200 to 795. With the bar 8 wide, its right edge goes from 208 to
  // 803, while the bottom stays at 150 + 220 = 370.
  setting.replace(setting.find("EQ60HzBarImage=Bar.bmp,200,150"), 30, "EQ60HzBarImage=Bar.bmp,795,150");
  setting += "[Effect]\r\nBack_EffectImage=Gone.bmp\r\nEffectPicNonImage=Broken.png\r\n[Colours]\r\nX=1\r\n";
  Skin(setting);
  // This file has to exist and fail to decode; Gone.bmp is not written at all, which gives the
  // other finding, a missing picture.
  machine.WriteTextFile(std::u16string(kSkin) + u"Broken.png", "not a picture");
  machine.WriteTextFile(std::u16string(kSkin) + u"MainForm_Frame.rgn", "short");
  Language(
      "[GlobalFont]\r\nColorUp=red\r\n[Main]\r\nLabelMenu1=A much too long caption,,,,9,10,10,40,12\r\n"
      "LabelMenu2=Load,,Arial\r\nLabelPageEQ=EQ,,,,,790,66\r\nLabelMenuu3=x\r\n");
  const std::vector<std::string> p = Problems();
  const std::string all = Joined(p);
  EXPECT_TRUE(Has(p, "SkinSetting.ini|[EQ] EQSlider|2|'tall' is not a valid integer value")) << all;
  EXPECT_TRUE(Has(p, "SkinSetting.ini|[Main] CloseImgeUp|0|a key the panel does not read (did you mean CloseImageUp?)"))
      << all;
  EXPECT_TRUE(Has(p, "SkinSetting.ini|[EQ] EQ60HzBarImage|2|placed at 795, 150 with size 8 x 220, outside")) << all;
  EXPECT_TRUE(Has(p, "Gone.bmp|[Effect] Back_EffectImage|1|the picture is missing")) << all;
  EXPECT_TRUE(Has(p, "Broken.png|[Effect] EffectPicNonImage|1|the picture cannot be decoded")) << all;
  EXPECT_TRUE(Has(p, "SkinSetting.ini|[Colours]|0|a section the panel does not read")) << all;
  EXPECT_TRUE(Has(p, "MainForm_Frame.rgn||0|shorter than the 32-byte header")) << all;
  EXPECT_TRUE(Has(p, "Language.ini|[GlobalFont] ColorUp|1|'red' is not a valid integer value")) << all;
  EXPECT_TRUE(Has(p, "Language.ini|[Main] LabelMenu1|1|the text needs")) << all;
  EXPECT_TRUE(Has(p, "Language.ini|[Main] LabelMenu2|3|'Arial' is not a valid integer value")) << all;
  EXPECT_TRUE(Has(p, "Language.ini|[Main] LabelPageEQ|6|placed at 790, 66, outside")) << all;
  EXPECT_TRUE(Has(p, "Language.ini|[Main] LabelMenuu3|0|a key the panel does not read (did you mean LabelMenu3?)"))
      << all;
}

TEST_F(SkinCheckTest, FoldersThatAreNotASkinOrALanguageSaySo) {
  machine.Platform().Files.DeleteFile(std::u16string(kSkin) + u"SkinSetting.ini");
  machine.Platform().Files.DeleteFile(std::u16string(kLanguage) + u"Language.ini");
  const std::vector<std::string> p = Problems();
  EXPECT_TRUE(Has(p, "SkinSetting.ini||0|the skin has no description file")) << Joined(p);
  EXPECT_TRUE(Has(p, "Language.ini||0|the language has no Language.ini")) << Joined(p);
}

TEST(SkinCheckRun, ExitCodeAndSummary) {
  sim::SimMachine machine;
  gui::HeadlessBackend measure;
  scenario::InstallImage::WritePlainSkin(machine, kSkin);
  machine.WriteTextFile(std::u16string(kLanguage) + u"Language.ini", "[Main]\r\nLabelMenu1=Save\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSkinCheck(machine.Platform(), measure, {std::u16string(kSkin), std::u16string(kLanguage)}, out, err), 0);
  EXPECT_EQ(out.str(), "OK: C:\\Skins\\Test\\ and C:\\Languages\\Test\\ load with no problem\n");
  std::ostringstream bad;
  // The folder is given without a trailing backslash, yet the expected path has one: the tool adds
  // the separator itself.
  EXPECT_EQ(RunSkinCheck(machine.Platform(), measure, {u"C:\\Nothing", std::u16string(kLanguage)}, bad, err), 1);
  EXPECT_NE(bad.str().find("C:\\Nothing\\SkinSetting.ini: the skin has no description file"), std::string::npos);
  EXPECT_EQ(RunSkinCheck(machine.Platform(), measure, {std::u16string(kSkin)}, bad, err), 2);
  // Neither a nor b was written, yet the result is 2 and not 1, so the arguments are judged before
  // the folders.
  EXPECT_EQ(RunSkinCheck(machine.Platform(), measure, {u"a", u"b", u"--old-version", u"x"}, bad, err), 2);
}

TEST(ClosestKeyTest, OnlyAKeyThatIsCloseIsOffered) {
  const std::vector<std::u16string> known{u"CloseImageUp", u"LogoImage", u"EQSlider"};
  // Case does not count in the comparison, and the answer has the known key's own spelling. When
  // no key is close, the answer is empty.
  EXPECT_EQ(ClosestKey(u"closeimageup", known), u"CloseImageUp");
  EXPECT_EQ(ClosestKey(u"LogoImge", known), u"LogoImage");
  EXPECT_EQ(ClosestKey(u"Something", known), u"");
}

}  // namespace
}  // namespace tonvex::tools
