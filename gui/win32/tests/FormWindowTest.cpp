// A borderless form with a stretched background, a PNG, two bitmaps and two
// labels, looked at on the screen: pictures at their places, transparency,
// label text and colours, the window region, and real clicks.

#include "gui/win32/tests/WindowHarness.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/Bevel.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/Region.h"
#include "gui/win32/tests/ScreenShot.h"

namespace tonvex::gui::win32::test {
namespace {

constexpr int kLeft = 300;
constexpr int kTop = 200;
constexpr int kWidth = 240;
constexpr int kHeight = 160;

// 0x00BBGGRR from the #RRGGBB the test pictures were made with.
constexpr uint32_t Rgb(uint32_t rrggbb) {
  return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

// bg.bmp: 16 x 16 in four 8 x 8 quadrants, stretched over the whole client area.
constexpr uint32_t kTopLeft = Rgb(0x204060);
constexpr uint32_t kTopRight = Rgb(0x406020);
constexpr uint32_t kBottomLeft = Rgb(0x602040);
constexpr uint32_t kBottomRight = Rgb(0xA0A0A0);
// two.png: left half red, right half cyan, its top-left 4 x 4 fully transparent.
constexpr uint32_t kPngLeft = Rgb(0xE01010);
constexpr uint32_t kPngRight = Rgb(0x10E0E0);
// solid.bmp: orange; keyed.bmp: magenta (its bottom-left colour) round a blue centre.
constexpr uint32_t kSolid = Rgb(0xFF8000);
constexpr uint32_t kKeyedCentre = Rgb(0x0000C0);
constexpr uint32_t kMagenta = Rgb(0xFF00FF);

constexpr TColor kTitleColor = 0x0000FFFF;  // yellow in the platform's encoding
constexpr TColor kNoteBackground = 0x00808000;

// A region file as a skin carries it (the system's own region data): the
// client area without a notch at its top right, 60 x 40 pixels.
std::vector<uint8_t> NotchedRegionData() {
  UniqueRegion whole(CreateRectRgn(0, 0, kWidth, kHeight));
  UniqueRegion notch(CreateRectRgn(180, 0, kWidth, 40));
  CombineRgn(whole.Get(), whole.Get(), notch.Get(), RGN_DIFF);
  std::vector<uint8_t> bytes(GetRegionData(whole.Get(), 0, nullptr));
  GetRegionData(whole.Get(), static_cast<DWORD>(bytes.size()), reinterpret_cast<RGNDATA*>(bytes.data()));
  return bytes;
}

class TPictureForm : public TForm {
 public:
  explicit TPictureForm(TApplication& app) : TForm(app) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetLeft(kLeft);
    SetTop(kTop);
    SetClientSize(kWidth, kHeight);
    const std::u16string assets = AssetFolder();

    Background = &Create<TImage>(u"MainFormImage");
    Background->SetBounds(0, 0, kWidth, kHeight);
    Background->SetStretch(true);
    Background->LoadPicture(app.GetFiles(), assets + u"bg.bmp");

    Png = &Create<TImage>(u"PngImage");
    Png->SetBounds(20, 20, 1, 1);
    Png->SetAutoSize(true);
    Png->LoadPicture(app.GetFiles(), assets + u"two.png");

    Solid = &Create<TImage>(u"SolidImage");
    Solid->SetBounds(150, 20, 12, 12);
    Solid->LoadPicture(app.GetFiles(), assets + u"solid.bmp");

    Keyed = &Create<TImage>(u"KeyedImage");
    Keyed->SetBounds(150, 100, 12, 12);
    Keyed->SetTransparent(true);
    Keyed->LoadPicture(app.GetFiles(), assets + u"keyed.bmp");

    Frame = &Create<TBevel>(u"Bevel");
    Frame->SetBounds(125, 50, 50, 20);
    Frame->SetShape(TBevelShape::bsBox);
    Frame->SetStyle(TBevelStyle::bsLowered);

    Title = &Create<TLabel>(u"TitleLabel");
    Title->SetAutoSize(false);
    Title->SetBounds(10, 90, 100, 24);
    Title->SetTransparent(true);
    Title->SetFont(TFont{u"Tahoma", 14, kTitleColor, FontStyle::fsBold});
    Title->SetCaption(u"WWWW");

    Wrapped = &Create<TLabel>(u"WrappedLabel");
    Wrapped->SetAutoSize(false);
    Wrapped->SetBounds(10, 115, 30, 45);
    Wrapped->SetTransparent(true);
    Wrapped->SetWordWrap(true);
    Wrapped->SetFont(TFont{u"Tahoma", 8, 0x0000FF00, FontStyle::fsBold});
    Wrapped->SetCaption(u"WW WW WW");

    Note = &Create<TLabel>(u"NoteLabel");
    Note->SetAutoSize(false);
    Note->SetBounds(130, 130, 100, 20);
    Note->SetTransparent(false);
    Note->SetColor(kNoteBackground);
    Note->SetFont(TFont{u"Tahoma", 10, clWhite, FontStyle::fsBold});
    Note->SetCaption(u"MM");
  }

  TImage* Background;
  TImage* Png;
  TImage* Solid;
  TImage* Keyed;
  TBevel* Frame;
  TLabel* Title;
  TLabel* Wrapped;
  TLabel* Note;
};

class FormWindowTest : public ::testing::Test, protected WindowTest {
 protected:
  void SetUp() override {
    form = &app.CreateForm<TPictureForm>();
    form->Show();
    ASSERT_TRUE(form->HandleAllocated());
    // Above any other test's windows on the same display, so clicks and pixels are ours.
    SetWindowPos(Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(PumpUntil(app, [&] { return ScreenAt(60, 60) == kTopLeft; }))
        << "the form never showed its background; pixel is " << std::hex << ScreenAt(60, 60);
  }

  HWND Hwnd() const { return reinterpret_cast<HWND>(form->Handle()); }
  // A pixel of the screen at a point of the form's client area.
  static uint32_t ScreenAt(int x, int y) { return ScreenShot(RECT{kLeft + x, kTop + y, kLeft + x + 1, kTop + y + 1}).At(kLeft + x, kTop + y); }
  static ScreenShot ShotOfForm() { return ScreenShot(RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight}); }

