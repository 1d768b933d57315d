#pragma once
// TPicture: a decoded picture (BMP or PNG, chosen by the file extension), kept
// as 32-bit pixels for the backends to draw.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Types.h"

namespace tonvex {
class Files;
}

namespace tonvex::gui {

enum class TPictureFormat { None, Bitmap, Png };

// Pixels row by row from the top, each 0xAARRGGBB (bytes B, G, R, A in memory,
// the layout of a top-down 32-bit DIB), not premultiplied.
struct CPixels {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Data;
  uint32_t At(int32_t x, int32_t y) const { return Data[static_cast<size_t>(y) * Width + x]; }
};

class TPicture {
 public:
  // Reads and decodes the file; EFOpenError when it cannot be read,
  // EInvalidGraphic when the extension is neither .bmp nor .png or the bytes
  // do not decode. On an error the picture keeps what it held.
  void LoadFromFile(Files& files, std::u16string_view path);
  // Decodes bytes of the given format (EInvalidGraphic when they do not decode).
  void LoadFromBytes(TPictureFormat format, std::span<const uint8_t> bytes);
  void Clear();

  bool Empty() const { return pixels_.Width == 0 || pixels_.Height == 0; }
  int32_t Width() const { return pixels_.Width; }
  int32_t Height() const { return pixels_.Height; }
  TPictureFormat Format() const { return format_; }
  const CPixels& Pixels() const { return pixels_; }
  // The file the picture came from (empty for bytes).
  const std::u16string& FileName() const { return fileName_; }
  // A PNG with an alpha channel: drawn blended.
  bool HasAlpha() const { return hasAlpha_; }
  // The colour a transparent bitmap leaves out: its bottom-left pixel, as the
  // platform takes it (0x00BBGGRR).
  TColor TransparentColor() const;
  // Counts every change, so a backend can cache its converted bitmap.
  uint32_t Generation() const { return generation_; }

 private:
  CPixels pixels_;
  TPictureFormat format_ = TPictureFormat::None;
  std::u16string fileName_;
  bool hasAlpha_ = false;
  uint32_t generation_ = 0;
};

// The format a file name's extension selects (None for others).
TPictureFormat PictureFormatOf(std::u16string_view path);

}  // namespace tonvex::gui
