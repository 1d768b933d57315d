#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/BitBtn.h"
#include "gui/CheckBox.h"
#include "gui/Exceptions.h"
#include "gui/Font.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/ProgressBar.h"
#include "gui/tests/GuiFixture.h"
#include "platform/Text.h"

namespace tonvex::gui {
namespace {

using testing::GuiFixture;

class FormTest : public ::testing::Test, public GuiFixture {
 protected:
  FormTest() : form(app.CreateForm<TForm>()) {
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    form.SetClientSize(800, 500);
  }
  TImage& Image(const char16_t* name, TRect r, TWinControl* parent = nullptr) {
    TImage& image = form.Create<TImage>(name, parent);
    image.SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return image;
  }
  TForm& form;
};

TEST_F(FormTest, TopmostControlSearch) {
  TImage& back = Image(u"Back", {0, 0, 800, 500});
  TImage& lower = Image(u"Lower", {100, 100, 200, 200});
  TImage& upper = Image(u"Upper", {150, 150, 250, 250});
  TImage& hidden = Image(u"Hidden", {300, 300, 400, 400});
  hidden.Hide();
  TPanel& panel = form.Create<TPanel>(u"Panel");
  panel.SetBounds(500, 100, 200, 200);
  TImage& nested = Image(u"Nested", {10, 10, 50, 50}, &panel);
  TBitBtn& button = form.Create<TBitBtn>(u"Button");
  button.SetBounds(600, 400, 100, 30);
  // A skin's position near the integer limit: the control lies under no point.
  TImage& far = form.Create<TImage>(u"Far");
  far.SetBounds(INT32_MAX - 10, INT32_MAX - 10, 100, 100);

  struct Case {
    TPoint At;
    TControl* Found;
  } cases[] = {
      {{160, 160}, &upper},   // later created is on top
      {{120, 120}, &lower},
      {{199, 199}, &upper},
      {{350, 350}, &back},    // hidden ones are passed over
      {{520, 120}, &nested},  // nested controls are searched
      {{660, 120}, &panel},   // the container itself where no child is
      {{650, 410}, &back},    // windowed controls are not candidates
      {{800, 10}, nullptr},   // the right edge is outside
      {{INT32_MAX - 5, INT32_MAX - 5}, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form.FindControlAtPoint(c.At), c.Found) << c.At.X << "," << c.At.Y;
  }
  // Disabled controls are found by the search, but mouse routing passes them over.
  upper.SetEnabled(false);
  EXPECT_EQ(form.FindControlAtPoint({160, 160}), &upper);
  EXPECT_EQ(form.MouseTarget({160, 160}), &lower);
}

TEST_F(FormTest, ASecondComponentOfANameIsRefusedAndTheFirstStays) {
  TImage& first = Image(u"EQ60HzSliderImage", {10, 10, 20, 20});
  const size_t components = form.Components().size();
  const size_t controls = form.Controls().size();
  try {
    form.Create<TLabel>(u"EQ60HzSliderImage");
    FAIL() << "a second EQ60HzSliderImage was taken";
  } catch (const EComponentError& error) {
    EXPECT_EQ(error.Message(), u"A component named EQ60HzSliderImage already exists");
  }
  EXPECT_THROW(form.Create<TBitBtn>(u"EQ60HzSliderImage"), EComponentError);
  EXPECT_EQ(form.Components().size(), components);
  EXPECT_EQ(form.Controls().size(), controls);
  EXPECT_EQ(form.FindComponent(u"EQ60HzSliderImage"), &first);
  EXPECT_EQ(form.FindControlAtPoint({15, 15}), &first);

  // Unnamed components may be many.
  EXPECT_NO_THROW(form.Create<TImage>(u""));
  EXPECT_NO_THROW(form.Create<TImage>(u""));
}

TEST_F(FormTest, ClickReachesTheControlUnderTheCursorWithItsOwnCoordinates) {
  TImage& image = Image(u"CloseImage", {700, 10, 740, 40});
  std::vector<std::u16string> log;
  image.OnMouseDown = [&](TComponent& sender, TMouseButton b, TShiftState shift, int32_t x, int32_t y) {
    EXPECT_EQ(&sender, &image);
    EXPECT_EQ(b, TMouseButton::mbLeft);
    EXPECT_TRUE(shift & Shift::ssLeft);
    log.push_back(u"down " + DecimalText(x) + u"," + DecimalText(y));
  };
  image.OnClick = [&](TComponent&) { log.push_back(u"click"); };
  image.OnMouseUp = [&](TComponent&, TMouseButton, TShiftState, int32_t x, int32_t y) {
    log.push_back(u"up " + DecimalText(x) + u"," + DecimalText(y));
  };
  form.Show();
  backend.PostClick(form, 705, 12);
  app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::u16string>{u"down 5,2", u"click", u"up 5,2"}));

