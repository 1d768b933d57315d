/*
 * Turns a picture file into the bytes of a window region. RunRegionMaker loads and decodes the
 * picture, RegionFromPixels merges the rows' OpaqueRuns into rectangles, and the output file is
 * opened only once those bytes exist, so an undecodable picture leaves an old output untouched.
 */
#include "tools/region/RegionMaker.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/Exceptions.h"

namespace tonvex::tools {

namespace {

struct Run {
  int32_t Left;
  int32_t Right;
  friend bool operator==(const Run&, const Run&) = default;
};

// Runs are half-open: Right is the first column past the run. With opaque columns 1 and 2 of 4 the
// result is {1, 3}; a fully transparent row gives an empty list.
std::vector<Run> OpaqueRuns(const gui::CPixels& pixels, int32_t y, uint8_t opaqueAlpha) {
  std::vector<Run> runs;
  int32_t x = 0;
  while (x < pixels.Width) {
    while (x < pixels.Width && (pixels.At(x, y) >> 24) < opaqueAlpha) ++x;
    const int32_t left = x;
    while (x < pixels.Width && (pixels.At(x, y) >> 24) >= opaqueAlpha) ++x;
    if (x > left) runs.push_back({left, x});
  }
  return runs;
}

}  // namespace

gui::CRegion RegionFromPixels(const gui::CPixels& pixels, uint8_t opaqueAlpha) {
  gui::CRegion region;
  region.Bounds = {0, 0, pixels.Width, pixels.Height};
  std::vector<Run> band;
  int32_t bandTop = 0;
  auto closeBand = [&](int32_t bottom) {
    for (const Run& run : band) region.Rects.push_back({run.Left, bandTop, run.Right, bottom});
  };
  for (int32_t y = 0; y < pixels.Height; ++y) {
    std::vector<Run> runs = OpaqueRuns(pixels, y, opaqueAlpha);
    // A row like the band above it only makes that band taller. For runs {1, 3}, {0, 4}, {0, 4} in
    // three rows, the rectangles are {1, 0, 3, 1} and {0, 1, 4, 3}.
    if (runs == band) continue;
    closeBand(y);
    band = std::move(runs);
    bandTop = y;
  }
  // The last band has no differing row below to close it, so the picture's height does.
  closeBand(pixels.Height);
  return region;
}

int RunRegionMaker(const std::vector<std::string>& args, std::string& error) {
  if (args.size() != 2) {
    error = "usage: TonvexRegionMaker PICTURE.png OUTPUT.rgn";
    return RegionMakerResult::BadArguments;
  }
  const std::filesystem::path in(args[0]);
  const std::filesystem::path out(args[1]);
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    error = "cannot open " + args[0];
    return RegionMakerResult::Failed;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  gui::TPicture picture;
  try {
    picture.LoadFromBytes(gui::PictureFormatOf(std::u16string(in.u16string())), bytes);
  } catch (const gui::Exception&) {
    error = args[0] + " is not a picture the panel reads (BMP or PNG)";
    return RegionMakerResult::Failed;
  }
  const std::vector<uint8_t> block = gui::RegionDataBytes(RegionFromPixels(picture.Pixels()));
  std::ofstream output(out, std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  // Flushing before the test brings out errors that buffered writes have not shown yet; a failed
  // open ends here too.
  if (!output.flush()) {
    error = "cannot write " + args[1];
    return RegionMakerResult::Failed;
  }
  return RegionMakerResult::Success;
}

}  // namespace tonvex::tools
