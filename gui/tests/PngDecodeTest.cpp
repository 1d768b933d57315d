// The PNG decoder on every kind of file a skin may hold, and on files that ask
// for more memory than their picture needs or that lead the decoder astray.
#include <gtest/gtest.h>

#include "gui/Exceptions.h"
#include "gui/Picture.h"
#include "gui/tests/GuiFixture.h"
#include "gui/tests/PngFile.h"

namespace tonvex::gui {
namespace {

using testing::CPngChunk;
using testing::CPngLayout;
using testing::PngData;
using testing::PngFile;
using testing::PngHeader;

uint8_t Pattern(int32_t x, int32_t y, int channel) { return static_cast<uint8_t>(x * 7 + y * 13 + channel * 29); }

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// A palette whose entry i is (i, 255 - i, i / 2) with alpha i.
std::vector<CPngChunk> PaletteChunks() {
  CPngChunk palette{"PLTE", {}};
  CPngChunk alpha{"tRNS", {}};
  for (int i = 0; i < 256; ++i) {
    palette.Data.insert(palette.Data.end(),
                        {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)});
    alpha.Data.push_back(static_cast<uint8_t>(i));
  }
  return {palette, alpha};
}

struct PngKind {
  const char* Name;
  CPngLayout Layout;
  std::vector<CPngChunk> BeforeData;  // after the header
  bool EmptyDataFirst;
  bool HasAlpha;
  uint32_t (*Expected)(int32_t x, int32_t y);
};

// Odd sizes, so that interlace passes end in part rows and columns. The budget
// is tightest for interlaced files: the decoder holds their inflated rows,
// the whole picture and a pass at once.
constexpr int32_t kWidth = 301;
constexpr int32_t kHeight = 203;

TEST(PngDecode, EveryKindOfFileDecodesWithinItsBudget) {
  auto rgba = [](int32_t x, int32_t y) {
    return Argb(Pattern(x, y, 3), Pattern(x, y, 0), Pattern(x, y, 1), Pattern(x, y, 2));
  };
  const PngKind kinds[] = {
      {"8-bit RGBA, interlaced", {kWidth, kHeight, 8, 6, true}, {}, false, true, rgba},
      {"16-bit RGBA, interlaced", {kWidth, kHeight, 16, 6, true}, {}, false, true, rgba},
      {"16-bit grey and alpha, interlaced", {kWidth, kHeight, 16, 4, true}, {}, false, true,
       [](int32_t x, int32_t y) {
         const uint8_t g = Pattern(x, y, 0);
         return Argb(Pattern(x, y, 1), g, g, g);
       }},
      {"palette with alpha, interlaced", {kWidth, kHeight, 8, 3, true}, PaletteChunks(), false, true,
       [](int32_t x, int32_t y) {
         const uint8_t i = Pattern(x, y, 0);
         return Argb(i, i, 255 - i, i / 2);
       }},
      // The colour of (0, 0) is transparent; so is every pixel where 7x + 13y is a multiple of 256.
      {"RGB with a transparent colour", {kWidth, kHeight, 8, 2, false},
       {{"tRNS", {0, Pattern(0, 0, 0), 0, Pattern(0, 0, 1), 0, Pattern(0, 0, 2)}}}, false, true,
       [](int32_t x, int32_t y) {
         return Argb((x * 7 + y * 13) % 256 == 0 ? 0 : 255, Pattern(x, y, 0), Pattern(x, y, 1), Pattern(x, y, 2));
       }},
      {"1-bit grey", {kWidth, kHeight, 1, 0, false}, {}, false, false,
       [](int32_t x, int32_t y) {
         const uint32_t g = (Pattern(x, y, 0) & 1) * 255;
         return Argb(255, g, g, g);
       }},
      {"an empty data chunk before the data", {kWidth, kHeight, 8, 6, false}, {}, true, true, rgba},
  };
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    std::vector<CPngChunk> chunks = {PngHeader(kind.Layout)};
    chunks.insert(chunks.end(), kind.BeforeData.begin(), kind.BeforeData.end());
    if (kind.EmptyDataFirst) chunks.push_back({"IDAT", {}});
    chunks.push_back(PngData(kind.Layout, Pattern));
    chunks.push_back({"IEND", {}});

    TPicture picture;
    ASSERT_NO_THROW(picture.LoadFromBytes(TPictureFormat::Png, PngFile(chunks)));
    ASSERT_EQ(picture.Width(), kWidth);
    ASSERT_EQ(picture.Height(), kHeight);
    EXPECT_EQ(picture.HasAlpha(), kind.HasAlpha);
    // A point of each of the seven interlace passes, and the last row and column.
    for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}, {kWidth - 1, kHeight - 1}}) {
      EXPECT_EQ(picture.Pixels().At(x, y), kind.Expected(x, y)) << "at " << x << ", " << y;
    }
  }
}

// Data that inflates far beyond the rows of a 2 x 2 picture.
std::vector<uint8_t> InflatesBeyondItsPicture() {
  return PngFile({PngHeader({2, 2, 8, 6, false}), PngData(std::vector<uint8_t>(4 << 20, 0)), {"IEND", {}}});
}

TEST(PngDecode, FilesThatAskForMoreThanTheyHoldRaiseThePictureError) {
  const std::pair<const char*, std::vector<uint8_t>> files[] = {
      // A second data chunk claims 1.1 GB in a file of 106 bytes (room for it would be 2 GiB).
      {"a chunk longer than the file",
       {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
        0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x41, 0x54, 0x78, 0x9c, 0x64, 0x9c, 0x32, 0x30, 0x3f, 0xff, 0xf9,
        0xf7, 0xf8, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c,
        0x64, 0x9c, 0x30, 0x3f, 0xff, 0xf9, 0xf7, 0xf8, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x49, 0x02, 0x00, 0x00,
        0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82}},
      // 10242 x 2 pixels, an empty data chunk first, then bytes that are no chunk.
      {"an empty data chunk and then garbage",
       {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x28, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xd0, 0x00, 0xc2, 0x0c,
        0x30, 0x02, 0x06, 0x47, 0xe8, 0xa4, 0x05, 0xfd, 0x11, 0x33, 0x30, 0xc9, 0x00, 0x00, 0x00, 0x00, 0x49,
        0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82}},
      // The same header, and the file ends inside the empty data chunk's CRC.
      {"an empty data chunk cut off by the end",
       {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x28, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x82}},
      {"data that inflates to 4 MiB for 2 x 2 pixels", InflatesBeyondItsPicture()},
  };
  TPicture picture;
  picture.LoadFromBytes(TPictureFormat::Png, testing::MakePng(3, 1, {0xFF000000, 0xFF000000, 0xFF000000}));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    EXPECT_THROW(picture.LoadFromBytes(TPictureFormat::Png, bytes), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 3);
  }
}

}  // namespace
}  // namespace tonvex::gui
