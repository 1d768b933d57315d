/*
 * Checks that pictures load from files in memory and from plain bytes, and that their pixels come
 * out as 0xAARRGGBB with the top row first. The fixture tests build a file with the bitmap or PNG
 * maker, write it through the fixture and load it back through the application's file port. Failed
 * loads must throw and leave the picture as it was. The icon directory test needs no fixture,
 * since it parses byte blocks directly.
 */
#include <gtest/gtest.h>

#include "gui/Exceptions.h"
#include "gui/Icon.h"
#include "gui/Image.h"
#include "gui/tests/GuiFixture.h"
#include "platform/ByteOrder.h"

namespace tonvex::gui {
namespace {

using testing::GuiFixture;
using testing::MakeBmp;
using testing::MakePng;

// The test framework builds a new object for each test, so files written by one test are not there
// in the next.
class PictureTest : public ::testing::Test, public GuiFixture {};

TEST_F(PictureTest, DecodesBmpAndPngChosenByExtension) {
  // 2 x 2: red, green / blue, white (top row first).
  WriteFile(u"C:\\pics\\a.bmp", MakeBmp(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  // The upper-case extension must still choose the PNG decoder, and the half-transparent second
  // pixel makes HasAlpha true.
  WriteFile(u"C:\\pics\\b.PNG", MakePng(2, 1, {0xFF102030, 0x80FFFFFF}));

  TPicture bmp;
  bmp.LoadFromFile(app.GetFiles(), u"C:\\pics\\a.bmp");
  EXPECT_EQ(bmp.Format(), TPictureFormat::Bitmap);
  ASSERT_EQ(bmp.Width(), 2);
  ASSERT_EQ(bmp.Height(), 2);
  // The file stores no alpha at 24 bits, so the decoder fills in 0xFF.
  EXPECT_EQ(bmp.Pixels().At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(bmp.Pixels().At(1, 0), 0xFF00FF00u);
  EXPECT_EQ(bmp.Pixels().At(0, 1), 0xFF0000FFu);
  EXPECT_FALSE(bmp.HasAlpha());
  // The transparent colour is the bottom-left pixel, in 0x00BBGGRR.
  EXPECT_EQ(bmp.TransparentColor(), 0xFF0000);

  TPicture png;
  png.LoadFromFile(app.GetFiles(), u"C:\\pics\\b.PNG");
  EXPECT_EQ(png.Format(), TPictureFormat::Png);
  ASSERT_EQ(png.Width(), 2);
  EXPECT_EQ(png.Pixels().At(0, 0), 0xFF102030u);
  EXPECT_EQ(png.Pixels().At(1, 0), 0x80FFFFFFu);
  EXPECT_TRUE(png.HasAlpha());
}

TEST_F(PictureTest, DecodesABitmapWithTheOld12ByteHeader) {
  // 2 x 2, 24 bits, bottom row first: white, white / black, white; rows padded to 8 bytes.
  std::vector<uint8_t> bmp = {'B', 'M', 42, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0,  // file header
                              12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 24, 0};           // width, height, planes, bits
  // The header's numbers add up: 14 + 12 bytes put the rows at offset 26, and two rows of 8 bytes
  // end the file at 42. The row stored last is the top one, so its black pixel is expected at (0,
  // 0).
  for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}) bmp.push_back(b);
  TPicture picture;
  picture.LoadFromBytes(TPictureFormat::Bitmap, bmp);
  ASSERT_EQ(picture.Width(), 2);
  ASSERT_EQ(picture.Height(), 2);
  EXPECT_EQ(picture.Pixels().At(0, 0), 0xFF000000u);
  EXPECT_EQ(picture.Pixels().At(1, 1), 0xFFFFFFFFu);
}

TEST_F(PictureTest, UnreadableOrUndecodableFilesRaiseTheFileError) {
  auto png = MakePng(1, 1, {0xFFFFFFFF});
  WriteFile(u"C:\\pics\\png-named.bmp", png);
  // Twenty bytes hold the signature, the length and type of the first chunk, and the width; the
  // header breaks off before the height.
  WriteFile(u"C:\\pics\\cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 20));
  WriteFile(u"C:\\pics\\text.png", {'h', 'e', 'l', 'l', 'o'});
  // The bytes are a good PNG, so only the extension can be the reason for the refusal.
  WriteFile(u"C:\\pics\\picture.gif", png);
  WriteFile(u"C:\\pics\\good.png", MakePng(3, 2, std::vector<uint32_t>(6, 0xFF000000)));
  // A bitmap header that claims 4000 x 4000 pixels in a file of a few bytes.
  auto claims = MakeBmp(1, 1, {0});
  // Width and height are little-endian at offsets 18 and 22: the bytes A0 0F give 0x0FA0, which is
  // 4000.
  claims[18] = claims[22] = 0xA0;
  claims[19] = claims[23] = 0x0F;
  WriteFile(u"C:\\pics\\claims.bmp", claims);

  TPicture picture;
  // This good picture stays in the same object through every failure below, so that the last
  // checks can tell whether one of them changed it.
  picture.LoadFromFile(app.GetFiles(), u"C:\\pics\\good.png");
  const std::u16string invalid[] = {u"C:\\pics\\png-named.bmp", u"C:\\pics\\cut.png", u"C:\\pics\\text.png",
                                    u"C:\\pics\\picture.gif", u"C:\\pics\\claims.bmp"};
  for (const std::u16string& path : invalid) {
    EXPECT_THROW(picture.LoadFromFile(app.GetFiles(), path), EInvalidGraphic);
  }
  try {
    picture.LoadFromFile(app.GetFiles(), u"C:\\pics\\missing.png");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), u"Cannot open file \"C:\\pics\\missing.png\"");
  }
  // Both are the library's file error, and a failed load keeps the old picture.
  EXPECT_THROW(picture.LoadFromFile(app.GetFiles(), u"C:\\pics\\cut.png"), EStreamError);
  // The width and name of good.png show that neither was replaced.
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.FileName(), u"C:\\pics\\good.png");
}

TEST_F(PictureTest, AutoSizedImageTakesThePictureSize) {
  WriteFile(u"C:\\pics\\wide.png", MakePng(4, 2, std::vector<uint32_t>(8, 0xFF00FF00)));
  TForm form(app);
  TImage& image = form.Create<TImage>(u"Image");
  image.SetBounds(5, 6, 50, 60);
  image.LoadPicture(app.GetFiles(), u"C:\\pics\\wide.png");
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 55, 66}));  // AutoSize off: bounds kept
  image.SetAutoSize(true);
  // Turning AutoSize on resizes at once and keeps the corner: 5 + 4 gives 9 and 6 + 2 gives 8.
  EXPECT_EQ(image.BoundsRect(), (TRect{5, 6, 9, 8}));
}

