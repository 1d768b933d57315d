// The running panel from the shipped image: every skin and language applied
// at start-up, switched from the tray menu, and the about window with the
// skin's logo and the language's notice.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gui/Messages.h"
#include "gui/Region.h"
#include "platform/Text.h"
#include "skins/AboutForm.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

// Drives a running panel built from the shipped image and compares what its controls show with the
// chosen skin and language. The small helpers turn a control into a comparable value or a name
// into a menu position, and ExpectShown gathers the checks for one pair of skin and language. The
// first test repeats those checks after start-up and after tray menu choices, then reads the
// user's settings file; the second opens and closes the about window. The helpers cast by
// reference or throw, so a wrong control or name fails the test instead of passing unnoticed.
std::u16string PictureName(gui::TControl& control) {
  const std::u16string& path = dynamic_cast<gui::TImage&>(control).Picture().FileName();
  // The inner rfind finds the last backslash, the outer one searches on from just before it: in
  // Skin\Midnight\Track.png they stop at 13 and 4, which leaves Midnight\Track.png. With a single
  // backslash the outer search gives npos, plus one is 0, and the whole path stays.
  return path.substr(path.rfind(u'\\', path.rfind(u'\\') - 1) + 1);  // skin\file
}

std::u16string Caption(PanelProcess& panel, std::u16string_view label) {
  return dynamic_cast<gui::TLabel&>(panel.Control(label)).Caption();
}

// Reads the host's build folder and not the simulated machine, so the expected shape does not pass
// through the panel or its file port.
gui::CRegion ShippedRegion(std::u16string_view skin) {
  std::ifstream file(InstallImage::BuiltImageFolder() / "Skin" / std::filesystem::path(skin) / "MainForm_Frame.rgn",
                     std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return gui::ParseRegionData(bytes).Region;
}

// Looks the position up in the live menu, so the tests do not depend on the order in which the
// skins are listed.
size_t SkinIndex(PanelProcess& panel, std::u16string_view skin) {
  gui::TMenuItem& menu = *panel.Form().Design.SkinMenu;
  for (size_t i = 0; i < menu.Count(); ++i) {
    if (menu.Items(i).Caption == skin) return i;
  }
  throw std::logic_error("no such skin");
}

// Searches the list of folder names, as captions are in the language itself (Deutsch for German).
// The position is then used in LanguageMenu, so the list and that menu must keep the same order.
size_t LanguageIndex(PanelProcess& panel, std::u16string_view folder) {
  const std::vector<std::u16string>& map = panel.Form().Design.Controls.ListBoxLanguageMap->Items;
  for (size_t i = 0; i < map.size(); ++i) {
    if (map[i] == folder) return i;
  }
  throw std::logic_error("no such language");
}

struct Shown {
  std::u16string_view Skin;
  std::u16string_view Language;
  std::u16string_view Active;   // the device label's text
  std::u16string_view Effect;   // the first effect's label
};

void ExpectShown(PanelProcess& panel, const Shown& shown) {
  SCOPED_TRACE(ToUtf8(shown.Skin) + " " + ToUtf8(shown.Language));
  EXPECT_EQ(PictureName(panel.Control(u"MainFormImage")), std::u16string(shown.Skin) + u"\\Background.png");
  EXPECT_EQ(PictureName(panel.Control(u"EQ60HzBarImage")), std::u16string(shown.Skin) + u"\\Track.png");
  // Both skins put the equalizer track at 172 and the 3D track at 105, so these numbers hold
  // before and after a switch.
  EXPECT_EQ(panel.Control(u"EQ60HzBarImage").Top(), 172);
  EXPECT_EQ(panel.Control(u"D3LAlphaBarImage").Top(), 105);
  EXPECT_TRUE(panel.Control(u"D3LAlphaBarImage").Visible()) << "the 3D panel stands beside every page";
  const auto& region = panel.MainWindow().Region;
  // In a helper this assertion ends only the helper; the calling test goes on with its next step.
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->Rects, ShippedRegion(shown.Skin).Rects);
  EXPECT_EQ(Caption(panel, u"DeviceActiveLabel"), shown.Active);
  EXPECT_EQ(Caption(panel, u"EffectNonLabel"), shown.Effect);
}

TEST(ShippedImagePanel, EverySkinAndLanguageAtTheStartAndFromTheMenus) {
  InstallImage image = InstallImage::FromHostFolder(InstallImage::BuiltImageFolder());
  image.UserSkin = u"Midnight";
  image.UserLanguage = u"English";
  PanelScenario scenario({}, image);
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended());
  ExpectShown(panel, {u"Midnight", u"English", u"Device connected", u"No effect"});

  panel.TrayMenu(u"SkinMenu", SkinIndex(panel, u"Daylight"));
  ExpectShown(panel, {u"Daylight", u"English", u"Device connected", u"No effect"});
  panel.TrayMenu(u"LanguageMenu", LanguageIndex(panel, u"German"));
  ExpectShown(panel, {u"Daylight", u"German", u"Ger\u00E4t verbunden", u"Kein Effekt"});
  // Two switches in a row before one check: the new language must not undo the skin chosen just
  // before it.
  panel.TrayMenu(u"SkinMenu", SkinIndex(panel, u"Midnight"));
  panel.TrayMenu(u"LanguageMenu", LanguageIndex(panel, u"French"));
  ExpectShown(panel, {u"Midnight", u"French", u"Appareil connect\u00E9", u"Aucun effet"});

  // Read while the panel still runs, so the choices must be saved without waiting for its exit.
  // French is not the language it started with, so that entry must come from the menu.
  const std::string user = scenario.Machine().ReadTextFile(scenario.UserFolder() + u"AudioConfig.cfg");
  EXPECT_NE(user.find("DefaultSkin=Midnight"), std::string::npos) << user;
  EXPECT_NE(user.find("DefaultLanguage=French"), std::string::npos) << user;
}

TEST(ShippedImagePanel, TheAboutWindowShowsTheSkinsLogoAndTheLanguagesNotice) {
  InstallImage image = InstallImage::FromHostFolder(InstallImage::BuiltImageFolder());
  image.UserSkin = u"Daylight";
  image.UserLanguage = u"German";
  PanelScenario scenario({}, image);
  PanelProcess& panel = scenario.Start();
  panel.Click(u"Menu3Image");
  skins::TAboutForm* about = nullptr;
  // The application's list owns the forms and about only points into it; the cast picks the about
  // form out by its type.
  for (const auto& form : panel.Form().App().Forms()) {
    if (auto* found = dynamic_cast<skins::TAboutForm*>(form.get())) about = found;
  }
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(about->Visible());
  EXPECT_EQ(about->Caption(), u"Info");
  EXPECT_TRUE(about->AboutLabel->Caption().starts_with(u"Tonvex Audio Panel 1.0 - Klangeinstellungen"));
  EXPECT_EQ(PictureName(*about->LOGOQXImage), u"Daylight\\AboutLogo.png");
  EXPECT_EQ(about->LOGOQXImage->Width(), 57);
  // PostMessage only queues the close, so the panel must come to rest before the form is checked.
  // The form is still read afterwards, which relies on closing to hide it and not to destroy it.
  panel.Backend().PostMessage(about->Handle(), gui::Msg::WM_CLOSE, 0, 0);
  scenario.WaitIdle();
  EXPECT_FALSE(about->Visible());
}

}  // namespace
}  // namespace tonvex::scenario
