/*
 * Turns a library font into a GDI font: RequestOf splits the style bits into flags, and MakeFont
 * fills a LOGFONTW whose height follows the pixel density it is given.
 */
#include "gui/win32/GdiFont.h"

#include "gui/win32/Win32Layer.h"

namespace tonvex::gui::win32 {

FontRequest RequestOf(const TFont& font) {
  FontRequest request;
  request.Name = font.Name;
  request.Size = font.Size;
  request.Bold = (font.Style & FontStyle::fsBold) != 0;
  request.Italic = (font.Style & FontStyle::fsItalic) != 0;
  request.Underline = (font.Style & FontStyle::fsUnderline) != 0;
  request.StrikeOut = (font.Style & FontStyle::fsStrikeOut) != 0;
  return request;
}

int ScreenPixelsPerInch() {
  WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

// 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so the result
// is -11.
int FontHeight(int points, int pixelsPerInch) { return -MulDiv(points, pixelsPerInch, 72); }

UniqueFont MakeFont(const FontRequest& request, int pixelsPerInch) {
  LOGFONTW font{};
  font.lfHeight = FontHeight(request.Size, pixelsPerInch);
  font.lfWeight = request.Bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = request.Italic;
  font.lfUnderline = request.Underline;
  font.lfStrikeOut = request.StrikeOut;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Longer names are cut to leave room for the terminating null, which the zeroed structure
  // already holds.
  const std::wstring name = ToWide(request.Name.substr(0, LF_FACESIZE - 1));
  name.copy(font.lfFaceName, LF_FACESIZE - 1);
  return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace tonvex::gui::win32