// Builds a 6-byte directory header and one 16-byte entry, 22 bytes in all, with size and offset
// written as given even when they do not fit the file.
std::vector<uint8_t> IconFile(uint8_t width, uint32_t imageSize, uint32_t offset, size_t fileSize) {
  std::vector<uint8_t> out = {0, 0, 1, 0, 1, 0, width, width, 0, 0, 1, 0, 32, 0};
  AppendLe32(out, imageSize);
  AppendLe32(out, offset);
  // Zeros stand in for the image; the maximum keeps a small fileSize from cutting the entry.
  out.resize(std::max(out.size(), fileSize), 0);
  return out;
}

TEST(IconDirectory, EntriesMustLieInsideTheFile) {
  // The image ends exactly at the end of the file, 22 + 40 = 62, which is the largest that fits.
  auto entries = ParseIconDirectory(IconFile(16, 40, 22, 62));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Width, 16);
  EXPECT_EQ(entries[0].BitCount, 32);
  EXPECT_EQ(entries[0].Offset, 22u);
  // The width field is a single byte, in which 0 means 256.
  EXPECT_EQ(ParseIconDirectory(IconFile(0, 40, 22, 62))[0].Width, 256);

  EXPECT_THROW(ParseIconDirectory(IconFile(16, 41, 22, 62)), EInvalidGraphic);          // one byte too long
  // In 32 bits 0xFFFFFFF0 + 40 wraps to 24, which would look like a place inside the file.
  EXPECT_THROW(ParseIconDirectory(IconFile(16, 40, 0xFFFFFFF0u, 62)), EInvalidGraphic);  // offset wraps
  EXPECT_THROW(ParseIconDirectory(std::vector<uint8_t>{0, 0, 1, 0, 9, 0}), EInvalidGraphic);  // 9 entries, none there
  EXPECT_THROW(ParseIconDirectory(std::vector<uint8_t>{0, 0, 2, 0, 1, 0}), EInvalidGraphic);  // a cursor file
}

}  // namespace
}  // namespace tonvex::gui
