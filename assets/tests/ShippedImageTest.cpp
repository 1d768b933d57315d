// The install image the build makes, laid out on a simulated machine: every
// shipped skin and language read as the panel reads them, and the panel
// started from the image with each of them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

#include "gui/Convert.h"
#include "gui/Picture.h"
#include "gui/Region.h"
#include "platform/Text.h"
#include "tests/scenario/PanelScenario.h"

namespace tonvex::scenario {
namespace {

// Checks the built install image against what the panel needs from it. The fixture tests write the
// image to a simulated machine and read its profile files, pictures and regions through the
// machine's ports: an entry is read as one string, cut at its commas, and for pictures turned into
// a loaded picture with bounds. The key tables and the two name lists drive the loops, so a new
// skin, language or key is covered once it is added there. The ShippedImagePanel tests start the
// whole panel instead and look at its form, tray and configuration.
const std::u16string_view kSkins[] = {u"Midnight", u"Daylight"};
const std::u16string_view kLanguages[] = {u"English", u"German", u"French"};
// Pictures of the main window must lie inside this size, and the background picture and the
// region's bounding rectangle must have exactly this size, so a skin of another size fails here.
constexpr int32_t kWindowWidth = 800;
constexpr int32_t kWindowHeight = 500;

// The section is part of the lookup, as a key may occur in more than one: LogoImage stands in both
// Main and About, with a different window to fit into. The views point at string literals, so the
// tables own no text.
struct KeysOfSection {
  std::u16string_view Section;
  std::vector<std::u16string_view> Keys;
};

// Every picture key of a skin by section (the special keys apart).
const KeysOfSection kPictureKeys[] = {
    {u"Main",
     {u"MainFormImage", u"CloseImageUp", u"CloseImageDown", u"MinimizeImageUp", u"MinimizeImageDown",
      u"DeviceActiveImage", u"Menu1ImageUp", u"Menu1ImageDown", u"Menu2ImageUp", u"Menu2ImageDown", u"Menu3ImageUp",
      u"Menu3ImageDown", u"LogoImage", u"LedImageUp", u"LedImageDown", u"BackNotebook", u"PageEQUpImage",
      u"PageEffectUpImage", u"PageMicUpImage", u"PageVirtual7p1UpImage", u"PageEQDownImage", u"PageEffectDownImage",
      u"PageMicDownImage", u"PageVirtual7p1DownImage"}},
    {u"EQ",
     {u"Back_EQImage", u"EQEQENImageUp", u"EQEQENImageDown", u"EQ3DENImageUp", u"EQ3DENImageDown",
      u"EQResetImageUp", u"EQResetImageDown", u"EQS1ImageUp", u"EQS1ImageDown", u"EQS2ImageUp", u"EQS2ImageDown",
      u"EQS3ImageUp", u"EQS3ImageDown", u"EQS4ImageUp", u"EQS4ImageDown", u"EQButtonLineImage1",
      u"EQButtonLineImage2", u"EQButtonLineImage3", u"EQButtonLineImage4", u"EQButtonLineImage5",
      u"EQGraduationImage", u"EQ60HzBarImage", u"EQ300HzBarImage", u"EQ1200HzBarImage", u"EQ3600HzBarImage",
      u"EQ12000HzBarImage", u"EQ60HzSliderImage", u"EQ300HzSliderImage", u"EQ1200HzSliderImage",
      u"EQ3600HzSliderImage", u"EQ12000HzSliderImage"}},
    {u"3D",
     {u"Back_3DImage", u"D33DENImageUp", u"D33DENImageDown", u"D3FBMImageUp", u"D3FBMImageDown", u"D3ResetImageUp",
      u"D3ResetImageDown", u"D3LChannelImage", u"D3RChannelImage", u"D3ConnectionImage", u"D3AlphaIndepImage",
      u"D3AlphaDepImage", u"D3AlphaInvImage", u"D3BetaIndepImage", u"D3BetaDepImage", u"D3BetaInvImage",
      u"D3ButtonLineImage1", u"D3ButtonLineImage2", u"D3LAlphaGraduationImage", u"D3LBetaGraduationImage",
      u"D3RAlphaGraduationImage", u"D3RBetaGraduationImage", u"D3LAlphaBarImage", u"D3LBetaBarImage",
      u"D3RAlphaBarImage", u"D3RBetaBarImage", u"D3LAlphaSliderImage", u"D3LBetaSliderImage",
      u"D3RAlphaSliderImage", u"D3RBetaSliderImage"}},
    {u"Effect",
     {u"Back_EffectImage", u"EffectButtonNonImageUp", u"EffectButtonNonImageDown", u"EffectButtonTheaterImageUp",
      u"EffectButtonTheaterImageDown", u"EffectButtonBathroomImageUp", u"EffectButtonBathroomImageDown",
      u"EffectButtonLivingroomImageUp", u"EffectButtonLivingroomImageDown", u"EffectButtonStoneGalleryImageUp",
      u"EffectButtonStoneGalleryImageDown", u"EffectButtonLineImage1", u"EffectButtonLineImage2",
      u"EffectButtonLineImage3", u"EffectButtonLineImage4", u"EffectPicNonImage", u"EffectPicTheaterImage",
      u"EffectPicBathroomImage", u"EffectPicLivingroomImage", u"EffectPicStoneGalleryImage", u"EffectPanel"}},
    {u"Mic",
     {u"Back_MicImage", u"MicBoostImageUp", u"MicBoostImageDown", u"MicMuteImageUp", u"MicMuteImageDown",
      u"MicButtonLineImage", u"MicPicImage", u"MicProgressImage", u"MicGainImage", u"MicGraduationImage",
      u"MicBarImage", u"MicSliderImage", u"MicValueImage", u"MicPanel"}},
    {u"Virtual7ch1",
     {u"Back_Virtual7p1Image", u"VirtualEnableImageUp", u"VirtualEnableImageDown", u"VirtualClockwiseUpImage",
      u"VirtualClockwiseDownImage", u"VirtualCounterclockwiseUpImage", u"VirtualCounterclockwiseDownImage",
      u"VirtualEnlargeUpImage", u"VirtualEnlargeDownImage", u"VirtualNarrowUpImage", u"VirtualNarrowDownImage",
      u"VirtualResetUpImage", u"VirtualResetDownImage", u"VirtualPicImage", u"VirtualCImage", u"VirtualLImage",
      u"VirtualLSImage", u"VirtualLBImage", u"VirtualRBImage", u"VirtualRSImage", u"VirtualRImage",
      u"VirtualSUBImage", u"VirtualPanel"}},
    {u"About", {u"LogoImage"}},
};

// Every key of a language by section.
const KeysOfSection kLabelKeys[] = {
    {u"Main",
     {u"LabelMenu1", u"LabelMenu2", u"LabelMenu3", u"LabelPageEQ", u"LabelPage3D", u"LabelPageEffect",
      u"LabelPageMic", u"LabelPageVirtual7ch1", u"LabelActive", u"LabelUnDriver", u"LabelUnactive", u"LabelSync",
      u"LabelSetting", u"LabelSX", u"LabelFeatures", u"LabelCompanyName", u"LabelWarning"}},
    {u"EQ",
     {u"LabelEQEnable", u"LableEQ3DEnable", u"LabelEQReset", u"LabelEQS1", u"LabelEQS2", u"LabelEQS3", u"LabelEQS4",
      u"LabelEQ60Hz", u"LabelEQ300Hz", u"LabelEQ1200Hz", u"LabelEQ3600Hz", u"LabelEQ12000Hz"}},
    {u"3D",
     {u"Label3DEnable", u"Label3DFBM", u"Label3DReset", u"Label3DLeftChannel", u"Label3DRightChannel",
      u"Label3DConnection"}},
    {u"Effect",
     {u"LabelEffectNothing", u"LabelEffectTheater", u"LabelEffectBathroom", u"LabelEffectLivingroom",
      u"LabelEffectStoneGallery"}},
    {u"Mic", {u"LabelMicBoost", u"LabelMicMute", u"LabelMicGain", u"LabelMicValue"}},
    {u"Virtual7ch1",
     {u"Label7ch1Enable", u"LabelVirtualClockwise", u"LabelVirtualCounterclockwise", u"LabelVirtualEnlarge",
      u"LabelVirtualNarrow", u"Label7ch1Reset"}},
    {u"About", {u"LabelAbout"}},
};

// Cuts at each comma without trimming or quoting, so n commas give n + 1 fields: "a,,5" gives "a",
// "" and "5". An empty value still gives one empty field, which is why callers may read element 0
// unasked.
std::vector<std::u16string> Fields(std::u16string_view value) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = value.find(u',', start);
    // Without a further comma, comma is npos and the count is far too large; substr cuts it to
    // what is left, so the last field needs no case of its own.
    fields.emplace_back(value.substr(start, comma - start));
    if (comma == std::u16string_view::npos) return fields;
    // After a trailing comma start equals the value's size, which find and substr both accept: the
    // next round adds one empty field and returns.
    start = comma + 1;
  }
}

