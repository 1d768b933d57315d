#include <gtest/gtest.h>

#include <string>

#include "gui/Region.h"
#include "tools/region/RegionMaker.h"

namespace tonvex::tools {
namespace {

// A picture drawn from rows of text: '#' opaque, '+' half-transparent but
// still counted (alpha 128), '-' nearly clear (alpha 127), '.' clear.
gui::CPixels Draw(std::initializer_list<std::string_view> rows) {
  gui::CPixels pixels;
  pixels.Height = static_cast<int32_t>(rows.size());
  pixels.Width = static_cast<int32_t>(rows.begin()->size());
  for (std::string_view row : rows) {
    for (char c : row) {
      const uint32_t alpha = c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 127 : 0;
      pixels.Data.push_back(alpha << 24 | 0x203040);
    }
  }
  return pixels;
}

// Every pixel is inside the region exactly when it was drawn opaque.
void ExpectCovers(const gui::CRegion& region, const gui::CPixels& pixels) {
  for (int32_t y = 0; y < pixels.Height; ++y) {
    for (int32_t x = 0; x < pixels.Width; ++x) {
      EXPECT_EQ(region.Contains({x, y}), (pixels.At(x, y) >> 24) >= kOpaqueAlpha) << x << "," << y;
    }
  }
}

TEST(RegionMaker, RoundedCornersAndANotchAsBandedRectangles) {
  const gui::CPixels pixels = Draw({
      "..######..",
      ".########.",
      "##########",
      "##########",
      "####..####",
      "####..####",
      "##########",
      ".+######-.",
  });
  const gui::CRegion region = RegionFromPixels(pixels);
  EXPECT_EQ(region.Bounds, (gui::TRect{0, 0, 10, 8}));
  ExpectCovers(region, pixels);
  // Alike rows share one band: the two full rows, the notch's two rows.
  const std::vector<gui::TRect> expected = {
      {2, 0, 8, 1}, {1, 1, 9, 2}, {0, 2, 10, 4}, {0, 4, 4, 6}, {6, 4, 10, 6}, {0, 6, 10, 7}, {1, 7, 8, 8},
  };
  EXPECT_EQ(region.Rects, expected);

  // The block the tool writes reads back through the window's own parser.
  const gui::CRegionParse parse = gui::ParseRegionData(gui::RegionDataBytes(region));
  ASSERT_EQ(parse.Result, gui::RegionParseResult::Ok);
  EXPECT_EQ(parse.Region.Rects, expected);
  EXPECT_EQ(parse.Region.Bounds.Right, 10);  // the window's width
  EXPECT_EQ(parse.Region.Bounds.Bottom, 8);  // and height
}

TEST(RegionMaker, PicturesWithoutShape) {
  // Clear everywhere: a region of no rectangles, still the picture's size.
  const gui::CRegion clear = RegionFromPixels(Draw({"...", "..."}));
  EXPECT_TRUE(clear.Rects.empty());
  EXPECT_EQ(clear.Bounds, (gui::TRect{0, 0, 3, 2}));
  // Opaque everywhere: one rectangle.
  const gui::CRegion full = RegionFromPixels(Draw({"###", "###", "###"}));
  EXPECT_EQ(full.Rects, (std::vector<gui::TRect>{{0, 0, 3, 3}}));
  // A clear first row is left out, not a band of nothing.
  const gui::CRegion lower = RegionFromPixels(Draw({"...", "#.#"}));
  EXPECT_EQ(lower.Rects, (std::vector<gui::TRect>{{0, 1, 1, 2}, {2, 1, 3, 2}}));
}

TEST(RegionMaker, ToolRefusesWhatItCannotRead) {
  const std::string folder = testing::TempDir();
  const std::string notPicture = folder + "region-not-a-picture.png";
  FILE* file = std::fopen(notPicture.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("not a picture", file);
  std::fclose(file);
  struct Case {
    const char* What;
    std::vector<std::string> Args;
    int Result;
  } cases[] = {
      {"no arguments", {}, RegionMakerResult::BadArguments},
      {"one argument", {notPicture}, RegionMakerResult::BadArguments},
      {"missing picture", {folder + "region-missing.png", folder + "out.rgn"}, RegionMakerResult::Failed},
      {"undecodable picture", {notPicture, folder + "out.rgn"}, RegionMakerResult::Failed},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunRegionMaker(c.Args, error), c.Result) << c.What;
    EXPECT_FALSE(error.empty()) << c.What;
  }
}

}  // namespace
}  // namespace tonvex::tools
