// The shell's parts on a real desktop: the tray icon, its pop-up menu on a
// right-button release, restore on a double-click, and the standard error box.

#include "gui/win32/tests/WindowHarness.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/Exceptions.h"
#include "gui/Icon.h"
#include "gui/ImageList.h"
#include "gui/Menu.h"
#include "gui/TrayIcon.h"
#include "gui/win32/tests/ScreenShot.h"

namespace tonvex::gui::win32::test {
namespace {

// Entry i of texts and of States describes the same menu position. The two skin states stay 0
// until a submenu has been read.
struct MenuSeen {
  std::vector<std::wstring> texts;
  std::vector<UINT> States;
  UINT SkinBlueState = 0;
  UINT SkinRedState = 0;
};

// Reads the open pop-up menu of this process, then clicks its first item.
bool ReadMenuAndClickFirst(MenuSeen& seen) {
  // The system gives pop-up menus the window class #32768. Returning false while there is none
  // makes the TimerProbe ask again at its next tick.
  HWND menuWindow = FindVisibleWindow(L"#32768", true);
  if (menuWindow == nullptr) return false;
  auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  if (menu == nullptr) return false;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    seen.texts.emplace_back(text);
    // For an item that opens a submenu, only the low byte holds flags; the high byte holds the
    // submenu's item count.
    seen.States.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
    // In the menu of this fixture only the skin item has a submenu, with Blue at position 0 and
    // Red at 1.
    if (HMENU sub = GetSubMenu(menu, i)) {
      seen.SkinBlueState = GetMenuState(sub, 0, MF_BYPOSITION);
      seen.SkinRedState = GetMenuState(sub, 1, MF_BYPOSITION);
    }
  }
  RECT item{};
  // With a null window the system finds the pop-up's own window, and the rectangle comes in screen
  // coordinates, which ClickAt needs.
  GetMenuItemRect(nullptr, menu, 0, &item);
  ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  return true;
}

// Whether the shell holds the icon: it changes only icons it has.
bool ShellHasIcon(const TCTrayIcon& tray) {
  // The flags stay 0, so the request names an icon but changes nothing about it; only its success
  // or failure matters.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = reinterpret_cast<HWND>(tray.CallbackWindow());
  data.uID = TCTrayIcon::IconId;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != 0;
}

class ShellTest : public ::testing::Test, protected WindowTest {
 protected:
  void SetUp() override {
    form = &app.CreateForm<TForm>();
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(700, 500, 80, 60);
    icons = &form->Create<TImageList>(u"ImageList");
    TIcon icon;
    icon.LoadFromFile(files, AssetFolder() + u"tray.ico");
    icons->AddIcon(icon);

    menu = &form->Create<TPopupMenu>(u"TrayPopupMenu");
    TMenuItem& restore = menu->Items().Add(u"&Restore");
    restore.OnClick = [this](TComponent&) { ++restoreClicks; };
    menu->Items().Add(u"-");
    TMenuItem& skins = menu->Items().Add(u"&Skin");
    skins.Add(u"Blue").Checked = true;
    skins.Add(u"Red");
    // The hidden item gets no place in the native menu: five items are added, yet four are read,
    // and the exit item stands at position 3.
    menu->Items().Add(u"Hidden").Visible = false;
    menu->Items().Add(u"E&xit").Enabled = false;

    tray = &form->Create<TCTrayIcon>(u"TrayIcon");
    // Pictures, hint and menu are all set before SetVisible(true) below, so the icon is complete
    // when it is first shown.
    tray->SetIcons(icons);
    tray->SetIconIndex(0);
    tray->SetHint(u"Volume panel");
    tray->PopupMenu = menu;
    form->Show();
    tray->SetVisible(true);
  }

  void Notify(uint32_t mouseMessage) {
    // Stands in for the shell's callback: wParam carries the icon's id and lParam the mouse
    // message. Posting returns at once, so the notice is handled in the pump that follows.
    PostMessageW(reinterpret_cast<HWND>(tray->CallbackWindow()), Msg::WM_TRAYNOTIFY, TCTrayIcon::IconId,
                 mouseMessage);
  }
  HWND FormWindow() const { return reinterpret_cast<HWND>(form->Handle()); }

