// The uninstaller's native controls on a dialog-framed form: a progress bar,
// a check box and a default button that Enter presses.

#include "gui/win32/tests/WindowHarness.h"

#include <gtest/gtest.h>

#include "gui/BitBtn.h"
#include "gui/CheckBox.h"
#include "gui/ProgressBar.h"

namespace tonvex::gui::win32::test {
namespace {

// Client sizes without the frame: the form asks for them and the first test compares GetClientRect
// with them.
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 120;

class TRemoveForm : public TForm {
 public:
  explicit TRemoveForm(TApplication& app) : TForm(app) {
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetCaption(u"Remove");
    SetClientSize(kClientWidth, kClientHeight);
    Position = TPosition::poScreenCenter;

    Bar = &Create<TProgressBar>(u"ProgressBar");
    Bar->SetBounds(10, 10, 280, 16);
    // The progress bar test reads back this range of 0 to 7 and the position 3, so a change here
    // must be made there too.
    Bar->SetRange(0, 7);
    Bar->SetPosition(3);

    Restart = &Create<TCheckBox>(u"RestartCheckBox");
    Restart->SetBounds(10, 40, 200, 20);
    Restart->SetCaption(u"Restart now");

    Uninstall = &Create<TBitBtn>(u"UninstallBitBtn");
    Uninstall->SetBounds(10, 80, 90, 25);
    Uninstall->SetCaption(u"Uninstall");
    Uninstall->SetDefault(true);
  }
  TProgressBar* Bar;
  TCheckBox* Restart;
  TBitBtn* Uninstall;
};

class NativeControlTest : public ::testing::Test, protected WindowTest {
 protected:
  void SetUp() override {
    form = &app.CreateForm<TRemoveForm>();
    form->Show();
    // A fatal failure in SetUp keeps the test body from running, so no test starts on a window
    // that never became visible.
    ASSERT_TRUE(PumpUntil(app, [&] { return IsWindowVisible(Window(*form)) != 0; }));
  }
  static HWND Window(const TWinControl& control) { return reinterpret_cast<HWND>(control.Handle()); }
  TRemoveForm* form = nullptr;
};

TEST_F(NativeControlTest, ControlsAreChildWindowsAtTheirPlacesInTheClientArea) {
  RECT client{};
  GetClientRect(Window(*form), &client);
  EXPECT_EQ(client.right, kClientWidth) << "the frame is added around the client size";
  EXPECT_EQ(client.bottom, kClientHeight);
  EXPECT_EQ(WindowText(Window(*form)), L"Remove");

  HWND button = Window(*form->Uninstall);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetParent(button), Window(*form));
  RECT bounds{};
  GetWindowRect(button, &bounds);
  // GetWindowRect answers in screen coordinates. A null source window stands for the screen, and
  // the count 2 maps both corners of the rectangle as points, so left and top compare with the 10
  // and 80 given to SetBounds.
  MapWindowPoints(nullptr, Window(*form), reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 80);
  EXPECT_EQ(bounds.right - bounds.left, 90);
  EXPECT_EQ(WindowText(button), L"Uninstall");
  // The button type is a number in the low bits of the style, not a flag, so the mask must come
  // before the comparison.
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "the default button's look";
}

TEST_F(NativeControlTest, ProgressBarShowsRangeAndPosition) {
  HWND bar = Window(*form->Bar);
  PBRANGE range{};
  SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 7);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 3);
  // The step comes first on purpose for the final check: the absolute position 5 must win over
  // whatever the step added.
  form->Bar->StepIt();
  form->Bar->SetPosition(5);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 5);
}

TEST_F(NativeControlTest, CheckBoxClickTogglesOnce) {
  int clicks = 0;
  form->Restart->OnClick = [&](TComponent&) { ++clicks; };
  HWND box = Window(*form->Restart);
  // The click is sent, not posted, so it is handled before the call returns and the state can be
  // checked without pumping.
  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_TRUE(form->Restart->Checked());
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "the box shows the state the core keeps";
  EXPECT_EQ(clicks, 1);
  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_FALSE(form->Restart->Checked());
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(NativeControlTest, EnterPressesTheDefaultButtonWhereverTheFocusIs) {
  int clicks = 0;
  form->Uninstall->OnClick = [&](TComponent&) { ++clicks; };
  // The key is posted to the check box's window, so it passes through the application's loop,
  // which PumpUntil runs. The last argument is a repeat count of one.
  PostMessageW(Window(*form->Restart), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(PumpUntil(app, [&] { return clicks == 1; }));
  EXPECT_FALSE(form->Restart->Checked()) << "Enter is not a click on the focused check box";

  form->Uninstall->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(Window(*form->Uninstall)));
  form->Uninstall->SetCaption(u"Close");
  EXPECT_EQ(WindowText(Window(*form->Uninstall)), L"Close");
}

}  // namespace
}  // namespace tonvex::gui::win32::test
