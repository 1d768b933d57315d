#pragma once
// The picture decoder behind TPicture (BMP and PNG). Every allocation it makes is
// counted against a budget taken from the picture's size and the file's, so a
// file that claims more data than it holds fails to decode instead of taking
// the memory it asks for.

#include <cstdint>
#include <optional>
#include <span>

#include "gui/Picture.h"

namespace tonvex::gui {

// What a file's header says: the size, the channels stored (1 to 4) and
// whether samples are 16 bits.
struct CPictureHeader {
  int Width = 0;
  int Height = 0;
  int Channels = 0;
  bool SixteenBit = false;
};

// The header of a BMP or PNG file (nullopt when there is none the decoder reads).
std::optional<CPictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes);

// The most the decoder may hold at once for a picture of that header in a file
// of that size: the pixels at every stage it keeps them in, and for a PNG its
// copy of the compressed data.
size_t DecodeBudget(const CPictureHeader& header, size_t fileSize);

struct CDecodedPicture {
  CPixels Pixels;
  // The channels of the picture, a transparent colour counting as alpha.
  int Channels = 0;
};

// Decodes the whole picture of that header (nullopt when the bytes do not decode
// or the decoder would need more than DecodeBudget).
std::optional<CDecodedPicture> DecodePicture(std::span<const uint8_t> bytes, const CPictureHeader& header);

}  // namespace tonvex::gui