  TPictureForm* form = nullptr;
};

TEST_F(FormWindowTest, PicturesShowTheirPixelsAtTheirPlaces) {
  EXPECT_EQ(form->Png->Width(), 16) << "AutoSize takes the picture's size";
  struct Case {
    const char* What;
    int x, y;
    uint32_t color;
  };
  const Case cases[] = {
      {"background, top-left quadrant", 60, 60, kTopLeft},
      {"background, top-right quadrant", 200, 40, kTopRight},
      {"background, bottom-left quadrant", 60, 140, kBottomLeft},
      {"background, bottom-right quadrant", 200, 120, kBottomRight},
      {"background stretched: quadrant edge at 120", 119, 79, kTopLeft},
      {"background stretched: quadrant edge at 120", 120, 80, kBottomRight},
      {"PNG left half", 24, 30, kPngLeft},
      {"PNG right half", 33, 30, kPngRight},
      {"PNG transparent corner shows the background", 21, 21, kTopLeft},
      {"bitmap", 156, 26, kSolid},
      {"transparent bitmap: its key colour shows the background", 151, 101, kBottomRight},
      {"transparent bitmap: its other pixels show", 155, 105, kKeyedCentre},
      {"opaque label fills its colour", 228, 147, static_cast<uint32_t>(kNoteBackground)},
      {"lowered bevel: dark top", 150, 50, GetSysColor(COLOR_BTNSHADOW)},
      {"lowered bevel: dark left", 125, 60, GetSysColor(COLOR_BTNSHADOW)},
      {"lowered bevel: light bottom", 150, 69, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"lowered bevel: light right", 174, 60, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {"a bevel leaves its inside alone", 150, 60, kTopRight},
  };
  const ScreenShot shot = ShotOfForm();
  for (const Case& c : cases) {
    EXPECT_LE(ColorDistance(shot.At(kLeft + c.x, kTop + c.y), c.color), 2)
        << c.What << " at " << c.x << "," << c.y << ": " << std::hex << shot.At(kLeft + c.x, kTop + c.y);
  }
  EXPECT_FALSE(shot.Contains(RECT{kLeft + 150, kTop + 100, kLeft + 162, kTop + 112}, kMagenta, 8))
      << "the key colour of a transparent bitmap is left out";
}

TEST_F(FormWindowTest, LabelsShowTheirTextInTheirFontColour) {
  const ScreenShot shot = ShotOfForm();
  const RECT title{kLeft + 10, kTop + 90, kLeft + 110, kTop + 114};
  // Font rendering differs between systems: any pixel of the colour inside the box will do.
  EXPECT_TRUE(shot.Contains(title, Rgb(0xFFFF00), 24)) << "yellow text in the title label";
  EXPECT_TRUE(shot.Contains(title, kBottomLeft, 0)) << "a transparent label shows the picture below it";
  const RECT note{kLeft + 130, kTop + 130, kLeft + 230, kTop + 150};
  EXPECT_TRUE(shot.Contains(note, Rgb(0xFFFFFF), 24)) << "white text in the note label";
  // Three words, two of which are wider than the label: one a line, so the third line has text.
  const RECT thirdLine{kLeft + 10, kTop + 115 + 2 * 12, kLeft + 40, kTop + 160};
  EXPECT_TRUE(shot.Contains(thirdLine, Rgb(0x00FF00), 24)) << "a word-wrapped label breaks its text into lines";
}

TEST_F(FormWindowTest, ChangedControlsAreRedrawn) {
  form->Solid->Hide();
  form->Title->SetFontColor(0x00FF0000);  // blue
  ASSERT_TRUE(PumpUntil(app, [&] { return ScreenAt(156, 26) == kTopRight; })) << "a hidden picture leaves its place";
  const ScreenShot shot = ShotOfForm();
  const RECT title{kLeft + 10, kTop + 90, kLeft + 110, kTop + 114};
  EXPECT_TRUE(shot.Contains(title, Rgb(0x0000FF), 24));
  EXPECT_FALSE(shot.Contains(title, Rgb(0xFFFF00), 24));
}

TEST_F(FormWindowTest, DraggingTheBackgroundMovesTheShapedWindow) {
  // What the panel does on a press on its background: let the system move the window with the mouse.
  bool moving = false;
  form->Background->OnMouseDown = [&](TComponent&, TMouseButton button, TShiftState, int32_t, int32_t) {
    if (button != TMouseButton::mbLeft) return;
    moving = true;
    backend.ReleaseCapture();
    form->Perform(WM_SYSCOMMAND, SysCommand::SC_DRAGMOVE, 0);
  };
  // Shaped, as the panel's main window is.
  form->SetWindowRegion(ParseRegionData(NotchedRegionData()).Region);
  // The move runs its own loop until the button comes up: move the mouse and let go from inside it.
  int step = 0;
  TimerProbe probe([&] {
    if (!moving) return false;
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (step < 3) {
      ++step;
      SetCursorPos(kLeft + 60 + 10 * step, kTop + 60 + 5 * step);
      input.mi.dwFlags = MOUSEEVENTF_MOVE;
      SendInput(1, &input, sizeof(INPUT));
      return false;
    }
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(INPUT));
    return true;
  });
  SetCursorPos(kLeft + 60, kTop + 60);
  INPUT press{};
  press.type = INPUT_MOUSE;
  press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &press, sizeof(INPUT));

