/*
 * Paints a form by filling the back buffer, walking the controls recursively and copying the
 * update rectangle to the window. Paint stores the pixel density for the labels and clears the
 * Used marks before the walk; PaintImage sets them again for the pictures it meets, which decides
 * what stays cached. Each visited control is drawn inside a clip of its own bounds, nested in the
 * clip of its container, so children cannot spill over.
 */
#include "gui/win32/FormPainter.h"

#include <algorithm>
#include <cstdint>

#include "gui/Bevel.h"
#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/WinControl.h"
#include "gui/win32/GdiFont.h"
#include "gui/win32/SystemColor.h"
#include "gui/win32/Win32Layer.h"

namespace tonvex::gui::win32 {

namespace {

void Fill(HDC dc, const RECT& area, TColor color) {
  UniqueBrush brush(CreateSolidBrush(ToColorRef(color)));
  FillRect(dc, &area, brush.Get());
}

// One-pixel lines of a bevel in its two colours.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  UniquePen pen(CreatePen(PS_SOLID, 1, color));
  // Declared after the pen, so the previous pen is back in the DC before this one is deleted.
  SelectedObject selected(dc, pen.Get());
  MoveToEx(dc, x1, y1, nullptr);
  // LineTo leaves out its end point, so a caller that needs the last pixel passes one beyond it.
  LineTo(dc, x2, y2);
}

// GDI works within 27-bit coordinates; positions from skin files may lie far outside.
constexpr int64_t kCoordinateLimit = 1 << 27;
LONG Coordinate(int64_t value) {
  return static_cast<LONG>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// Keeps drawing inside a rectangle for the length of a scope.
class ClipTo {
 public:
  // SaveDC runs before the clip is narrowed, so RestoreDC brings the outer clip back. It also
  // undoes text colours and modes set in between. IntersectClipRect can only shrink the region,
  // which keeps nested controls inside their containers.
  ClipTo(HDC dc, const RECT& area) : dc_(dc), saved_(SaveDC(dc)) {
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  }
  ClipTo(const ClipTo&) = delete;
  ClipTo& operator=(const ClipTo&) = delete;
  ~ClipTo() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

}  // namespace

// The cache keeps ownership of the handle and removes no entry, so a returned font stays valid as
// long as the cache lives. Callers must not delete it.
HFONT FontCache::Get(const TFont& font, int pixelsPerInch) {
  for (const Entry& entry : entries_)
    if (entry.PixelsPerInch == pixelsPerInch && entry.Font == font) return entry.Handle.Get();
  entries_.push_back({font, pixelsPerInch, MakeFont(RequestOf(font), pixelsPerInch)});
  return entries_.back().Handle.Get();
}

UINT LabelTextFlags(const TLabel& label) {
  UINT flags = DT_EXPANDTABS;
  if (label.WordWrap()) flags |= DT_WORDBREAK;
  // Without this flag DrawTextW reads an ampersand as an accelerator mark: "&Open" shows as Open
  // with the O underlined. With it the ampersand itself is drawn.
  if (!label.ShowAccelChar()) flags |= DT_NOPREFIX;
  switch (label.Alignment()) {
    case TAlignment::taLeftJustify: flags |= DT_LEFT; break;
    case TAlignment::taRightJustify: flags |= DT_RIGHT; break;
    case TAlignment::taCenter: flags |= DT_CENTER; break;
  }
  return flags;
}

void FormPainter::Paint(TForm& form, HWND window, HDC windowDc, const RECT& area) {
  RECT client{};
  GetClientRect(window, &client);
  // Must come before Dc() is read, since the first call creates the DC.
  buffer_.Prepare(windowDc, client.right, client.bottom);
  pixelsPerInch_ = GetDeviceCaps(windowDc, LOGPIXELSY);
  HDC dc = buffer_.Dc();
  for (auto& entry : pictures_) entry.second.Used = false;

  // The whole client area is redrawn even when only a part is asked for; area limits just the
  // final copy.
  Fill(dc, client, form.Color);
  PaintChildren(form, dc, POINT{0, 0});
  buffer_.Present(windowDc, area);

  // Pictures of controls that were not drawn (hidden, gone) give their bitmaps back.
  std::erase_if(pictures_, [](const auto& entry) { return !entry.second.Used; });
}

void FormPainter::PaintChildren(const TWinControl& container, HDC dc, POINT origin) {
  for (const TControl* control : container.Controls()) {
    // Skipping a hidden container skips its children too, since they are reached only through it.
    if (!control->Visible() || control->IsWindowed()) continue;
    // Summed in 64 bits because the result can pass the range of LONG: an origin of 100,000,000
    // plus a Left of 2,100,000,000 is 2,200,000,000, which Coordinate then cuts to 134,217,728.
    const int64_t left = int64_t{origin.x} + control->Left();
    const int64_t top = int64_t{origin.y} + control->Top();
    const RECT bounds{Coordinate(left), Coordinate(top), Coordinate(left + control->Width()),
                      Coordinate(top + control->Height())};
    ClipTo clip(dc, bounds);
    if (const auto* image = dynamic_cast<const TImage*>(control)) {
      PaintImage(*image, dc, bounds);
    } else if (const auto* label = dynamic_cast<const TLabel*>(control)) {
      PaintLabel(*label, dc, bounds);
    } else if (const auto* bevel = dynamic_cast<const TBevel*>(control)) {
      PaintBevel(*bevel, dc, bounds);
    } else if (const auto* panel = dynamic_cast<const TPanel*>(control)) {
      // A panel is a TWinControl as well, so it has to be tested before the general case or its
      // colour would not be filled.
      Fill(dc, bounds, panel->Color);
      PaintChildren(*panel, dc, POINT{bounds.left, bounds.top});
    } else if (const auto* other = dynamic_cast<const TWinControl*>(control)) {
      PaintChildren(*other, dc, POINT{bounds.left, bounds.top});
    }
  }
}

void FormPainter::PaintImage(const TImage& image, HDC dc, const RECT& bounds) {
  const TPicture& picture = image.Picture();
  if (picture.Empty()) return;
  const CPixels& pixels = picture.Pixels();
  // A picture with its own alpha channel ignores the transparent colour.
  const bool keyed = image.Transparent() && !picture.HasAlpha();
  CachedPicture& cached = pictures_[&image];
  cached.Used = true;
  // Converting is the costly part, so it is repeated only when the picture's generation, its pixel
  // memory or the keying changed. The stored pixel address is only compared, never read through.
  if (!cached.Bitmap || cached.Generation != picture.Generation() || cached.Pixels != pixels.Data.data() ||
      cached.Keyed != keyed) {
    std::optional<uint32_t> key;
    if (keyed) {
      const TColor color = picture.TransparentColor();
      // Builds the key in the order of the pixels, 0x00RRGGBB: red 0x12, green 0x34 and blue 0x56
      // give 0x123456.
      key = (static_cast<uint32_t>(RedOf(color)) << 16) | (static_cast<uint32_t>(GreenOf(color)) << 8) |
            BlueOf(color);
    }
    cached.Bitmap = std::make_unique<PictureBitmap>(dc, pixels.Data.data(), pixels.Width, pixels.Height, key);
    cached.Generation = picture.Generation();
    cached.Pixels = pixels.Data.data();
    cached.Keyed = keyed;
  }
  cached.Bitmap->Draw(dc, bounds, image.Stretch(), image.Center());
}

void FormPainter::PaintLabel(const TLabel& label, HDC dc, const RECT& bounds) {
  // Filled before the caption is tested, so an opaque label without text still shows its colour.
  if (!label.Transparent()) Fill(dc, bounds, label.Color());
  if (label.Caption().empty()) return;
  SelectedObject font(dc, fonts_.Get(label.Font(), pixelsPerInch_));
  // Keeps DrawTextW from painting a background box behind the letters.
  SetBkMode(dc, TRANSPARENT);
  std::wstring text = ToWide(label.Caption());
  RECT box = bounds;
  const UINT flags = LabelTextFlags(label);
  if (!label.Enabled()) {
    // Disabled text is embossed: a light copy one pixel down and right, the grey text on top.
    RECT shadow = box;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &shadow, flags);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(dc, ToColorRef(label.Font().Color));
  }
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, flags);
}

