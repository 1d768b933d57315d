// TonvexRegionMaker PICTURE.png OUTPUT.rgn: the window shape of a skin from the
// transparent pixels of its background picture.

#include <iostream>

#include "tools/region/RegionMaker.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const int result = tonvex::tools::RunRegionMaker(args, error);
  if (result != 0) std::cerr << "TonvexRegionMaker: " << error << "\n";
  return result;
}