  ASSERT_TRUE(PumpUntil(app, [&] { return probe.Done() && form->Left() == kLeft + 30; }))
      << "the window is at " << form->Left() << "," << form->Top();
  EXPECT_EQ(form->Top(), kTop + 15);
  RECT window{};
  GetWindowRect(Hwnd(), &window);
  EXPECT_EQ(window.left, kLeft + 30) << "the form's bounds follow the window";
  EXPECT_EQ(window.top, kTop + 15);
}

TEST_F(FormWindowTest, RegionFileShapesTheWindow) {
  const std::vector<uint8_t> bytes = NotchedRegionData();
  ASSERT_GT(bytes.size(), sizeof(RGNDATAHEADER));
  const std::u16string path = AssetFolder() + u"MainForm_Frame.rgn";
  ASSERT_TRUE(files.WriteWholeFile(path, bytes));

  const auto read = files.ReadWholeFile(path);
  ASSERT_TRUE(read.has_value());
  CRegionParse parsed = ParseRegionData(*read);
  ASSERT_EQ(parsed.Result, RegionParseResult::Ok);
  form->SetWindowRegion(parsed.Region);

  // Outside the region the screen shows what lies behind the window: nothing but the root.
  ASSERT_TRUE(PumpUntil(app, [&] { return ScreenAt(210, 20) != kTopRight; })) << "the notch never opened";
  const ScreenShot shot = ShotOfForm();
  EXPECT_GT(ColorDistance(shot.At(kLeft + 210, kTop + 20), kTopRight), 2) << "inside the notch";
  EXPECT_LE(ColorDistance(shot.At(kLeft + 170, kTop + 20), kTopRight), 2) << "beside the notch";
  EXPECT_LE(ColorDistance(shot.At(kLeft + 210, kTop + 60), kTopRight), 2) << "below the notch";
  UniqueRegion current(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(Hwnd(), current.Get()), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(current.Get(), 210, 20));
  EXPECT_TRUE(PtInRegion(current.Get(), 170, 20));

  form->SetWindowRegion(std::nullopt);
  EXPECT_TRUE(PumpUntil(app, [&] { return ScreenAt(210, 20) == kTopRight; })) << "without a region the notch closes";
}

TEST_F(FormWindowTest, ClicksReachTheTopmostPictureUnderTheCursor) {
  struct Press {
    std::u16string Control;
    TMouseButton Button;
    int x, y;
  };
  std::vector<Press> presses;
  int pngClicks = 0;
  for (TImage* image : {form->Background, form->Png}) {
    image->OnMouseDown = [&presses](TComponent& sender, TMouseButton button, TShiftState, int32_t x, int32_t y) {
      presses.push_back({sender.Name, button, x, y});
    };
  }
  form->Png->OnClick = [&](TComponent&) { ++pngClicks; };

  ClickAt(kLeft + 28, kTop + 30);
  ASSERT_TRUE(PumpUntil(app, [&] { return pngClicks == 1; })) << "the click never reached the picture";
  ClickAt(kLeft + 60, kTop + 140, true);
  ASSERT_TRUE(PumpUntil(app, [&] { return presses.size() == 2; }));

  EXPECT_EQ(presses[0].Control, u"PngImage") << "the picture lies above the background";
  EXPECT_EQ(presses[0].Button, TMouseButton::mbLeft);
  EXPECT_EQ(presses[0].x, 8) << "positions are the control's own";
  EXPECT_EQ(presses[0].y, 10);
  EXPECT_EQ(presses[1].Control, u"MainFormImage");
  EXPECT_EQ(presses[1].Button, TMouseButton::mbRight);
  EXPECT_EQ(presses[1].x, 60);
  EXPECT_EQ(presses[1].y, 140);
  EXPECT_EQ(pngClicks, 1) << "a right click is no click";
}

}  // namespace
}  // namespace tonvex::gui::win32::test
