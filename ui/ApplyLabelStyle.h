#pragma once
// Shows a language's label record on a label, and the font scaling by screen
// density and Windows generation.

#include <cstdint>

#include "gui/Label.h"
#include "ui/VisualRecords.h"

namespace tonvex::ui {

// What the font scaling depends on: the screen's logical pixels per inch and
// the operating-system code of the main window (6 = Vista or later).
struct CScreenInfo {
  int32_t PixelsPerInch = 96;
  uint8_t OsGeneration = 6;
};

inline constexpr uint8_t kOsGenerationVistaOrLater = 6;

// The point size a label shows for a size in the language file: the size
// times the screen factor, rounded half to even.
int32_t ScaledFontSize(int32_t points, const CScreenInfo& screen);

// Text (or hidden for empty and "(null)"), colour with the GlobalFont
// fall-backs, font name, scaled font size, then left, top, width, height.
// `up` is true when the label's control is in its Up state.
void ApplyLabelStyle(const LabelStyle& record, gui::TLabel& label, bool up, const GlobalFont& defaults,
                     const CScreenInfo& screen);

}  // namespace tonvex::ui