// A placed picture as the panel shows it: the given bounds, else the picture's size.
struct Placed {
  // Relative to the skin's folder, and kept so that a test can load the file of the same name from
  // another folder.
  std::u16string File;
  // Right and Bottom are left plus width and top plus height, so they lie one past the last pixel.
  gui::TRect Bounds;
  gui::TPicture Picture;
};

// The shipped image on a simulated machine, read through its ports as the panel reads it.
class ShippedImage : public testing::Test {
 protected:
  // gtest makes a new fixture for each test, so each one reads from a machine of its own that has
  // the image before the test body starts.
  void SetUp() override { image.Write(machine); }

  // A missing key gives the empty default and so looks the same as a key with no value; the label
  // test's check for an empty value catches both.
  std::u16string Read(std::u16string_view file, std::u16string_view section, std::u16string_view key) {
    return machine.Platform().Profile.GetString(file, section, key, u"", 256);
  }
  // ProgramFolder is joined without a separator and so must end in one, while the folder returned
  // here does not: callers add the backslash before a file name.
  std::u16string SkinFolder(std::u16string_view skin) { return image.ProgramFolder + u"Skin\\" + std::u16string(skin); }
  std::u16string SkinSetting(std::u16string_view skin) { return SkinFolder(skin) + u"\\SkinSetting.ini"; }
  std::u16string LanguageFile(std::u16string_view language) {
    return image.ProgramFolder + u"Language\\" + std::u16string(language) + u"\\Language.ini";
  }