  // Pressed on the control and released elsewhere: the release still goes to it, no click.
  log.clear();
  backend.PostMouse(form, Msg::WM_LBUTTONDOWN, 705, 12, MouseKey::MK_LBUTTON);
  backend.PostMouse(form, Msg::WM_LBUTTONUP, 100, 100);
  app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::u16string>{u"down 5,2", u"up -600,90"}));
}

TEST_F(FormTest, PressOnTheBackgroundGoesToTheFormAndCanStartAWindowDrag) {
  form.SetBounds(100, 100, 800, 500);
  int downs = 0;
  form.OnMouseDown = [&](TComponent& sender, TMouseButton button, TShiftState, int32_t, int32_t) {
    EXPECT_EQ(&sender, &form);
    ++downs;
    if (button == TMouseButton::mbLeft) {
      backend.ReleaseCapture();
      form.Perform(Msg::WM_SYSCOMMAND, SysCommand::SC_DRAGMOVE, 0);
    }
  };
  form.Show();
  backend.DragBy = {30, -20};
  backend.PostMouse(form, Msg::WM_LBUTTONDOWN, 5, 5, MouseKey::MK_LBUTTON);
  app.ProcessMessages();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(backend.DragMoves(), 1);
  EXPECT_EQ(form.Left(), 130);  // the core follows the window the move loop moved
  EXPECT_EQ(form.Top(), 80);

  // The move loop took the release: once the capture is gone, the mouse goes
  // by position again, not to the form that was pressed.
  TImage& image = Image(u"MinimizeImage", {200, 200, 240, 240});
  int moves = 0;
  image.OnMouseMove = [&](TComponent&, TShiftState, int32_t, int32_t) { ++moves; };
  backend.PostMouse(form, Msg::WM_MOUSEMOVE, 210, 210);
  app.ProcessMessages();
  EXPECT_EQ(moves, 1);
}

TEST_F(FormTest, DialogFrameAndCentringOnScreenAndOwner) {
  TForm& dialog = app.CreateForm<TForm>(&form);
  dialog.SetBorderStyle(TFormBorderStyle::bsDialog);
  dialog.SetClientSize(471, 226);
  const TRect frame = HeadlessBackend::kDialogFrame;
  EXPECT_EQ(dialog.Width(), 471 + frame.Left + frame.Right);
  EXPECT_EQ(dialog.Height(), 226 + frame.Top + frame.Bottom);
  EXPECT_EQ(dialog.ClientWidth(), 471);

  form.Position = TPosition::poScreenCenter;
  form.Show();
  EXPECT_EQ(form.BoundsRect(), (TRect{240, 262, 1040, 762}));
  dialog.Position = TPosition::poOwnerFormCenter;
  dialog.Show();
  EXPECT_EQ(dialog.Left(), 240 + (800 - dialog.Width()) / 2);
  EXPECT_EQ(dialog.Top(), 262 + (500 - dialog.Height()) / 2);
  EXPECT_EQ(dialog.ScreenToClient(dialog.ClientToScreen({7, 9})), (TPoint{7, 9}));
}

