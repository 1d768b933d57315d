/*
 * Turns a sample function into a PNG file in stages: samples are packed into rows, the rows are
 * compressed into a data chunk, and the chunks are framed one after another. PngHeader and PngData
 * must be given the same layout, or the header will not describe the rows. PngFile writes the
 * chunks in the order given and does not check them, so a test can repeat, empty or misplace one.
 */
#include "gui/tests/PngFile.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

// The PNG encoder's compressor: defined with the encoder in GuiFixture.cpp, not
// declared by its header.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* outSize, int quality);

namespace tonvex::gui::testing {

namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Covers everything from the given position to the end of the buffer, so it must run before the
// checksum itself is appended.
uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

int ChannelsOf(int colorType) {
  switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    // Grey and palette pictures both have one sample a pixel.
    default: return 1;
  }
}

// One row of samples packed at the layout's depth, after its filter byte.
void PutRow(std::vector<uint8_t>& out, const CPngLayout& layout, PngSample sample, int32_t y,
            int32_t x0, int32_t dx, int32_t count) {
  // Filter type 0 leaves the row's bytes as they are. The bit buffer starts empty here, so each
  // row begins on a whole byte.
  out.push_back(0);
  const int channels = ChannelsOf(layout.ColorType);
  uint32_t bits = 0;
  int held = 0;
  for (int32_t i = 0; i < count; ++i) {
    for (int c = 0; c < channels; ++c) {
      const uint8_t value = sample(x0 + i * dx, y, c);
      if (layout.BitDepth == 16) {
        // With both bytes equal, a decoder that reduces the sample to 8 bits gets the same value
        // back.
        out.push_back(value);
        out.push_back(value);
      } else if (layout.BitDepth == 8) {
        out.push_back(value);
      } else {
        // The first sample ends up in the highest bits. Depths 1, 2 and 4 divide 8, so held
        // reaches exactly 8.
        bits = (bits << layout.BitDepth) | (value & ((1u << layout.BitDepth) - 1));
        held += layout.BitDepth;
        if (held == 8) {
          out.push_back(static_cast<uint8_t>(bits));
          bits = 0;
          held = 0;
        }
      }
    }
  }
  // Fills the last byte with zeros from the right: the three 1-bit samples 1, 0, 1 become 0xA0.
  if (held > 0) out.push_back(static_cast<uint8_t>(bits << (8 - held)));
}

}  // namespace

std::vector<uint8_t> PngFile(const std::vector<CPngChunk>& chunks) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (const CPngChunk& chunk : chunks) {
    PutBigEndian32(out, static_cast<uint32_t>(chunk.Data.size()));
    // The CRC covers the type and the data but not the length, hence the position taken after the
    // length.
    const size_t typeAt = out.size();
    out.insert(out.end(), chunk.Type.begin(), chunk.Type.end());
    out.insert(out.end(), chunk.Data.begin(), chunk.Data.end());
    PutBigEndian32(out, Crc32(out, typeAt));
  }
  return out;
}

CPngChunk PngHeader(const CPngLayout& layout) {
  CPngChunk chunk{"IHDR", {}};
  PutBigEndian32(chunk.Data, static_cast<uint32_t>(layout.Width));
  PutBigEndian32(chunk.Data, static_cast<uint32_t>(layout.Height));
  // After the depth and colour type come the compression and filter methods, both 0, and the
  // interlace flag.
  for (int v : {layout.BitDepth, layout.ColorType, 0, 0, layout.Interlaced ? 1 : 0}) {
    chunk.Data.push_back(static_cast<uint8_t>(v));
  }
  return chunk;
}

CPngChunk PngData(const CPngLayout& layout, PngSample sample) {
  struct Pass {
    int32_t X0, Y0, Dx, Dy;
  };
  static constexpr std::array<Pass, 7> kAdam7 = {
      {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  std::vector<uint8_t> rows;
  if (layout.Interlaced) {
    for (const Pass& pass : kAdam7) {
      // A pass without columns must add nothing, not even filter bytes.
      if (pass.X0 >= layout.Width) continue;
      // Rounds up to count a part step: for width 301 the second pass has (301 - 4 + 7) / 8 = 38
      // columns, 4 to 300.
      const int32_t count = (layout.Width - pass.X0 + pass.Dx - 1) / pass.Dx;
      for (int32_t y = pass.Y0; y < layout.Height; y += pass.Dy) {
        PutRow(rows, layout, sample, y, pass.X0, pass.Dx, count);
      }
    }
  } else {
    for (int32_t y = 0; y < layout.Height; ++y) PutRow(rows, layout, sample, y, 0, 1, layout.Width);
  }
  return PngData(rows);
}

CPngChunk PngData(std::vector<uint8_t> rows) {
  int size = 0;
  unsigned char* zlib = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &size, 5);
  if (!zlib) throw std::runtime_error("PNG compression failed");
  CPngChunk chunk{"IDAT", std::vector<uint8_t>(zlib, zlib + size)};
  // The compressor's buffer has been copied into the chunk and is released here with the C
  // allocator's free.
  std::free(zlib);
  return chunk;
}

}  // namespace tonvex::gui::testing
