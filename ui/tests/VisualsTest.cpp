/*
 * Checks how skin and language records reach the controls. ApplySkinImage and ApplyLabelStyle are
 * tried on single controls, LayoutPage on the whole window, where page, settings and records
 * together decide what is visible. The fixtures build on each other: the base supplies a form and
 * a skin folder with one small picture, one derived fixture adds a label with a known look, the
 * other the full set of controls with record maps that start empty. A last test loads the
 * application's icon for the window and the tray.
 */
#include <gtest/gtest.h>

#include "gui/Exceptions.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/tests/GuiFixture.h"
#include "settings/SoundSettings.h"
#include "ui/ApplyLabelStyle.h"
#include "ui/ApplySkinImage.h"
#include "ui/LayoutPage.h"
#include "ui/LoadAppIcons.h"
#include "ui/MainFormTable.h"

namespace tonvex::ui {
namespace {

using gui::TImage;
using gui::TLabel;
using gui::TRect;
using gui::testing::MakePng;

class VisualsTest : public ::testing::Test, public gui::testing::GuiFixture {
 protected:
  VisualsTest()
      : form(app.CreateForm<gui::TForm>()),
        skin{files, u"C:\\Tonvex\\", u"Skin", u"Blue"} {
    // The picture is 4 wide and 2 high, hence 8 pixels. Those two numbers come back in the
    // expected rectangles wherever a control takes the picture's own size.
    WriteFile(u"C:\\Tonvex\\Skin\\Blue\\button.png", MakePng(4, 2, std::vector<uint32_t>(8, 0xFFFF0000)));
  }
  TImage& Image(TRect r, bool autoSize) {
    // The names run ImageA, ImageB and so on, because a form refuses a second component of the
    // same name.
    TImage& image = form.Create<TImage>(u"Image" + std::u16string(1, static_cast<char16_t>(u'A' + count++)));
    image.SetBounds(r.Left, r.Top, r.Width(), r.Height());
    image.SetAutoSize(autoSize);
    return image;
  }
  gui::TForm& form;
  CSkinLocation skin;
  int count = 0;
};

// A record that gives only a file name; its geometry flags stay false until a test sets them.
SkinImage Picture(std::u16string file) {
  SkinImage r;
  r.fileName = std::move(file);
  return r;
}

TEST_F(VisualsTest, ApplySkinImageGeometryRules) {
  struct Case {
    const char* What;
    // Rectangles are left, top, right, bottom: {10, 20, 14, 22} is the 4 x 2 picture placed at 10,
    // 20.
    TRect Before;
    bool AutoSizeBefore;
    SkinImage Record;
    TRect After;
    bool AutoSizeAfter;
  };
  SkinImage position = Picture(u"button.png");
  position.leftGiven = position.topGiven = true;
  position.left = 10;
  position.top = 20;
  SkinImage width = Picture(u"button.png");
  width.widthGiven = true;
  width.width = 30;
  SkinImage topOnly = Picture(u"button.png");
  topOnly.topGiven = true;
  topOnly.top = 40;
  SkinImage both = Picture(u"button.png");
  both.widthGiven = both.heightGiven = true;
  both.width = 7;
  both.height = 9;
  // A given size turns automatic sizing off, and a side that is not given keeps its current
  // length. With left 1 and width 30 the right edge is 31 in both width cases. The height stays 60
  // where sizing was off, but is the picture's 2 where it was on, so the bottom is 2 + 2 = 4.
  const Case cases[] = {
      // Only a position: the picture's own size (automatic sizing on).
      {"position only", {1, 2, 51, 62}, false, position, {10, 20, 14, 22}, true},
      // Only a width: sizing stays off, the height is the earlier one.
      {"width only", {1, 2, 51, 62}, false, width, {1, 2, 31, 62}, false},
      {"width after auto size", {1, 2, 51, 62}, true, width, {1, 2, 31, 4}, false},
      // An empty left keeps the left: only the top moves.
      {"top only", {1, 2, 51, 62}, false, topOnly, {1, 40, 5, 42}, true},
      {"both sizes", {1, 2, 51, 62}, true, both, {1, 2, 8, 11}, false},
      {"nothing given", {3, 4, 5, 6}, false, Picture(u"button.png"), {3, 4, 7, 6}, true},
  };
  for (const Case& c : cases) {
    TImage& image = Image(c.Before, c.AutoSizeBefore);
    // Hidden first, so that being visible afterwards is the work of ApplySkinImage.
    image.Hide();
    ApplySkinImage(c.Record, image, skin);
    EXPECT_TRUE(image.Visible()) << c.What;
    EXPECT_EQ(image.BoundsRect(), c.After) << c.What;
    EXPECT_EQ(image.AutoSize(), c.AutoSizeAfter) << c.What;
    EXPECT_EQ(image.Picture().FileName(), u"C:\\Tonvex\\Skin\\Blue\\button.png") << c.What;
  }
}

TEST_F(VisualsTest, ApplySkinImageHidesOnEmptyNameAndRaisesForAMissingPicture) {
  TImage& image = Image({1, 2, 11, 12}, false);
  // The record has a position but no file name.
  SkinImage none;
  none.leftGiven = true;
  none.left = 50;
  ApplySkinImage(none, image, skin);
  EXPECT_FALSE(image.Visible());
  EXPECT_EQ(image.Left(), 50);  // geometry still applies

  EXPECT_THROW(ApplySkinImage(Picture(u"missing.png"), image, skin), gui::EFOpenError);
  // The image was hidden by the call before, so it must have been shown before opening the file
  // failed.
  EXPECT_TRUE(image.Visible());
}

TEST(ScaledFontSize, FactorTableWithRoundHalfToEven) {
  struct Case {
    int32_t Points;
    int32_t Ppi;
    uint8_t Os;
    int32_t Shown;
  } cases[] = {
      {10, 96, 6, 10}, {10, 96, 4, 9}, {10, 120, 6, 8}, {10, 120, 4, 7}, {10, 144, 6, 7}, {10, 144, 4, 7},
      {5, 96, 4, 4},    // 4.5 rounds to the even 4
      {15, 96, 4, 14},  // 13.5 rounds to the even 14
      {25, 120, 4, 18},  // 18.0 exactly
      {8, 192, 6, 4},    // beyond the table the pixel size of 96 per inch is kept
      {INT32_MAX, 72, 6, INT32_MAX},  // a huge size grows at low densities without overflowing
      {INT32_MIN, 48, 4, INT32_MIN},
  };
  for (const Case& c : cases) {
    // Os is converted because a uint8_t would be printed as a character.
    EXPECT_EQ(ScaledFontSize(c.Points, {c.Ppi, c.Os}), c.Shown) << c.Points << "pt at " << c.Ppi << " os " << int(c.Os);
  }
}

class LabelStyleTest : public VisualsTest {
 protected:
  LabelStyleTest() : label(form.Create<TLabel>(u"Label")) {
    label.SetCaption(u"Before");
    // Colour, font name and size start at values that differ from those the records and defaults
    // give, so a value that was kept can be told from one that was set.
    label.SetFontColor(0x123456);
    label.SetFontName(u"Tahoma");
    label.SetFontSize(8);
  }
  TLabel& label;
};

TEST_F(LabelStyleTest, NullTextHidesButColourFontAndGeometryStillApply) {
  LabelStyle r;
  r.text = u"(null)";
  r.colorUpGiven = true;
  r.colorUp = 255;
  r.fontNameGiven = true;
  r.fontName = u"Arial";
  r.fontSizeGiven = true;
  r.fontSize = 10;
  r.leftGiven = r.topGiven = r.widthGiven = r.heightGiven = true;
  r.left = 5;
  r.top = 6;
  r.width = 70;
  r.height = 20;
  // With automatic sizing off, the given width and height decide the bounds: 5 + 70 = 75 and 6 +
  // 20 = 26.
  label.SetAutoSize(false);
  ApplyLabelStyle(r, label, true, {}, {96, 6});
  EXPECT_FALSE(label.Visible());
  // The marker text only hides the label; it is not written into the caption.
  EXPECT_EQ(label.Caption(), u"Before");
  EXPECT_EQ(label.Font().Color, 255);
  EXPECT_EQ(label.Font().Name, u"Arial");
  EXPECT_EQ(label.Font().Size, 10);
  EXPECT_EQ(label.BoundsRect(), (TRect{5, 6, 75, 26}));

  LabelStyle shown;
  shown.text = u"Save";
  ApplyLabelStyle(shown, label, true, {}, {96, 6});
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.Caption(), u"Save");
  // A default-built record is also what the language records return for an unknown key, so a label
  // the language does not mention disappears.
  ApplyLabelStyle(LabelStyle{}, label, true, {}, {96, 6});
  EXPECT_FALSE(label.Visible());  // empty text hides too
}

TEST_F(LabelStyleTest, ColourAndFontFallBackToTheGlobalFont) {
  GlobalFont defaults;
  defaults.ColorUp = 0x00FF00;
  defaults.ColorDown = 0x0000FF;
  defaults.Font = u"Verdana";
  defaults.FontSize = 12;
  GlobalFont none;  // all -1 / empty
  LabelStyle own;
  own.text = u"S1";
  own.colorUpGiven = own.colorDownGiven = true;
  own.colorUp = 0x111111;
  own.colorDown = 0x222222;
  LabelStyle bare;
  bare.text = u"S1";

  struct Case {
    const char* What;
    // The cases refer to the records and fonts above rather than copying them, so those have to
    // outlive the table.
    const LabelStyle& Record;
    bool Up;
    const GlobalFont& Font;
    gui::TColor color;
    std::u16string name;
    int32_t Size;
  } cases[] = {
      {"own up", own, true, defaults, 0x111111, u"Verdana", 12},
      {"own down", own, false, defaults, 0x222222, u"Verdana", 12},
      {"global up", bare, true, defaults, 0x00FF00, u"Verdana", 12},
      {"global down", bare, false, defaults, 0x0000FF, u"Verdana", 12},
      {"neither: kept", bare, true, none, 0x123456, u"Tahoma", 8},
      {"neither down: kept", bare, false, none, 0x123456, u"Tahoma", 8},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the label keeps what the one before set and the two kept cases
    // would then see the wrong values.
    label.SetFontColor(0x123456);
    label.SetFontName(u"Tahoma");
    label.SetFontSize(8);
    ApplyLabelStyle(c.Record, label, c.Up, c.Font, {96, 6});
    EXPECT_EQ(label.Font().Color, c.color) << c.What;
    EXPECT_EQ(label.Font().Name, c.name) << c.What;
    EXPECT_EQ(label.Font().Size, c.Size) << c.What;
  }
  // The record's own size wins over the default and is scaled.
  LabelStyle sized = bare;
  sized.fontSizeGiven = true;
  sized.fontSize = 10;
  // The record's 10 points are used, not the default 12, and 10 * 0.9 = 9.
  ApplyLabelStyle(sized, label, true, defaults, {96, 4});
  EXPECT_EQ(label.Font().Size, 9);
  ApplyLabelStyle(bare, label, true, defaults, {120, 6});
  EXPECT_EQ(label.Font().Size, 10);  // 12 * 0.8 = 9.6
}

TEST_F(LabelStyleTest, ExtremeFontSizesFromTheFileAreShownWithoutOverflow) {
  // At 72 per inch sizes grow by 96 / 72, which would carry both extremes out of range. Nothing
  // exact is expected here, just a visible label whose height is not negative.
  for (int32_t size : {INT32_MAX, INT32_MIN, 0}) {
    LabelStyle r;
    r.text = u"Save";
    r.fontSizeGiven = true;
    r.fontSize = size;
    ApplyLabelStyle(r, label, true, {}, {72, 6});
    EXPECT_TRUE(label.Visible());
    EXPECT_GE(label.Height(), 0);
  }
}

class LayoutPageTest : public VisualsTest {
 protected:
  // The form belongs to the base fixture, which is built first, so the controls can be created on
  // it here.
  LayoutPageTest() : controls(CreateMainFormControls(form)) {}
  // Gives the skin a record under a key. LayoutPage is passed no skin folder, so the file does not
  // have to exist: what counts is the name and the page.
  void Give(std::u16string key, int32_t page, std::u16string file = u"x.png") {
    SkinImage r = Picture(std::move(file));
    r.page = page;
    skinRecords.Images[std::move(key)] = r;
  }
  // The same for a label's language record, where the text takes the place of the file name.
  void Say(std::u16string key, int32_t page, std::u16string text = u"Text") {
    LabelStyle r;
    r.text = std::move(text);
    r.page = page;
    language.Labels[std::move(key)] = r;
  }
  void Layout(int32_t page) { LayoutPage(controls, page, skinRecords, language, settings); }
  MainFormControls controls;
  CSkinRecords skinRecords;
  CLanguageRecords language;
  settings::SoundSettings settings;
};

TEST_F(LayoutPageTest, ShowsControlsOfThePageAndOfEveryPage) {
  Give(u"CloseImageUp", 0);
  // Both records are given, so the result depends on the page and not on whether the boost is on.
  Give(u"MicBoostImageUp", 3);
  Give(u"MicBoostImageDown", 3);
  Give(u"Back_EQImage", 1);
  Give(u"EQS1ImageDown", 1, u"(null)");  // S1 is the start preset: its Down record counts
  Say(u"LabelMicBoost", 3);
  Say(u"LabelMenu1", 0);
  Say(u"LabelEQReset", 1, u"(null)");

  Layout(1);
  EXPECT_TRUE(controls.CloseImage->Visible());
  EXPECT_TRUE(controls.Back_EQImage->Visible());
  EXPECT_FALSE(controls.MicBoostImage->Visible());
  EXPECT_FALSE(controls.MicBoostLabel->Visible());
  EXPECT_TRUE(controls.Menu1Label->Visible());
  EXPECT_FALSE(controls.EQS1Image->Visible());     // "(null)" picture
  EXPECT_FALSE(controls.EQResetLabel->Visible());  // "(null)" text
  EXPECT_FALSE(controls.MinimizeImage->Visible());  // no record at all

  // Laid out again without a reset: the controls of page 1 have to be hidden and those of page 3
  // shown, while the record for page 0 stays visible on both.
  Layout(3);
  EXPECT_TRUE(controls.CloseImage->Visible());
  EXPECT_FALSE(controls.Back_EQImage->Visible());
  EXPECT_TRUE(controls.MicBoostImage->Visible());
  EXPECT_TRUE(controls.MicBoostLabel->Visible());
}

TEST_F(LayoutPageTest, StateRulesPickTheRecordFromTheSettings) {
  Give(u"EQEQENImageDown", 1);  // only the Down picture exists
  Give(u"CloseImageDown", 0);   // a push button takes its Up record: none
  Give(u"PageEQDownImage", 0);  // a tab too, even on its own page
  Give(u"PageMicUpImage", 0);
  Give(u"EffectPicTheaterImage", 2);
  Say(u"LabelActive", 0);
  settings.EqEnabled = 1;
  settings.CurrentPage = 1;
  // Effect 2 picks the Theater record given above; effect 1, set further down, picks one that was
  // not given, and the picture is hidden.
  settings.CurrentEffect = 2;
  settings.DeviceActive = 1;

  Layout(1);
  EXPECT_TRUE(controls.EQEQENImage->Visible());
  EXPECT_FALSE(controls.CloseImage->Visible());
  EXPECT_FALSE(controls.PageEQImage->Visible());
  EXPECT_TRUE(controls.PageMicImage->Visible());
  EXPECT_TRUE(controls.DeviceActiveLabel->Visible());
  Layout(2);
  EXPECT_TRUE(controls.EffectPicImage->Visible());

  // The same records with other settings: each control now looks for a record that does not exist.
  settings.EqEnabled = 0;
  settings.CurrentEffect = 1;
  settings.DeviceActive = 0;  // the unactive record has no text
  Layout(1);
  EXPECT_FALSE(controls.EQEQENImage->Visible());
  EXPECT_FALSE(controls.DeviceActiveLabel->Visible());
  Layout(2);
  EXPECT_FALSE(controls.EffectPicImage->Visible());
}

TEST_F(LayoutPageTest, StartSettingsShowTheLedOnAndPresetS1) {
  // Only the records the start state picks exist: the LED on, preset S1
  // selected, the device absent.
  Give(u"LedImageDown", 0);
  Give(u"EQS1ImageDown", 1);
  // Another preset is selected at the start, so S2 is shown through its Up record.
  Give(u"EQS2ImageUp", 1);
  Say(u"LabelUnactive", 0);
  Layout(1);
  EXPECT_TRUE(controls.LEDImage->Visible());
  EXPECT_TRUE(controls.EQS1Image->Visible());
  EXPECT_TRUE(controls.EQS2Image->Visible());
  EXPECT_TRUE(controls.DeviceActiveLabel->Visible());
}

TEST_F(LayoutPageTest, ThreeDPagePicturesAreLeftAlone) {
  // Shown by hand and then hidden by hand: the layout must leave either state as it finds it.
  controls.D3FBMImage->Show();
  Layout(1);
  EXPECT_TRUE(controls.D3FBMImage->Visible());
  controls.D3FBMImage->Hide();
  // Even a record valid on every page does not bring the picture back.
  Give(u"D3FBMImageUp", 0);
  Layout(5);
  EXPECT_FALSE(controls.D3FBMImage->Visible());
}

TEST_F(VisualsTest, LoadAppIconsSetsTheApplicationAndTrayIcons) {
  std::vector<uint8_t> ico = gui::testing::MakeIcon();
  WriteFile(u"C:\\Tonvex\\Tonvex.ico", ico);
  auto& images = form.Create<gui::TImageList>(u"ImageList");
  // Takes index 0, so that the loaded icon is appended as index 1, the one the tray must switch
  // to.
  images.AddIcon(gui::TIcon{});  // the design-time icon
  auto& tray = form.Create<gui::TCTrayIcon>(u"CTrayIcon");
  LoadAppIcons(app, images, tray, u"C:\\Tonvex\\", u"Tonvex.ico");
  EXPECT_EQ(app.Icon().Bytes(), ico);
  EXPECT_EQ(tray.IconIndex(), 1);
  // Stops the test on a null icon before the next line reads its bytes.
  ASSERT_NE(images.Icon(1), nullptr);
  EXPECT_EQ(images.Icon(1)->Bytes(), ico);
  EXPECT_THROW(LoadAppIcons(app, images, tray, u"C:\\Tonvex\\", u"None.ico"), gui::EFOpenError);
}

}  // namespace
}  // namespace tonvex::ui
