#pragma once
// PNG files written chunk by chunk, for the pictures the fixture's encoder does
// not make: other colour types and bit depths, interlaced rows, chunks placed
// or sized as a test needs.

#include <cstdint>
#include <string>
#include <vector>

namespace tonvex::gui::testing {

struct CPngChunk {
  std::string Type;  // four letters
  std::vector<uint8_t> Data;
};

// The signature and the chunks, each framed with its length and CRC.
std::vector<uint8_t> PngFile(const std::vector<CPngChunk>& chunks);

struct CPngLayout {
  int32_t Width = 0;
  int32_t Height = 0;
  int BitDepth = 8;
  int ColorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool Interlaced = false;
};

// The IHDR chunk of a layout.
CPngChunk PngHeader(const CPngLayout& layout);

// The samples of a layout's picture, one byte a sample (at depths under 8 the
// low bits are kept, at 16 the byte is repeated), given as sample(x, y, channel).
using PngSample = uint8_t (*)(int32_t x, int32_t y, int channel);

// The IDAT chunk of a layout's picture: its rows (every interlace pass in
// turn) with the filter byte "none", compressed.
CPngChunk PngData(const CPngLayout& layout, PngSample sample);
// The IDAT chunk of the given row bytes, compressed.
CPngChunk PngData(std::vector<uint8_t> rows);

}  // namespace tonvex::gui::testing
