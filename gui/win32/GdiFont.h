#pragma once
// GDI fonts for label text: the height in pixels comes from the size in points
// and the screen's logical pixels per inch, as the platform's fonts are made.

#include "gui/win32/Win32Layer.h"

#include <string>

#include "gui/Font.h"
#include "gui/win32/GdiHandles.h"

namespace tonvex::gui::win32 {

struct FontRequest {
  std::u16string Name;
  int Size = 8;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// What the library's font asks for.
FontRequest RequestOf(const TFont& font);

// The screen's logical pixels per inch (vertical).
int ScreenPixelsPerInch();

// Character height in pixels (negative: the em height, not the cell height).
int FontHeight(int points, int pixelsPerInch);

UniqueFont MakeFont(const FontRequest& request, int pixelsPerInch);

}  // namespace tonvex::gui::win32
