// The main window's own behaviour, driven message by message from the test's
// thread: the window buttons, the mouse on the background, the tray menu, and
// the window procedure's exit and device-change messages. Positions that the
// skin would give the buttons are given by the test.

#include <gtest/gtest.h>

#include "gui/Application.h"
#include "gui/TrayIcon.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/sim/SimMachine.h"
#include "shell/AudioMainForm.h"
#include "shell/DefaultDevice.h"
#include "tests/scenario/InstallImage.h"

namespace tonvex::shell {
namespace {

// Builds the main window on a headless backend and a simulated machine with the default USB device
// present, then feeds it messages and looks at the resulting windows. A posted message waits until
// ProcessMessages runs, while Perform enters the window procedure at once; several tests rely on
// that difference. The members are declared in order of need: the backend takes the machine's
// process, and the application takes the backend and the machine's files.
class MainFormTest : public ::testing::Test {
 protected:
  // The installation and the device are in place before the form is created on the platform. The
  // last call empties the queue of what showing the window posted, so a test begins with its own
  // messages.
  MainFormTest() {
    image.Write(machine);
    machine.DeviceTree().AddUsbAudioDevice(kDefaultVid, kDefaultPid);
    form = &app.CreateForm<TAudioMainForm>(machine.Platform());
    form->Show();
    app.ProcessMessages();
  }

  // Where the skin would put a picture: shown, at these bounds.
  void Place(gui::TControl& control, gui::TRect bounds) {
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    control.Show();
  }
  // The result is dereferenced unchecked, so the id has to be that of an existing window.
  const gui::CHeadlessWindow& Window(gui::WindowId id) { return *backend.Window(id); }
  // The application ends: its quit is posted (and perhaps already taken by the loop).
  bool Ending() { return backend.QuitPosted() || app.Terminated(); }

