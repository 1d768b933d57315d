// The about window of the running panel: opened by the release of its
// button while a device is active, with the language's caption and notice
// and the skin's logo, closed again with the panel going on.

#include <gtest/gtest.h>

#include "gui/Messages.h"
#include "skins/AboutForm.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

// Picks the form by its dynamic type from the application's list. Without one it throws, so a test
// stops with a message instead of using a null pointer.
skins::TAboutForm& AboutOf(PanelProcess& panel) {
  for (const auto& form : panel.Form().App().Forms()) {
    if (auto* about = dynamic_cast<skins::TAboutForm*>(form.get())) return *about;
  }
  throw std::logic_error("the panel has no about window");
}

void CloseAbout(PanelScenario& scenario, PanelProcess& panel) {
  // The close is posted, not called, so WaitIdle has to follow before a caller checks the result.
  panel.Backend().PostMessage(AboutOf(panel).Handle(), gui::Msg::WM_CLOSE, 0, 0);
  scenario.WaitIdle();
}

std::u16string PictureName(const gui::TImage& image) {
  const std::u16string& path = image.Picture().FileName();
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back as
  // the name.
  return path.substr(path.rfind(u'\\') + 1);
}

TEST(AboutWindow, ItsButtonShowsTheLanguagesTextAndTheSkinsLogo) {
  PanelScenario scenario;
  PanelProcess& panel = scenario.Start();
  skins::TAboutForm& about = AboutOf(panel);
  EXPECT_FALSE(about.Visible()) << "created hidden at start-up";
  EXPECT_EQ(about.ClientWidth(), 479);
  EXPECT_EQ(about.ClientHeight(), 89);
  EXPECT_EQ(about.BorderStyle(), gui::TFormBorderStyle::bsDialog);

  panel.Click(u"Menu3Image");
  ASSERT_TRUE(about.Visible());
  EXPECT_TRUE(about.Modal());
  EXPECT_EQ(about.Caption(), u"About");
  EXPECT_TRUE(about.AboutLabel->Visible());
  EXPECT_EQ(about.AboutLabel->Caption(), u"Tonvex Audio Panel for the test's own machine.");
  EXPECT_EQ(about.AboutLabel->Font().Name, u"Tahoma");
  EXPECT_EQ(about.AboutLabel->Font().Color, 0);
  EXPECT_TRUE(about.LOGOQXImage->Visible());
  EXPECT_EQ(PictureName(*about.LOGOQXImage), u"Logo.bmp");
  EXPECT_EQ(about.LOGOQXImage->Left(), 16);
  EXPECT_EQ(about.LOGOQXImage->Width(), 57);
  // Centred on the main window.
  const gui::TForm& main = panel.Form();
  // Each halved width drops its odd pixel, so the two centres may differ by one.
  EXPECT_NEAR(about.Left() + about.Width() / 2, main.Left() + main.Width() / 2, 1);
  EXPECT_NEAR(about.Top() + about.Height() / 2, main.Top() + main.Height() / 2, 1);

  CloseAbout(scenario, panel);
  EXPECT_FALSE(about.Visible());
  EXPECT_FALSE(panel.Ended());
}

TEST(AboutWindow, WithoutTheLanguagesNoticeOrTheSkinsAboutSectionTheyAreHidden) {
  PanelScenario scenario;
  std::string skin(InstallImage::PlainSkinSetting());
  // Cuts from "[About]" up to "[Mic]", which keeps the sections on both sides. It relies on the
  // plain skin having both marks in this order.
  const size_t about = skin.find("[About]");
  skin.erase(about, skin.find("[Mic]") - about);
  scenario.Machine().WriteTextFile(scenario.Image().SkinPath(u"Plain") + u"SkinSetting.ini", skin);
  // Replaces the whole language file with a single label: its text "Info" becomes the window's
  // caption, and no notice is left. It is written before Start, so that the start-up finds it.
  scenario.Machine().WriteTextFile(scenario.Image().ProgramFolder + u"Language\\English\\Language.ini",
                                   "[Main]\r\nLabelMenu3=Info,,,,,700,36\r\n");
  PanelProcess& panel = scenario.Start();
  panel.Click(u"Menu3Image");
  skins::TAboutForm& window = AboutOf(panel);
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Caption(), u"Info");
  EXPECT_FALSE(window.AboutLabel->Visible());
  EXPECT_FALSE(window.LOGOQXImage->Visible());
  CloseAbout(scenario, panel);
}

TEST(AboutWindow, WithoutADeviceTheButtonWarnsInstead) {
  PanelScenario scenario({.DevicePlugged = false});
  PanelProcess& panel = scenario.Start();
  // The answer must be waiting before the click, because the click is what brings up the box.
  panel.Backend().MessageBoxAnswers.push_back([](const gui::CMessageBoxCall&) { return 1; });
  panel.Click(u"Menu3Image");
  EXPECT_FALSE(AboutOf(panel).Visible());
}

}  // namespace
}  // namespace tonvex::scenario
