#include "gui/Font.h"

#include <cstdint>

namespace tonvex::gui {

// MulDiv rounding, as the platform converts between points and pixels; like
// the platform's it gives -1 when the result does not fit in 32 bits (sizes
// come from language files, so anything can arrive here).
static int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t half = (c > 0 ? c : -c) / 2;
  int64_t result = product >= 0 ? (product + half) / c : (product - half) / c;
  if (result < INT32_MIN || result > INT32_MAX) return -1;
  return static_cast<int32_t>(result);
}

int32_t FontHeightOf(int32_t points, int32_t pixelsPerInch) {
  int32_t pixels = MulDivRound(points, pixelsPerInch, 72);
  return pixels == INT32_MIN ? INT32_MAX : -pixels;
}

int32_t FontSizeOfHeight(int32_t height, int32_t pixelsPerInch) {
  int32_t points = MulDivRound(height, 72, pixelsPerInch);
  return points == INT32_MIN ? INT32_MAX : -points;
}

}  // namespace tonvex::gui
