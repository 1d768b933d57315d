/*
 * Builds small image files in memory and stores test files in the fixture's file system, so tests
 * need no picture files of their own. The BMP and icon are written out field by field, while PNG
 * encoding is left to stb_image_write, whose implementation is compiled into this source file.
 */
#include "gui/tests/GuiFixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <stdexcept>

#include "platform/ByteOrder.h"

namespace tonvex::gui::testing {

// Expects at least width * height pixels as 0xRRGGBB, top row first.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, const std::vector<uint32_t>& rgbTopDown) {
  // Rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes, rounded up to 12.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header; pixel data starts there.
  AppendLe32(out, 54 + imageBytes);
  AppendLe32(out, 0);
  AppendLe32(out, 54);
  AppendLe32(out, 40);
  AppendLe32(out, static_cast<uint32_t>(width));
  AppendLe32(out, static_cast<uint32_t>(height));
  AppendLe16(out, 1);
  AppendLe16(out, 24);
  AppendLe32(out, 0);
  AppendLe32(out, imageBytes);
  AppendLe32(out, 2835);
  AppendLe32(out, 2835);
  AppendLe32(out, 0);
  AppendLe32(out, 0);
  // A positive height in the header means bottom-up rows, so the last row is written first.
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t rgb = rgbTopDown[static_cast<size_t>(y * width + x)];
      // BMP stores blue, green, red.
      out.push_back(static_cast<uint8_t>(rgb));
      out.push_back(static_cast<uint8_t>(rgb >> 8));
      out.push_back(static_cast<uint8_t>(rgb >> 16));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> MakePng(int32_t width, int32_t height, const std::vector<uint32_t>& argbTopDown) {
  std::vector<uint8_t> rgba;
  // The encoder wants red, green, blue, alpha in byte order, so alpha moves from the top byte to
  // the end.
  for (uint32_t argb : argbTopDown) {
    rgba.push_back(static_cast<uint8_t>(argb >> 16));
    rgba.push_back(static_cast<uint8_t>(argb >> 8));
    rgba.push_back(static_cast<uint8_t>(argb));
    rgba.push_back(static_cast<uint8_t>(argb >> 24));
  }
  std::vector<uint8_t> out;
  // Captures nothing, so it converts to the C callback the encoder takes; the output vector
  // travels through context. It appends, so output in several pieces also works.
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width, height, 4, rgba.data(), width * 4)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

// One 16 by 16, 32-bit entry. The image offset 22 is the 6-byte header plus one 16-byte entry; the
// image itself is just eight zero bytes.
std::vector<uint8_t> MakeIcon() {
  std::vector<uint8_t> out;
  AppendLe16(out, 0);
  AppendLe16(out, 1);  // icon
  AppendLe16(out, 1);  // one entry
  out.push_back(16);
  out.push_back(16);
  out.push_back(0);
  out.push_back(0);
  AppendLe16(out, 1);
  AppendLe16(out, 32);
  AppendLe32(out, 8);   // image bytes
  AppendLe32(out, 22);  // at the end of the directory
  for (int i = 0; i < 8; ++i) out.push_back(0);
  return out;
}

// Creates the folder part first, the text before the last backslash. A failed write throws, so a
// test does not go on without its file.
void GuiFixture::WriteFile(std::u16string_view path, const std::vector<uint8_t>& bytes) {
  files.CreateFolders(path.substr(0, path.find_last_of(u'\\')));
  if (!files.WriteWholeFile(path, bytes)) throw std::runtime_error("cannot write test file");
}

}  // namespace tonvex::gui::testing
