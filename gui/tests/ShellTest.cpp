// The tray icon, pop-up menus, file dialogs and folder listing.
#include <gtest/gtest.h>

#include "gui/DirectoryList.h"
#include "gui/Dialogs.h"
#include "gui/ImageList.h"
#include "gui/Menu.h"
#include "gui/TrayIcon.h"
#include "gui/tests/GuiFixture.h"

namespace tonvex::gui {
namespace {

using testing::GuiFixture;

class ShellTest : public ::testing::Test, public GuiFixture {
 protected:
  // The bases are built before the members, so the application is ready when the form is created
  // on it.
  ShellTest() : form(app.CreateForm<TForm>()) {}
  TForm& form;
};

TEST_F(ShellTest, TrayIconShowsItsIconAndHintAndRestoresOnDoubleClick) {
  TImageList& list = form.Create<TImageList>(u"ImageList");
  TIcon icon;
  std::vector<uint8_t> ico = gui::testing::MakeIcon();
  icon.LoadFromBytes(ico);
  list.AddIcon(icon);
  // The second icon makes index 1 valid.
  list.AddIcon(icon);
  TCTrayIcon& tray = form.Create<TCTrayIcon>(u"CTrayIcon");
  tray.SetIcons(&list);
  tray.SetIconIndex(1);
  tray.SetHint(u"Tonvex 7.1");
  tray.MinimizeToTray = true;
  // Setting the icon, index and hint must not show anything before SetVisible.
  EXPECT_FALSE(backend.TrayIcon(tray.CallbackWindow()).has_value());
  tray.SetVisible(true);
  auto shown = backend.TrayIcon(tray.CallbackWindow());
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->Hint, u"Tonvex 7.1");
  EXPECT_EQ(shown->Icon, list.Icon(1));
  for (int i = 0; i < 20; ++i) list.AddIcon(icon);  // the icon shown does not move
  // Both sides are fetched again, so the tray and the grown list must still agree on entry 1.
  EXPECT_EQ(backend.TrayIcon(tray.CallbackWindow())->Icon, list.Icon(1));

  // The form has to be visible first, or finding it hidden after Minimize would prove nothing.
  form.Show();
  app.Minimize();  // with MinimizeToTray only the icon remains
  EXPECT_FALSE(app.ApplicationWindowVisible());
  EXPECT_FALSE(backend.Window(form.Handle())->Visible);