  TForm* form = nullptr;
  TImageList* icons = nullptr;
  TPopupMenu* menu = nullptr;
  TCTrayIcon* tray = nullptr;
  int restoreClicks = 0;
};

TEST_F(ShellTest, TrayIconAppearsAndGoes) {
  EXPECT_TRUE(ShellHasIcon(*tray));
  // Without a desktop tray the system shows its own tray window; on a desktop it is the taskbar's.
  EXPECT_TRUE(PumpUntil(app, [] {
    return FindVisibleWindow(L"__winex11_standalone_tray") != nullptr || FindVisibleWindow(L"Shell_TrayWnd") != nullptr;
  }));
  tray->SetHint(u"Another hint");
  EXPECT_TRUE(ShellHasIcon(*tray)) << "a change keeps the icon";
  tray->SetVisible(false);
  // With the icon removed, a modify request finds nothing under that id and fails.
  EXPECT_FALSE(ShellHasIcon(*tray));
}

TEST_F(ShellTest, RightButtonReleaseOpensThePopupMenuAndItsChoiceIsClicked) {
  MenuSeen seen;
  // The probe must exist before the pump. An open menu runs its own modal loop inside
  // ProcessMessages, so PumpUntil cannot test its condition until the menu closes; the timer still
  // ticks there and makes the choice.
  TimerProbe probe([&] { return ReadMenuAndClickFirst(seen); });
  Notify(WM_RBUTTONUP);
  ASSERT_TRUE(PumpUntil(app, [&] { return restoreClicks == 1; })) << "the menu's item was never clicked";
  EXPECT_TRUE(probe.Done());

  const std::vector<std::wstring> texts{L"&Restore", L"", L"&Skin", L"E&xit"};
  EXPECT_EQ(seen.texts, texts) << "hidden items are left out; accelerators stay marked";
  ASSERT_EQ(seen.States.size(), 4u);
  EXPECT_TRUE(seen.States[1] & MF_SEPARATOR);
  EXPECT_TRUE(seen.States[3] & MF_GRAYED) << "a disabled item is greyed";
  EXPECT_TRUE(seen.SkinBlueState & MF_CHECKED);
  EXPECT_FALSE(seen.SkinRedState & MF_CHECKED);
}

TEST_F(ShellTest, RealRightClickOnTheIconOpensThePopupMenu) {
  // Wine without a desktop tray shows the icons in a window of its own: find
  // our icon there by its yellow centre and click it, so the shell itself
  // sends the callback message.
  HWND trayWindow = nullptr;
  // The assignment inside the condition keeps the window found for the steps below.
  if (!PumpUntil(app, [&] { return (trayWindow = FindVisibleWindow(L"__winex11_standalone_tray")) != nullptr; })) {
    GTEST_SKIP() << "no tray window of the kind Wine shows without a desktop tray";
  }
  RECT area{};
  GetClientRect(trayWindow, &area);
  // ScreenShot and ClickAt both work in screen coordinates, so the client area is converted first.
  MapWindowPoints(trayWindow, nullptr, reinterpret_cast<POINT*>(&area), 2);
  POINT icon{};
  const bool seen = PumpUntil(app, [&] {
    // Each turn takes a new copy, since the icon may be painted later than its window. Yellow is
    // 0x0000FFFF in the 0x00BBGGRR order, and the tolerance of 8 accepts red and green from 247 up
    // and blue up to 8.
    const ScreenShot shot(area);
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (ColorDistance(shot.At(x, y), 0x0000FFFF) <= 8) {
          icon = POINT{x, y};
          return true;
        }
    return false;
  });
  if (!seen) GTEST_SKIP() << "the tray window shows on another display than this program's";

  MenuSeen menuSeen;
  TimerProbe probe([&] { return ReadMenuAndClickFirst(menuSeen); });
  ClickAt(icon.x, icon.y, true);
  ASSERT_TRUE(PumpUntil(app, [&] { return restoreClicks == 1; })) << "the menu never opened or its item never ran";
  EXPECT_EQ(menuSeen.texts.size(), 4u);
}

TEST_F(ShellTest, DoubleClickRestoresTheApplicationHiddenInTheTray) {
  tray->MinimizeToTray = true;
  ASSERT_TRUE(PumpUntil(app, [&] { return IsWindowVisible(FormWindow()) != 0; }));
  tray->Minimize();
  // A window that is merely minimized still counts as visible to IsWindowVisible, so this wait
  // proves that the form is really hidden.
  ASSERT_TRUE(PumpUntil(app, [&] { return !IsWindowVisible(FormWindow()); }));
  EXPECT_TRUE(ShellHasIcon(*tray)) << "only the icon remains";
  Notify(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(PumpUntil(app, [&] { return IsWindowVisible(FormWindow()) != 0; }));
  EXPECT_FALSE(app.Minimized());
}

TEST_F(ShellTest, ApplicationIconGoesToTheApplicationWindowAndTheForms) {
  // No icon at the start, so the non-zero answers below can only come from SetIcon.
  EXPECT_EQ(SendMessageW(FormWindow(), WM_GETICON, ICON_SMALL, 0), 0);
  TIcon icon;
  icon.LoadFromFile(files, AssetFolder() + u"tray.ico");
  app.SetIcon(icon);
  for (HWND window : {FormWindow(), reinterpret_cast<HWND>(app.Handle())}) {
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  }
}

TEST_F(ShellTest, EscapedErrorShowsItsMessageInTheStandardBox) {
  app.SetTitle(u"Volume panel");
  std::wstring text, caption;
  // The probe is set up before HandleException because that call blocks in the box's modal loop;
  // the timer callback is what reads and answers it.
  TimerProbe probe([&] {
    HWND box = FindVisibleWindow(L"#32770", true);
    if (box == nullptr) return false;
    caption = WindowText(box);
    text = WindowText(GetDlgItem(box, 0xFFFF));  // the box's message text
    // Both texts are read before the answer is posted, as the box is gone once it handles IDOK.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  app.HandleException(std::make_exception_ptr(EConvertError(u"'x1' is not a valid integer value")));
  EXPECT_TRUE(probe.Done()) << "the box returns only once it was answered";
  EXPECT_EQ(text, L"'x1' is not a valid integer value");
  EXPECT_EQ(caption, L"Volume panel");
}

}  // namespace
}  // namespace tonvex::gui::win32::test
