#pragma once
// Draws a form's client area: the form's colour, then its windowless controls
// back to front in creation order, into a back buffer that is then copied to
// the window in one piece.

#include "gui/win32/Win32Layer.h"

#include <map>
#include <memory>
#include <vector>

#include "gui/Font.h"
#include "gui/win32/BackBuffer.h"
#include "gui/win32/GdiHandles.h"
#include "gui/win32/PictureBitmap.h"

namespace tonvex::gui {
class TForm;
class TWinControl;
class TImage;
class TLabel;
class TBevel;
}  // namespace tonvex::gui

namespace tonvex::gui::win32 {

// Fonts by description and screen density, made once.
class FontCache {
 public:
  HFONT Get(const TFont& font, int pixelsPerInch);

 private:
  struct Entry {
    TFont Font;
    int PixelsPerInch;
    UniqueFont Handle;
  };
  std::vector<Entry> entries_;
};

// DrawTextW flags a label uses for its caption.
UINT LabelTextFlags(const TLabel& label);

class FormPainter {
 public:
  // Paints the part of the client area in `area` onto the window's DC.
  void Paint(TForm& form, HWND window, HDC windowDc, const RECT& area);
  FontCache& Fonts() { return fonts_; }

 private:
  void PaintChildren(const TWinControl& container, HDC dc, POINT origin);
  void PaintImage(const TImage& image, HDC dc, const RECT& bounds);
  void PaintLabel(const TLabel& label, HDC dc, const RECT& bounds);
  void PaintBevel(const TBevel& bevel, HDC dc, const RECT& bounds);

  // A picture's converted bitmap, kept while the picture stays the same.
  struct CachedPicture {
    uint32_t Generation = 0;
    const void* Pixels = nullptr;
    bool Keyed = false;
    std::unique_ptr<PictureBitmap> Bitmap;
    bool Used = false;
  };
  BackBuffer buffer_;
  FontCache fonts_;
  std::map<const TImage*, CachedPicture> pictures_;
  int pixelsPerInch_ = 96;
};

}  // namespace tonvex::gui::win32
