#pragma once
// The look of the panel's controls as data: a skin gives each picture control
// SkinImage records (its Up and, for two-state controls, Down picture), a
// language gives each label a LabelStyle, and GlobalFont holds the language's
// defaults. Each value carries a flag saying whether the file gave it.

#include <cstdint>
#include <map>
#include <string>

#include "gui/Types.h"

namespace tonvex::ui {

struct SkinImage {
  std::u16string fileName;  // relative to the skin's folder; empty = no picture
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool leftGiven = false;
  bool topGiven = false;
  bool widthGiven = false;
  bool heightGiven = false;
  int32_t page = 0;  // 0 = every page
};

struct LabelStyle {
  std::u16string text;  // empty or "(null)": the label is hidden
  gui::TColor colorUp = 0;
  gui::TColor colorDown = 0;
  bool colorUpGiven = false;
  bool colorDownGiven = false;
  std::u16string fontName;
  bool fontNameGiven = false;
  int32_t fontSize = 0;  // points before scaling
  bool fontSizeGiven = false;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool leftGiven = false;
  bool topGiven = false;
  bool widthGiven = false;
  bool heightGiven = false;
  int32_t page = 0;
};

// -1 (or empty) = none.
struct GlobalFont {
  gui::TColor ColorUp = -1;
  gui::TColor ColorDown = -1;
  std::u16string Font;
  int32_t FontSize = -1;
};

// The text a hidden label carries.
inline constexpr std::u16string_view kNullText = u"(null)";

// The main window's records, by the skin's and the language's key names
// (CloseImageUp, VirtualResetDownImage, LabelMenu1...). A key the current skin
// or language does not give reads as an all-zero record.
struct CSkinRecords {
  std::map<std::u16string, SkinImage, std::less<>> Images;
  const SkinImage& Get(std::u16string_view key) const;
};
struct CLanguageRecords {
  std::map<std::u16string, LabelStyle, std::less<>> Labels;
  GlobalFont Font;
  const LabelStyle& Get(std::u16string_view key) const;
};

}  // namespace tonvex::ui
