#include "ui/ApplyLabelStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tonvex::ui {

namespace {

// Screen factors in ten-thousandths, so that sizes round exactly.
struct FactorRow {
  int32_t PixelsPerInch;
  int64_t VistaOrLater;
  int64_t Earlier;
};
constexpr FactorRow kFactors[] = {
    {96, 10000, 9000},
    {120, 8000, 7200},
    {144, 6664, 6664},
};
constexpr int64_t kFactorUnit = 10000;

// Integer quotient rounded half to even.
int64_t DivideHalfToEven(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  if (remainder < 0) {
    remainder += denominator;
    quotient -= 1;
  }
  if (remainder * 2 > denominator || (remainder * 2 == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

int32_t ScaledFontSize(int32_t points, const CScreenInfo& screen) {
  const bool vista = screen.OsGeneration == kOsGenerationVistaOrLater;
  for (const FactorRow& row : kFactors) {
    if (row.PixelsPerInch == screen.PixelsPerInch) {
      return static_cast<int32_t>(DivideHalfToEven(points * (vista ? row.VistaOrLater : row.Earlier), kFactorUnit));
    }
  }
  // Other densities keep the pattern of the table: the text keeps its pixel
  // size of 96 pixels per inch (and nine tenths of it before Vista).
  if (screen.PixelsPerInch <= 0) return points;
  double factor = 96.0 / screen.PixelsPerInch * (vista ? 1.0 : 0.9);
  // Below 96 pixels per inch the size grows: a size from the language file
  // near the integer limit must not overflow the conversion back.
  double scaled = std::nearbyint(points * factor);
  scaled = std::clamp(scaled, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
  return static_cast<int32_t>(scaled);
}

void ApplyLabelStyle(const LabelStyle& record, gui::TLabel& label, bool up, const GlobalFont& defaults,
                     const CScreenInfo& screen) {
  if (!record.text.empty() && record.text != kNullText) {
    label.Show();
    label.SetCaption(record.text);
  } else {
    label.Hide();
  }

  if (up) {
    if (record.colorUpGiven) {
      label.SetFontColor(record.colorUp);
    } else if (defaults.ColorUp != -1) {
      label.SetFontColor(defaults.ColorUp);
    }
  } else {
    if (record.colorDownGiven) {
      label.SetFontColor(record.colorDown);
    } else if (defaults.ColorDown != -1) {
      label.SetFontColor(defaults.ColorDown);
    }
  }

  if (record.fontNameGiven) {
    label.SetFontName(record.fontName);
  } else if (!defaults.Font.empty()) {
    label.SetFontName(defaults.Font);
  }

  if (record.fontSizeGiven) {
    label.SetFontSize(ScaledFontSize(record.fontSize, screen));
  } else if (defaults.FontSize != -1) {
    label.SetFontSize(ScaledFontSize(defaults.FontSize, screen));
  }

  if (record.leftGiven) label.SetLeft(record.left);
  if (record.topGiven) label.SetTop(record.top);
  if (record.widthGiven) label.SetWidth(record.width);
  if (record.heightGiven) label.SetHeight(record.height);
}

}  // namespace tonvex::ui
