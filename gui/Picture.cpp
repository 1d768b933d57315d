/*
 * Turns BMP or PNG bytes into pixels, checking cheap facts before costly ones: size, signature,
 * header dimensions, then the decode itself. LoadFromFile picks the format from the extension and
 * hands the bytes to LoadFromBytes, which throws on the first failed check. Loading and clearing
 * both raise the generation count.
 */
#include "gui/Picture.h"

#include <algorithm>
#include <limits>

#include "gui/Exceptions.h"
#include "gui/StbImage.h"
#include "platform/ByteOrder.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tonvex::gui {

namespace {

// Returns the extension in upper case with its dot, so "a\b.png" gives ".PNG". A dot before the
// last slash belongs to a folder: "skin.v2\main" gives an empty string.
std::u16string ExtensionOf(std::u16string_view path) {
  size_t dot = path.find_last_of(u'.');
  size_t slash = path.find_last_of(u"\\/");
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return {};
  return ToUpper(path.substr(dot));
}

constexpr int64_t kMaxPixels = 4096 * 4096;

// An uncompressed bitmap needs its rows of pixels in the file. The bit count
// sits after 16-bit sizes in the old 12-byte header, after 32-bit ones in
// the newer headers.
bool BitmapHoldsPixels(std::span<const uint8_t> bytes, int width, int height) {
  constexpr size_t kHeaderSizeAt = 14;
  if (bytes.size() < kHeaderSizeAt + 4) return false;
  const bool coreHeader = bytes[kHeaderSizeAt] == 12 && bytes[kHeaderSizeAt + 1] == 0 &&
                          bytes[kHeaderSizeAt + 2] == 0 && bytes[kHeaderSizeAt + 3] == 0;
  // After the 14-byte file header: 14 + 4 + 2 + 2 + 2 = 24 for the old header, 14 + 4 + 4 + 4 + 2
  // = 28 for the newer ones.
  const size_t bitCountAt = coreHeader ? 24 : 28;
  if (bytes.size() < bitCountAt + 2) return false;
  const int64_t bitCount = Le16At(bytes, bitCountAt);
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, 12 bytes.
  const int64_t rowBytes = (static_cast<int64_t>(width) * bitCount + 31) / 32 * 4;
  return rowBytes * height <= static_cast<int64_t>(bytes.size());
}

}  // namespace

TPictureFormat PictureFormatOf(std::u16string_view path) {
  std::u16string ext = ExtensionOf(path);
  if (ext == u".BMP") return TPictureFormat::Bitmap;
  if (ext == u".PNG") return TPictureFormat::Png;
  return TPictureFormat::None;
}

void TPicture::LoadFromFile(Files& files, std::u16string_view path) {
  TPictureFormat format = PictureFormatOf(path);
  if (format == TPictureFormat::None) {
    throw EInvalidGraphic(u"Unknown picture file extension (" + ExtensionOf(path) + u")");
  }
  auto bytes = files.ReadWholeFile(path);
  if (!bytes) throw EFOpenError(CannotOpenMessage(path));
  LoadFromBytes(format, *bytes);
  // Set after LoadFromBytes, which clears the name on success.
  fileName_ = std::u16string(path);
}

void TPicture::LoadFromBytes(TPictureFormat format, std::span<const uint8_t> bytes) {
  if (format == TPictureFormat::None) throw EInvalidGraphic(u"Unknown picture format");
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    throw EInvalidGraphic(u"Picture data too large");
  }
  static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const bool isPng = bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin());
  const bool isBmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const std::u16string invalid = format == TPictureFormat::Png ? u"Invalid PNG image" : u"Bitmap image is not valid";
  // The extension chooses the decoder: a PNG named .bmp is as invalid as on the platform.
  if ((format == TPictureFormat::Png && !isPng) || (format == TPictureFormat::Bitmap && !isBmp)) {
    throw EInvalidGraphic(invalid);
  }
  // Skin pictures are window-sized: refuse sizes no skin needs before any
  // memory is taken for them, and bitmaps whose pixels the file cannot hold.
  const std::optional<CPictureHeader> header = ReadPictureHeader(bytes);
  // The product is taken in 64 bits because two large int sizes would overflow. BitmapHoldsPixels
  // comes last, so it sees positive, bounded sizes.
  if (!header || header->Width <= 0 || header->Height <= 0 ||
      static_cast<int64_t>(header->Width) * header->Height > kMaxPixels ||
      (format == TPictureFormat::Bitmap && !BitmapHoldsPixels(bytes, header->Width, header->Height))) {
    throw EInvalidGraphic(invalid);
  }
  std::optional<CDecodedPicture> decoded = DecodePicture(bytes, *header);
  if (!decoded) throw EInvalidGraphic(invalid);
  // The members change only from here on, after the last check that can throw, so a failed decode
  // leaves the old picture whole.
  pixels_ = std::move(decoded->Pixels);
  format_ = format;
  hasAlpha_ = format == TPictureFormat::Png && (decoded->Channels == 2 || decoded->Channels == 4);
  fileName_.clear();
  ++generation_;
}

void TPicture::Clear() {
  pixels_ = {};
  format_ = TPictureFormat::None;
  fileName_.clear();
  hasAlpha_ = false;
  ++generation_;
}

TColor TPicture::TransparentColor() const {
  if (Empty()) return clBlack;
  uint32_t argb = pixels_.At(0, pixels_.Height - 1);
  // Swaps red and blue and drops alpha: 0xFF102030 becomes 0x00302010.
  return static_cast<TColor>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

}  // namespace tonvex::gui