void FormPainter::PaintBevel(const TBevel& bevel, HDC dc, const RECT& bounds) {
  // Lowered: dark on the top and left, light on the bottom and right; raised the other way round.
  const bool lowered = bevel.Style() == TBevelStyle::bsLowered;
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF first = lowered ? dark : light;
  const COLORREF second = lowered ? light : dark;
  // The right and bottom edges of a RECT lie outside it, so the last column and row are one less:
  // bounds from 10 to 20 give l = 10 and r = 19.
  const int l = bounds.left, t = bounds.top, r = bounds.right - 1, b = bounds.bottom - 1;
  switch (bevel.Shape()) {
    case TBevelShape::bsBox:
      Line(dc, l, b, l, t, first);
      Line(dc, l, t, r, t, first);
      Line(dc, r, t, r, b, second);
      // Ends at l - 1 so that column l is still covered.
      Line(dc, r, b, l - 1, b, second);
      break;
    case TBevelShape::bsFrame:
      // Two nested boxes, offset by one pixel: an etched frame.
      Line(dc, l, b - 1, l, t, first);
      Line(dc, l, t, r - 1, t, first);
      Line(dc, r - 1, t, r - 1, b - 1, first);
      Line(dc, r - 1, b - 1, l - 1, b - 1, first);
      Line(dc, l + 1, b, l + 1, t + 1, second);
      Line(dc, l + 1, t + 1, r, t + 1, second);
      Line(dc, r, t, r, b, second);
      Line(dc, r, b, l, b, second);
      break;
    case TBevelShape::bsTopLine:
      // Ends at r + 1 so that column r is drawn: with l = 10 and r = 19 the line covers 10 to 19.
      Line(dc, l, t, r + 1, t, first);
      Line(dc, l, t + 1, r + 1, t + 1, second);
      break;
    case TBevelShape::bsBottomLine:
      Line(dc, l, b - 1, r + 1, b - 1, first);
      Line(dc, l, b, r + 1, b, second);
      break;
    case TBevelShape::bsLeftLine:
      Line(dc, l, t, l, b + 1, first);
      Line(dc, l + 1, t, l + 1, b + 1, second);
      break;
    case TBevelShape::bsRightLine:
      Line(dc, r - 1, t, r - 1, b + 1, first);
      Line(dc, r, t, r, b + 1, second);
      break;
    case TBevelShape::bsSpacer:
      break;
  }
}

}  // namespace tonvex::gui::win32