TEST_F(FormTest, ShowModalRunsUntilAButtonGivesAResultAndEnterPressesTheDefault) {
  TForm& dialog = app.CreateForm<TForm>(&form);
  TBitBtn& ok = dialog.Create<TBitBtn>(u"UninstallBitBtn");
  ok.SetCaption(u"Uninstall");
  ok.SetDefault(true);
  TBitBtn& cancel = dialog.Create<TBitBtn>(u"CancelBitBtn");
  cancel.ModalResult = ModalResult::mrCancel;
  int clicks = 0;
  ok.OnClick = [&](TComponent&) {
    ++clicks;
    dialog.ModalResult = ModalResult::mrOk;
  };
  form.Show();

  // Enter anywhere in the dialog presses the default button. The input is
  // queued before the modal loop starts; the loop waits for it.
  dialog.HandleNeeded();
  backend.PostKey(dialog.Handle(), VirtualKey::VK_RETURN);
  EXPECT_EQ(dialog.ShowModal(), ModalResult::mrOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(backend.Window(form.Handle())->Enabled);  // owner enabled again
  EXPECT_FALSE(dialog.Visible());

  // A native click on Cancel gives its modal result.
  bool ownerDisabledMeanwhile = false;
  app.OnMessage = [&](TMessage& m, bool&) {
    if (m.Msg == Msg::WM_COMMAND) ownerDisabledMeanwhile = !backend.Window(form.Handle())->Enabled;
  };
  backend.PostNativeClick(cancel);
  EXPECT_EQ(dialog.ShowModal(), ModalResult::mrCancel);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ownerDisabledMeanwhile);  // other forms are disabled while the dialog runs
  app.OnMessage = nullptr;

  // Enter on a button that has the focus presses that one, not the default.
  backend.PostKey(cancel.Handle(), VirtualKey::VK_RETURN);
  EXPECT_EQ(dialog.ShowModal(), ModalResult::mrCancel);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, NativeControlsKeepTheirStateAndReachTheBackend) {
  TProgressBar& bar = form.Create<TProgressBar>(u"ProgressBar");
  bar.SetBounds(24, 112, 417, 25);
  bar.SetRange(0, 100);
  bar.SetStep(1);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);  // clamped
  bar.SetPosition(99);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 100);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 1);  // past the end the bar starts over

  TCheckBox& box = form.Create<TCheckBox>(u"CheckBox");
  int boxClicks = 0;
  box.OnClick = [&](TComponent&) { ++boxClicks; };
  form.Show();  // the window and its native children come now
  ASSERT_NE(bar.Handle(), 0u);
  const CHeadlessWindow* barWindow = backend.Window(bar.Handle());
  ASSERT_NE(barWindow, nullptr);
  EXPECT_EQ(barWindow->Owner, form.Handle());
  EXPECT_EQ(barWindow->Bounds, (TRect{24, 112, 441, 137}));

  backend.PostNativeClick(box);
  app.ProcessMessages();
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(boxClicks, 1);
  box.SetEnabled(false);
  EXPECT_FALSE(backend.Window(box.Handle())->Enabled);
  box.SetChecked(false);  // setting it in code runs OnClick too
  EXPECT_EQ(boxClicks, 2);
}

TEST_F(FormTest, RegionAndCloseOfTheMainFormTerminates) {
  CRegion region;
  region.Bounds = {0, 0, 800, 500};
  region.Rects = {{0, 10, 800, 490}};
  form.SetWindowRegion(region);
  form.Show();
  ASSERT_TRUE(backend.Window(form.Handle())->Region.has_value());
  EXPECT_EQ(backend.Window(form.Handle())->Region->Rects.size(), 1u);

  // A block that does not parse leaves the window unshaped.
  EXPECT_EQ(form.SetWindowRegionData(std::vector<uint8_t>(31, 0)), RegionParseResult::TooShort);
  EXPECT_FALSE(backend.Window(form.Handle())->Region.has_value());
  EXPECT_EQ(form.SetWindowRegionData(RegionDataBytes(region)), RegionParseResult::Ok);
  EXPECT_TRUE(backend.Window(form.Handle())->Region.has_value());

  backend.PostMessage(form.Handle(), Msg::WM_CLOSE, 0, 0);
  app.ProcessMessages();
  EXPECT_TRUE(app.Terminated());
}

TEST_F(FormTest, AutoSizedLabelFollowsItsTextAndFont) {
  TLabel& label = form.Create<TLabel>(u"PageEQLabel");
  label.SetFontSize(12);  // 16 pixels at 96 per inch: 8 wide per character here
  label.SetCaption(u"EQ&1");  // the "&" is not drawn
  EXPECT_EQ(label.Width(), 3 * 8);
  label.SetAutoSize(false);
  label.SetCaption(u"Much longer");
  EXPECT_EQ(label.Width(), 24);
}

TEST(FontHeight, PointsToPixelsRoundLikeThePlatformAndNeverOverflow) {
  struct Case {
    int32_t Points;
    int32_t Ppi;
    int32_t height;
  } cases[] = {
      {8, 96, -11},  {10, 120, -17}, {9, 96, -12}, {-12, 96, 16},
      {INT32_MAX, 96, 1},   // too large for 32 bits: the platform's -1, negated
      {INT32_MIN, 72, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontHeightOf(c.Points, c.Ppi), c.height) << c.Points << " at " << c.Ppi;
  }
  EXPECT_EQ(FontSizeOfHeight(-11, 96), 8);
}

}  // namespace
}  // namespace tonvex::gui
