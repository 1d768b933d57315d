#include "gui/Font.h"

namespace tonvex::gui {

// MulDiv rounding, as the platform converts between points and pixels.
static int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t half = (c > 0 ? c : -c) / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / c : (product - half) / c);
}

int32_t FontHeightOf(int32_t points, int32_t pixelsPerInch) { return -MulDivRound(points, pixelsPerInch, 72); }

int32_t FontSizeOfHeight(int32_t height, int32_t pixelsPerInch) {
  return -MulDivRound(height, 72, pixelsPerInch);
}

}  // namespace tonvex::gui