  // Takes the entry as file, left, top, width, height, where all but the file may be absent. For a
  // 20 x 140 picture, "Track.png,30,172" gives bounds 30, 172, 50, 312, and
  // "Track.png,30,172,,100" gives 30, 172, 50, 272.
  Placed Place(std::u16string_view skin, std::u16string_view section, std::u16string_view key) {
    const std::vector<std::u16string> f = Fields(Read(SkinSetting(skin), section, key));
    Placed placed;
    placed.File = f[0];
    placed.Picture.LoadFromFile(machine.Platform().Files, SkinFolder(skin) + u"\\" + f[0]);
    // A field that is absent and one that is there but empty both take the fallback, so a width
    // can be left out while a height is given.
    auto field = [&](size_t i, int32_t otherwise) { return i < f.size() && !f[i].empty() ? gui::StrToInt(f[i]) : otherwise; };
    const int32_t left = field(1, 0);
    const int32_t top = field(2, 0);
    // The picture must be loaded by now, because its own size stands in for a width or height the
    // entry leaves out.
    placed.Bounds = {left, top, left + field(3, placed.Picture.Width()), top + field(4, placed.Picture.Height())};
    return placed;
  }
  // Converts every field with no fallback, so it suits only entries made wholly of numbers.
  // Callers compare the whole vector or check its size before they index it.
  std::vector<int32_t> Numbers(std::u16string_view skin, std::u16string_view section, std::u16string_view key) {
    std::vector<int32_t> numbers;
    for (const std::u16string& field : Fields(Read(SkinSetting(skin), section, key))) {
      numbers.push_back(gui::StrToInt(field));
    }
    return numbers;
  }