  int dblClicks = 0;
  tray.OnDblClick = [&](TComponent&) { ++dblClicks; };
  // The message is only queued here; the handler and the restore run in ProcessMessages.
  backend.PostTrayMouse(tray, Msg::WM_LBUTTONDBLCLK);
  app.ProcessMessages();
  EXPECT_EQ(dblClicks, 1);
  EXPECT_FALSE(app.Minimized());
  EXPECT_TRUE(app.ApplicationWindowVisible());
  EXPECT_TRUE(backend.Window(form.Handle())->Visible);
  // Restoring must also bring the form to the front, not just make it visible.
  EXPECT_EQ(backend.Foreground(), form.Handle());
}

TEST_F(ShellTest, RightButtonReleaseOnTheTrayIconPopsTheMenuAndClicksTheChoice) {
  TPopupMenu& menu = form.Create<TPopupMenu>(u"PopupMenu");
  TMenuItem& skins = menu.Items().Add(u"Skin");
  TMenuItem& blue = skins.Add(u"&Blue");
  TMenuItem& close = menu.Items().Add(u"Close");
  std::vector<std::u16string> clicked;
  blue.OnClick = [&](TComponent& sender) { clicked.push_back(static_cast<TMenuItem&>(sender).Caption); };
  close.OnClick = [&](TComponent&) { clicked.push_back(u"Close"); };
  // The second menu answer below picks this item, so its handler must stay silent although it is
  // set.
  close.Enabled = false;
  TCTrayIcon& tray = form.Create<TCTrayIcon>(u"CTrayIcon");
  tray.PopupMenu = &menu;
  tray.SetVisible(true);

  backend.SetCursor({1200, 1000});
  // The answers are used in turn, one for each menu that pops up. The first finds Blue by its
  // command from the top of the menu, although it sits inside the Skin submenu; the second picks
  // the disabled Close.
  backend.MenuAnswers.push_back([&](TPopupMenu& m) { return m.Items().FindCommand(blue.Command()); });
  backend.MenuAnswers.push_back([&](TPopupMenu&) { return &close; });
  backend.PostTrayMouse(tray, Msg::WM_RBUTTONUP);
  backend.PostTrayMouse(tray, Msg::WM_RBUTTONUP);
  backend.PostTrayMouse(tray, Msg::WM_RBUTTONDOWN);  // only the release pops it
  app.ProcessMessages();

  // Three messages were posted, but the button press adds no third menu.
  ASSERT_EQ(backend.Popups().size(), 2u);
  // The menu opens at the cursor position set above.
  EXPECT_EQ(backend.Popups()[0].Screen, (TPoint{1200, 1000}));
  // The caption keeps its ampersand, and the missing "Close" shows that the second choice ran no
  // handler.
  EXPECT_EQ(clicked, (std::vector<std::u16string>{u"&Blue"}));  // a disabled item does nothing
  EXPECT_EQ(blue.ParentItem(), &skins);
}

TEST_F(ShellTest, FileDialogsCarryTheirSettingsAndKeepTheLastName) {
  TSaveDialog& save = form.Create<TSaveDialog>(u"SaveDialog");
  save.Filter = u"Profile (*.ini)|*.ini";
  save.InitialDir = u"C:\\Users\\User\\Documents";
  save.FileName = u"Default.ini";
  save.DefaultExt = u"ini";
  save.OverwritePrompt = true;
  // Runs inside Execute, where it checks the request and then answers with the name the user would
  // have chosen.
  backend.FileDialogAnswers.push_back([](const CFileDialogRequest& r) {
    EXPECT_TRUE(r.Save);
    EXPECT_TRUE(r.OverwritePrompt);
    EXPECT_EQ(r.Filter, u"Profile (*.ini)|*.ini");
    EXPECT_EQ(r.InitialDir, u"C:\\Users\\User\\Documents");
    EXPECT_EQ(r.FileName, u"Default.ini");
    return std::optional<std::u16string>(u"C:\\Users\\User\\Documents\\Mine.ini");
  });
  EXPECT_TRUE(save.Execute());
  // The chosen path replaces the suggested "Default.ini".
  EXPECT_EQ(save.FileName, u"C:\\Users\\User\\Documents\\Mine.ini");

  // The only queued answer has been used up, so this call gets none.
  EXPECT_FALSE(save.Execute());  // cancelled: the name of the last use stays
  EXPECT_EQ(save.FileName, u"C:\\Users\\User\\Documents\\Mine.ini");
  // Requests are logged from index 0, so this is the second one: it must start from the path
  // chosen the first time.
  EXPECT_EQ(backend.FileDialogs().at(1).Request.FileName, u"C:\\Users\\User\\Documents\\Mine.ini");

  TOpenDialog& open = form.Create<TOpenDialog>(u"OpenDialog");
  // No answer is queued here either; only the kind of request matters.
  open.Execute();
  EXPECT_FALSE(backend.FileDialogs().at(2).Request.Save);
}

TEST_F(ShellTest, DirectoryListGivesAncestorsThenSubFoldersInListingOrder) {
  // Outer folders come first, because CreateFolder fails when the parent does not exist.
  files.CreateFolder(u"C:\\App");
  files.CreateFolder(u"C:\\App\\Skin");
  files.CreateFolder(u"C:\\App\\Skin\\Blue");
  files.CreateFolder(u"C:\\App\\Skin\\Red");
  // A file among the folders, which the list must leave out.
  files.WriteWholeFile(u"C:\\App\\Skin\\readme.txt", {'x'});

  // The trailing backslash must make no difference: the folder itself appears once, without it, as
  // the last of the ancestors, and only the root keeps its own.
  EXPECT_EQ(DirectoryListItems(files, u"C:\\App\\Skin\\"),
            (std::vector<std::u16string>{u"C:\\", u"C:\\App", u"C:\\App\\Skin", u"C:\\App\\Skin\\Blue",
                                         u"C:\\App\\Skin\\Red"}));
  // A folder that cannot be listed gives only its ancestors.
  EXPECT_EQ(DirectoryListItems(files, u"C:\\App\\None").size(), 3u);
}

}  // namespace
}  // namespace tonvex::gui
