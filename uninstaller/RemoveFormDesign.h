#pragma once
// The design of the uninstaller's window (TMainForm) as data: the form's
// client size, border, caption and font, and its controls with their kinds,
// bounds, fonts, captions and tab order, as its form resource holds them.

#include <cstdint>
#include <string_view>

#include "gui/Types.h"

namespace tonvex::uninstaller {

enum class DesignKind { Image, Label, ProgressBar, Button };

struct ControlDesign {
  std::u16string_view Name;
  DesignKind Kind;
  gui::TRect Bounds;   // left, top, right, bottom in the client area
  int32_t FontHeight;  // the platform's font height (negative: pixels); 0: the form's
  std::u16string_view Caption;
  int32_t TabOrder;    // native controls only
  bool WordWrap = false;
  bool Default = false;
};

inline constexpr std::u16string_view kFormName = u"MainForm";
inline constexpr int32_t kClientWidth = 471;
inline constexpr int32_t kClientHeight = 226;
inline constexpr int32_t kFormFontHeight = -11;
inline constexpr std::u16string_view kFormFontName = u"Tahoma";
inline constexpr std::u16string_view kFormCaption = u"7.1 Tonvex Uninstall";

inline constexpr ControlDesign kControlDesigns[] = {
    {u"IconImage", DesignKind::Image, {24, 24, 24 + 32, 24 + 32}, 0, u"", 0},
    {u"Label1", DesignKind::Label, {88, 24, 88 + 353, 24 + 16}, -13, u"Click \"Uninstall\" to Uninstall 7.1 Tonvex", 0},
    {u"Label2", DesignKind::Label, {88, 40, 88 + 289, 40 + 41}, -13, u"from the computer Or \"Cancel\" to quit", 0,
     true},
    {u"ProgressBar", DesignKind::ProgressBar, {24, 112, 24 + 417, 112 + 25}, 0, u"", 0},
    {u"UninstallBitBtn", DesignKind::Button, {56, 168, 56 + 137, 168 + 25}, 0, u"Uninstall", 1, false, true},
    {u"CancelBitBtn", DesignKind::Button, {288, 168, 288 + 137, 168 + 25}, 0, u"Cancel", 2},
};

}  // namespace tonvex::uninstaller