  sim::SimMachine machine;
  // Read from the host's build folder again for each fixture, so a change to it in one test would
  // not show in the next.
  InstallImage image = InstallImage::FromHostFolder(InstallImage::BuiltImageFolder());
};

TEST_F(ShippedImage, EveryPictureOfEverySkinDecodesInsideTheWindow) {
  for (std::u16string_view skin : kSkins) {
    for (const KeysOfSection& section : kPictureKeys) {
      for (std::u16string_view key : section.Keys) {
        SCOPED_TRACE(ToUtf8(skin) + " " + ToUtf8(section.Section) + " " + ToUtf8(key));
        const Placed placed = Place(skin, section.Section, key);
        // Ends the test at once, since the checks below need a decoded picture to mean anything.
        ASSERT_FALSE(placed.Picture.Empty());
        EXPECT_TRUE(placed.Picture.HasAlpha());
        // Pictures of the About section are placed in the about window's own 479 x 89 area, not in
        // the main window.
        const gui::TRect window = section.Section == u"About" ? gui::TRect{0, 0, 479, 89}
                                                              : gui::TRect{0, 0, kWindowWidth, kWindowHeight};
        EXPECT_GE(placed.Bounds.Left, window.Left);
        EXPECT_GE(placed.Bounds.Top, window.Top);
        // Right and Bottom are exclusive, so a picture may end exactly on the window's edge: left
        // 700 with width 100 gives 800 and passes.
        EXPECT_LE(placed.Bounds.Right, window.Right);
        EXPECT_LE(placed.Bounds.Bottom, window.Bottom);
        // The link-mode pictures come again from the 3D folder once the mode changes.
        if (key.starts_with(u"D3Alpha") || key.starts_with(u"D3Beta")) {
          // The comparison is case-sensitive, so D3AlphaIndepImage does not end in "DepImage" and
          // needs its own suffix. The graduation, bar and slider keys start with D3L or D3R and
          // never get this far.
          if (key.ends_with(u"IndepImage") || key.ends_with(u"DepImage") || key.ends_with(u"InvImage")) {
            gui::TPicture again;
            again.LoadFromFile(machine.Platform().Files, SkinFolder(skin) + u"\\3D\\" + placed.File);
            // Compares decoded pixels, so the two files may differ as bytes but not as pictures.
            EXPECT_EQ(again.Pixels().Data, placed.Picture.Pixels().Data);
          }
        }
      }
    }
    // The whole entry must be the single number 0; a second field would make the vectors differ.
    EXPECT_EQ(Numbers(skin, u"Main", u"BevelLine"), std::vector<int32_t>{0});
  }
}

