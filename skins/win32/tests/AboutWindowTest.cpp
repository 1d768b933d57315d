// The about window as a real window (under Wine): a dialog frame without
// minimize or maximize boxes, a 479 x 89 client area centred on the main
// window, the language's caption and notice and the skin's logo, shown
// modally until it is closed.

#include "gui/win32/Win32Layer.h"

#include <gtest/gtest.h>

#include "gui/win32/tests/WindowHarness.h"
#include "skins/AboutForm.h"
#include "skins/SkinKeys.h"

namespace tonvex::skins {
namespace {

using gui::win32::test::WindowTest;

TEST(AboutWindowOnWindows, ShowsModallyWithItsDesignTextAndLogo) {
  WindowTest t;
  gui::TForm& main = t.app.CreateForm<gui::TForm>();
  main.SetBorderStyle(gui::TFormBorderStyle::bsNone);
  main.SetClientSize(800, 500);
  main.Position = gui::TPosition::poScreenCenter;
  main.Show();
  TAboutForm& about = t.app.CreateForm<TAboutForm>(main);

  ui::CLanguageRecords language;
  language.Labels[u"LabelMenu3"].text = u"About Tonvex";
  language.Labels[u"LabelAbout"].text = u"The notice of the language.";
  ui::CSkinRecords skin;
  skin.Images[std::u16string(kAboutLogoRecord)].fileName = u"bg.bmp";
  // The test pictures' folder stands for a skin: <program>\assets\.\bg.bmp.
  std::u16string folder = gui::win32::test::AssetFolder();
  folder.resize(folder.size() - std::u16string(u"assets\\").size());
  const ui::CSkinLocation location{t.files, folder, u"assets", u"."};
  about.PrepareAbout(language, skin, location, {96, 6});

  bool seen = false;
  gui::win32::test::TimerProbe probe([&] {
    HWND window = reinterpret_cast<HWND>(about.Handle());
    if (window == nullptr || !IsWindowVisible(window)) return false;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_NE(style & WS_DLGFRAME, 0);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    RECT client{}, bounds{}, mainBounds{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 479);
    EXPECT_EQ(client.bottom, 89);
    GetWindowRect(window, &bounds);
    GetWindowRect(reinterpret_cast<HWND>(main.Handle()), &mainBounds);
    EXPECT_NEAR((bounds.left + bounds.right) / 2, (mainBounds.left + mainBounds.right) / 2, 1);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (mainBounds.top + mainBounds.bottom) / 2, 1);
    EXPECT_EQ(gui::win32::test::WindowText(window), L"About Tonvex");
    EXPECT_FALSE(IsWindowEnabled(reinterpret_cast<HWND>(main.Handle()))) << "modal: the main window waits";
    seen = true;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return true;
  });
  about.ShowModal();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(about.AboutLabel->Caption(), u"The notice of the language.");
  EXPECT_TRUE(about.LOGOQXImage->Visible());
  EXPECT_FALSE(about.LOGOQXImage->Picture().Empty());
}

}  // namespace
}  // namespace tonvex::skins