  sim::SimMachine machine;
  scenario::InstallImage image;
  gui::HeadlessBackend backend{machine.Process()};
  gui::TApplication app{backend, machine.Platform().Files};
  TAudioMainForm* form = nullptr;
};

TEST_F(MainFormTest, CloseHidesToTheTrayAndADoubleClickBringsTheWindowBack) {
  Place(*form->Design.Controls.CloseImage, {766, 10, 790, 34});
  // 770, 20 lies inside the bounds just given, 766 to 790 by 10 to 34.
  backend.PostClick(*form, 770, 20);
  app.ProcessMessages();
  EXPECT_FALSE(Window(form->Handle()).Visible);
  EXPECT_FALSE(Window(app.Handle()).Visible) << "no taskbar button";
  // The icon must outlive the hidden windows, since it is the way back that the second half uses.
  EXPECT_TRUE(backend.TrayIcon(form->Design.CTrayIcon->CallbackWindow()).has_value());
  EXPECT_FALSE(Ending());

  backend.PostTrayMouse(*form->Design.CTrayIcon, gui::Msg::WM_LBUTTONDBLCLK);
  app.ProcessMessages();
  EXPECT_TRUE(Window(form->Handle()).Visible);
  EXPECT_TRUE(Window(app.Handle()).Visible);
  EXPECT_EQ(backend.Foreground(), form->Handle());
}

TEST_F(MainFormTest, MinimizeLeavesTheTaskbarButton) {
  Place(*form->Design.Controls.MinimizeImage, {736, 10, 760, 34});
  backend.PostClick(*form, 740, 20);
  app.ProcessMessages();
  EXPECT_TRUE(app.Minimized());
  // The form disappears as it does on closing, but the application's window stays as a minimized
  // one; that window carries the taskbar button.
  EXPECT_FALSE(Window(form->Handle()).Visible);
  EXPECT_TRUE(Window(app.Handle()).Minimized);
}

// A press on the background, with and without the background picture over it
// (below the page, where the skin puts nothing else).
TEST_F(MainFormTest, LeftPressOnTheBackgroundMovesTheWindowAndRightPressCloses) {
  struct Case {
    const char* Where;
    bool Picture;
  };
  for (const Case& c : {Case{"the form", false}, Case{"MainFormImage", true}}) {
    SCOPED_TRACE(c.Where);
    // With the picture hidden the press lands on the form itself, with it shown on the image; both
    // routes must end in the same move.
    form->Design.Controls.MainFormImage->SetVisible(c.Picture);
    // Read anew in each pass, because the first pass has already moved the window by 30, -20.
    const gui::TRect before = Window(form->Handle()).Bounds;
    // Set before the press, as the move takes place while the press is being handled.
    backend.DragBy = {30, -20};
    backend.PostMouse(*form, gui::Msg::WM_LBUTTONDOWN, 400, 490, gui::MouseKey::MK_LBUTTON);
    app.ProcessMessages();
    EXPECT_EQ(Window(form->Handle()).Bounds.Left, before.Left + 30);
    EXPECT_EQ(Window(form->Handle()).Bounds.Top, before.Top - 20);
    EXPECT_EQ(backend.Capture(), 0u) << "the capture went before the move";
    EXPECT_FALSE(Ending());

    backend.PostMouse(*form, gui::Msg::WM_MBUTTONDOWN, 400, 490, gui::MouseKey::MK_MBUTTON);
    app.ProcessMessages();
    EXPECT_FALSE(Ending()) << "the middle button does nothing";
  }
  // Outside the loop, because it ends the application and no further case could run after it.
  backend.PostMouse(*form, gui::Msg::WM_RBUTTONDOWN, 400, 490, gui::MouseKey::MK_RBUTTON);
  app.ProcessMessages();
  EXPECT_TRUE(Ending());
}

TEST_F(MainFormTest, TheTrayMenusCloseEndsTheProgram) {
  // The answer is queued before the click: the menu asks for it while ProcessMessages is still
  // handling the tray message.
  backend.MenuAnswers.push_back([this](gui::TPopupMenu&) { return form->Design.CloseMenu; });
  backend.PostTrayMouse(*form->Design.CTrayIcon, gui::Msg::WM_RBUTTONUP);
  app.ProcessMessages();
  ASSERT_EQ(backend.Popups().size(), 1u);
  EXPECT_TRUE(Ending());
}

TEST_F(MainFormTest, OnlyTheExitMessageCloses) {
  WindowSystem& windows = machine.Platform().Windows;
  // Registering the same name again returns the same id, which lets the test find out the form's
  // message without a shared constant.
  ASSERT_EQ(form->ExitMessageId, windows.RegisterWindowMessage(u"wm_orv52xxapp_exit"));
  form->Perform(windows.RegisterWindowMessage(u"WM_SOMETHING_ELSE"), 0, 0);
  app.ProcessMessages();
  EXPECT_FALSE(Ending());
  form->Perform(form->ExitMessageId, 0, 0);
  // No ProcessMessages stands between the call and this check, so a merely posted close would not
  // have been handled yet.
  EXPECT_TRUE(Ending()) << "WM_CLOSE was sent, not posted";
}

TEST_F(MainFormTest, ADeviceChangeLetsPendingMessagesThroughBeforeItReturns) {
  backend.PostMessage(form->Handle(), gui::Msg::WM_CLOSE, 0, 0);
  // The close is already queued and the test does not run the queue itself, so only the handler of
  // this message can have taken it.
  form->Perform(DeviceChange::Message, 0x0007, 0);  // DBT_DEVNODES_CHANGED
  EXPECT_TRUE(Ending()) << "the queued WM_CLOSE was handled inside";
}

TEST_F(MainFormTest, TheWindowIsTheDesignsBorderless800By500CentredOnTheScreen) {
  const gui::CHeadlessWindow& window = Window(form->Handle());
  EXPECT_EQ(window.Bounds.Width(), 800);
  EXPECT_EQ(window.Bounds.Height(), 500);
  EXPECT_EQ(form->ClientWidth(), 800);
  EXPECT_EQ(form->BorderStyle(), gui::TFormBorderStyle::bsNone);
  EXPECT_TRUE(form->DoubleBuffered);
  const gui::TRect area = backend.WorkArea();
  // Centring uses the work area and whole-number division: an area 1024 wide starting at 0 gives
  // (1024 - 800) / 2 = 112.
  EXPECT_EQ(window.Bounds.Left, area.Left + (area.Width() - 800) / 2);
  EXPECT_EQ(window.Bounds.Top, area.Top + (area.Height() - 500) / 2);
  EXPECT_EQ(form->Caption(), u"TonvexPanel");
}

}  // namespace
}  // namespace tonvex::shell