// A slider's Top moves from the travel's top to top + length; the track's
// groove must run under the knob's centre over exactly that way.
TEST_F(ShippedImage, SlidersTravelAlongTheirTracks) {
  struct Group {
    // Also decides below where the travel's top and length come from.
    std::u16string_view Section;
    // Tracks[i] belongs to Knobs[i]. The loop counts the tracks and uses the same index for the
    // knobs, so both lists need the same order and length.
    std::vector<std::u16string_view> Tracks;
    std::vector<std::u16string_view> Knobs;
  };
  const Group groups[] = {
      {u"EQ",
       {u"EQ60HzBarImage", u"EQ300HzBarImage", u"EQ1200HzBarImage", u"EQ3600HzBarImage", u"EQ12000HzBarImage"},
       {u"EQ60HzSliderImage", u"EQ300HzSliderImage", u"EQ1200HzSliderImage", u"EQ3600HzSliderImage",
        u"EQ12000HzSliderImage"}},
      {u"3D",
       {u"D3LAlphaBarImage", u"D3LBetaBarImage", u"D3RAlphaBarImage", u"D3RBetaBarImage"},
       {u"D3LAlphaSliderImage", u"D3LBetaSliderImage", u"D3RAlphaSliderImage", u"D3RBetaSliderImage"}},
      {u"Mic", {u"MicBarImage"}, {u"MicSliderImage"}},
  };
  for (std::u16string_view skin : kSkins) {
    // Both slider entries hold two numbers, the travel's top and then its length.
    const std::vector<int32_t> eq = Numbers(skin, u"EQ", u"EQSlider");
    const std::vector<int32_t> mic = Numbers(skin, u"Mic", u"MicSlider");
    // The sizes are asserted because elements 0 and 1 are indexed from here on.
    ASSERT_EQ(eq.size(), 2u);
    ASSERT_EQ(mic.size(), 2u);
    // The 3D sliders' drag range is fixed at 105 to 225 and takes the equalizer's length.
    EXPECT_EQ(eq[1], 120) << "3D travel 105 to 225";
    for (const Group& group : groups) {
      // The equalizer and the microphone have their tops in the skin; the 3D group has no such
      // entry and uses the fixed 105.
      const int32_t top = group.Section == u"EQ" ? eq[0] : group.Section == u"Mic" ? mic[0] : 105;
      const int32_t length = group.Section == u"Mic" ? mic[1] : eq[1];
      for (size_t i = 0; i < group.Tracks.size(); ++i) {
        SCOPED_TRACE(ToUtf8(skin) + " " + ToUtf8(group.Tracks[i]));
        const Placed track = Place(skin, group.Section, group.Tracks[i]);
        const Placed knob = Place(skin, group.Section, group.Knobs[i]);
        EXPECT_EQ(track.Bounds.Top, top);
        // The track covers the knob at both ends of its way. With a travel of 120 from 105 and a
        // knob 20 high, the knob's Top ends at 225 and its lower edge at 245, so the track must be
        // 140 high.
        EXPECT_EQ(track.Bounds.Height(), length + knob.Bounds.Height());
        // Equal left edges and widths keep the knob exactly over its track, as only its Top
        // changes with the travel.
        EXPECT_EQ(track.Bounds.Left, knob.Bounds.Left);
        EXPECT_EQ(track.Bounds.Width(), knob.Bounds.Width());
        // The place the skin gives the knob must be one it can be dragged to, both ends included.
        EXPECT_GE(knob.Bounds.Top, top);
        EXPECT_LE(knob.Bounds.Top, top + length);
        // The groove: opaque at the knob centre's highest and lowest points.
        const int32_t middle = track.Picture.Width() / 2;
        // Rows are counted from the track's top. With a knob 20 high and a travel of 120, its
        // centre runs from row 10 to row 130 of the track's 140.
        const int32_t half = knob.Bounds.Height() / 2;
        // The top byte of a pixel is its alpha; 128 and above counts as opaque, the same limit the
        // window shape test uses.
        EXPECT_GE(track.Picture.Pixels().At(middle, half) >> 24, 128u);
        EXPECT_GE(track.Picture.Pixels().At(middle, half + length) >> 24, 128u);
      }
    }
    // The level meter fills the width the skin gives it, inside its trough.
    const Placed meter = Place(skin, u"Mic", u"MicProgressImage");
    const Placed trough = Place(skin, u"Mic", u"MicGainImage");
    EXPECT_EQ(Numbers(skin, u"Mic", u"MicProgressLength"), std::vector<int32_t>{meter.Picture.Width()});
    EXPECT_GE(meter.Bounds.Left, trough.Bounds.Left);
    EXPECT_LE(meter.Bounds.Right, trough.Bounds.Right);
  }
}

// The speakers' top-left corners circle VirtualCenter; a dragged speaker must
// stay 10 pixels inside VirtualPicImage, and the layout motions move them
// between 10 and 111 pixels from the centre.
TEST_F(ShippedImage, TheSpeakersCircleStaysOnTheRoomPicture) {
  const std::u16string_view speakers[] = {u"VirtualCImage",  u"VirtualLImage",  u"VirtualLSImage", u"VirtualLBImage",
                                          u"VirtualRBImage", u"VirtualRSImage", u"VirtualRImage",  u"VirtualSUBImage"};
  for (std::u16string_view skin : kSkins) {
    SCOPED_TRACE(ToUtf8(skin));
    // Holds three numbers: x and y of the circle's centre, then its radius.
    const std::vector<int32_t> centre = Numbers(skin, u"Virtual7ch1", u"VirtualCenter");
    ASSERT_EQ(centre.size(), 3u);
    const int32_t cx = centre[0];
    const int32_t cy = centre[1];
    const gui::TRect room = Place(skin, u"Virtual7ch1", u"VirtualPicImage").Bounds;
    for (std::u16string_view key : speakers) {
      const Placed speaker = Place(skin, u"Virtual7ch1", key);
      const int32_t w = speaker.Bounds.Width();
      const int32_t h = speaker.Bounds.Height();
      // The picture's middle lies on the room's middle.
      EXPECT_EQ(cx + w / 2, room.Left + room.Width() / 2);
      EXPECT_EQ(cy + h / 2, room.Top + room.Height() / 2);
      // Tries 72 directions at three distances, the two extremes of the motions and the skin's own
      // radius, which makes 216 places for each speaker.
      for (int degree = 0; degree < 360; degree += 5) {
        for (double distance : {10.0, static_cast<double>(centre[2]), 111.0}) {
          const double angle = degree * std::numbers::pi / 180;
          // The cast drops the fraction, so places are whole pixels: with cx 300, 180 degrees and
          // distance 111, x is 189. The sine is subtracted below because y grows downwards, which
          // makes the angles run anticlockwise on screen.
          const auto x = static_cast<int32_t>(cx + std::cos(angle) * distance);
          const auto y = static_cast<int32_t>(cy - std::sin(angle) * distance);
          // The left limit is exclusive and the others are inclusive: with room.Left at 100, x =
          // 110 fails and 111 passes, while y may equal room.Top + 10.
          EXPECT_TRUE(room.Left + 10 < x && x + w <= room.Right - 10) << ToUtf8(key) << " at " << degree;
          EXPECT_TRUE(y >= room.Top + 10 && y + h <= room.Bottom - 10) << ToUtf8(key) << " at " << degree;
        }
      }
      // Where the skin puts it is on the circle of its radius (or half of it, the subwoofer's).
      const double d = std::hypot(speaker.Bounds.Left - cx, speaker.Bounds.Top - cy);
      // The tolerance covers whole-pixel coordinates: dropping a fraction in both x and y moves a
      // corner by less than 1.42 pixels.
      EXPECT_NEAR(d, key == u"VirtualSUBImage" ? centre[2] / 2.0 : centre[2], 1.5) << ToUtf8(key);
    }
  }
}

// The window shape is the background's opaque pixels, pixel for pixel, and
// the region's bounding rectangle gives the window its 800 x 500.
TEST_F(ShippedImage, TheWindowShapeIsTheBackgroundsOutline) {
  for (std::u16string_view skin : kSkins) {
    SCOPED_TRACE(ToUtf8(skin));
    const auto bytes = machine.Platform().Files.ReadWholeFile(SkinFolder(skin) + u"\\MainForm_Frame.rgn");
    ASSERT_TRUE(bytes.has_value());
    const gui::CRegionParse parse = gui::ParseRegionData(*bytes);
    // The region is used only after a good parse, as all that follows asks it for points.
    ASSERT_EQ(parse.Result, gui::RegionParseResult::Ok);
    EXPECT_EQ(parse.Region.Bounds, (gui::TRect{0, 0, kWindowWidth, kWindowHeight}));
    const Placed background = Place(skin, u"Main", u"MainFormImage");
    // The size is asserted before the loops, which read pixels up to column 799 and row 499.
    ASSERT_EQ(background.Picture.Width(), kWindowWidth);
    ASSERT_EQ(background.Picture.Height(), kWindowHeight);
    // Counts the pixels outside the shape, so that a background opaque almost everywhere cannot
    // pass as a shaped window.
    int32_t outside = 0;
    for (int32_t y = 0; y < kWindowHeight; ++y) {
      for (int32_t x = 0; x < kWindowWidth; ++x) {
        const bool opaque = (background.Picture.Pixels().At(x, y) >> 24) >= 128;
        outside += opaque ? 0 : 1;
        // An assertion, so the test stops at the first differing pixel instead of reporting up to
        // 400000 of them.
        ASSERT_EQ(parse.Region.Contains({x, y}), opaque) << x << "," << y;
      }
    }
    // A real shape: the corners are cut.
    EXPECT_FALSE(parse.Region.Contains({0, 0}));
    EXPECT_FALSE(parse.Region.Contains({kWindowWidth - 1, kWindowHeight - 1}));
    EXPECT_GT(outside, 200);
  }
}

TEST_F(ShippedImage, EveryLabelOfEveryLanguageReadsAsTheLoaderTakesIt) {
  for (std::u16string_view language : kLanguages) {
    const std::u16string file = LanguageFile(language);
    // The colours and the font size must convert without a fallback; TryStrToInt gives no value
    // for text that is not a number, and so for a missing key as well.
    for (std::u16string_view key : {u"ColorUp", u"ColorDown", u"FontSize"}) {
      EXPECT_TRUE(gui::TryStrToInt(Read(file, u"GlobalFont", key)).has_value()) << ToUtf8(key);
    }
    EXPECT_EQ(Read(file, u"GlobalFont", u"Font"), u"Tahoma");
    for (const KeysOfSection& section : kLabelKeys) {
      for (std::u16string_view key : section.Keys) {
        SCOPED_TRACE(ToUtf8(language) + " " + ToUtf8(key));
        const std::u16string value = Read(file, section.Section, key);
        ASSERT_FALSE(value.empty());
        const std::vector<std::u16string> f = Fields(value);
        // The limit holds for each field and not for the whole entry, and it covers LabelWarning
        // too, since that key is skipped only afterwards.
        for (const std::u16string& field : f) EXPECT_LE(field.size(), 127u);
        if (key == u"LabelWarning") continue;  // a message, no label
        // Indexes count from 0 while the failure message counts from 1. Fields 0 and 3 are left
        // out, so they may hold any text.
        for (size_t i : {1, 2, 4, 5, 6, 7, 8, 9}) {
          // An absent or empty field is accepted here; only one that is filled in has to be a
          // number.
          if (i < f.size() && !f[i].empty()) {
            EXPECT_TRUE(gui::TryStrToInt(f[i]).has_value()) << i + 1;
          }
        }
        // A label whose text is "(null)" needs no placement, so the checks on position end here
        // for it.
        if (f[0] == u"(null)") continue;
        // Seven fields are the least that make f[5] and f[6], read next, exist.
        ASSERT_GE(f.size(), 7u) << "a shown label is placed";
        const int32_t width = section.Section == u"About" ? 479 : kWindowWidth;
        EXPECT_LT(gui::StrToInt(f[5]), width);
        EXPECT_LT(gui::StrToInt(f[6]), kWindowHeight);
        // The 3D panel stands beside every page, and so do its captions.
        if (section.Section == u"3D") {
          // The tenth field must be there and be 0: for a shorter entry the empty text stands in
          // and the comparison fails.
          EXPECT_EQ(f.size() > 9 ? f[9] : u"", u"0");
        }
      }
    }
  }
}

// Users' files come in every encoding the profile reader knows: the shipped
// ones show three, and their non-ASCII texts read back whole.
TEST_F(ShippedImage, LanguagesInTheirEncodingsWithTheirCaptions) {
  struct Case {
    std::u16string_view Language;
    // The byte order mark the file starts with: FF FE for UTF-16 little-endian, EF BB BF for
    // UTF-8, and nothing for a file without one.
    std::vector<uint8_t> Mark;
    std::u16string_view Caption;
    std::u16string_view Active;
  };
  const Case cases[] = {
      {u"English", {}, u"English", u"Device connected"},
      {u"German", {0xFF, 0xFE}, u"Deutsch", u"Ger\u00E4t verbunden"},
      {u"French", {0xEF, 0xBB, 0xBF}, u"Fran\u00E7ais", u"Appareil connect\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Language));
    const auto bytes = machine.Platform().Files.ReadWholeFile(LanguageFile(c.Language));
    ASSERT_TRUE(bytes.has_value());
    // An empty Mark compares equal to anything, so for English it is the ASCII check below that
    // says something about the file.
    EXPECT_TRUE(std::equal(c.Mark.begin(), c.Mark.end(), bytes->begin()));
    if (c.Mark.empty()) {
      EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(), [](uint8_t b) { return b < 0x80; })) << "plain ASCII";
    }
    // The map's keys are the language folders' names and its values the captions, so German is
    // looked up and Deutsch comes back.
    EXPECT_EQ(Read(image.ConfigPath(), u"MultiLanguageFolderMap", c.Language), c.Caption);
    EXPECT_EQ(Fields(Read(LanguageFile(c.Language), u"Main", u"LabelActive"))[0], c.Active);
  }
}

// The panel from the shipped image: the catalogue the tool made accepts the
// default device, and the image's hint and icon reach the tray; with every
// skin and language named in the user's settings.
TEST(ShippedImagePanel, StartsWithEverySkinAndLanguage) {
  // Reads in binary mode so that no byte is translated; a file that cannot be opened gives an
  // empty vector.
  const auto bytes = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  };
  const std::vector<uint8_t> icon = bytes(InstallImage::BuiltImageFolder() / "TonvexPanel.ico");
  for (std::u16string_view skin : kSkins) {
    for (std::u16string_view language : kLanguages) {
      SCOPED_TRACE(ToUtf8(skin) + " " + ToUtf8(language));
      // Each of the six pairs gets its own image and scenario, and the user's choices are set
      // before the scenario is built from the image.
      InstallImage image = InstallImage::FromHostFolder(InstallImage::BuiltImageFolder());
      image.UserSkin = skin;
      image.UserLanguage = language;
      PanelScenario scenario({}, image);
      PanelProcess& panel = scenario.Start();
      // Asserted first, because the form, window and tray asked for below belong to a running
      // panel.
      ASSERT_FALSE(panel.Ended());
      EXPECT_EQ(panel.Form().Settings.DeviceActive, 1);
      EXPECT_TRUE(panel.MainWindow().Visible);
      const auto tray = panel.Tray();
      ASSERT_TRUE(tray.has_value());
      EXPECT_EQ(tray->Hint, u"Tonvex Audio Panel");
      ASSERT_NE(tray->Icon, nullptr);
      // Compares the icon file's whole bytes, so another icon with the same look would not pass.
      EXPECT_EQ(tray->Icon->Bytes(), icon);
      // The broadcast is what makes the panel end, so it has to come before the wait for its exit
      // code.
      scenario.BroadcastExit();
      EXPECT_EQ(panel.WaitForExit(), 0);
    }
  }
}

// A key a test changes reaches the copied configuration, the rest stays as shipped.
TEST(ShippedImagePanel, ChangedKeysReachTheCopiedConfiguration) {
  InstallImage image = InstallImage::FromHostFolder(InstallImage::BuiltImageFolder());
  // Pins one shipped value before anything is changed.
  EXPECT_EQ(image.Value(u"Skin", u"RegionCut"), u"1");
  // Both changes are made on the image before the scenario is built from it, so the panel starts
  // with them in place.
  image.Set(u"Version", u"OldVersion", u"1");
  image.Remove(u"TrayIconHint", u"HintName");
  PanelScenario scenario({}, image);
  PanelProcess& panel = scenario.Start();
  ASSERT_FALSE(panel.Ended());
  EXPECT_EQ(panel.Form().Settings.OldVersion, 1);
  EXPECT_EQ(panel.Form().Settings.DeviceActive, 1) << "the shipped catalogue is kept";
  // A key of the same file that was not touched still has its shipped value.
  EXPECT_EQ(scenario.Machine().Platform().Profile.GetString(image.ConfigPath(), u"MultiLanguageFolderMap", u"French",
                                                              u"", 64),
            u"Fran\u00E7ais");
  // The default "?" can come back only if the key is gone; a key left with an empty value would
  // give empty text.
  EXPECT_EQ(scenario.Machine().Platform().Profile.GetString(image.ConfigPath(), u"TrayIconHint", u"HintName", u"?", 64),
            u"?");
}

}  // namespace
}  // namespace tonvex::scenario
