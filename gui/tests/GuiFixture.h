#pragma once
// Files in memory, the headless backend and an application on them, with
// helpers that make small pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/headless/HeadlessBackend.h"
#include "gui/tests/MemoryFiles.h"

namespace tonvex::gui::testing {

// A 24-bit bottom-up BMP file of a picture given top row first as 0x00RRGGBB.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, const std::vector<uint32_t>& rgbTopDown);
// An 8-bit RGBA PNG file of a picture given top row first as 0xAARRGGBB.
std::vector<uint8_t> MakePng(int32_t width, int32_t height, const std::vector<uint32_t>& argbTopDown);

// A one-entry 16 x 16 icon file (directory and a blank image body).
std::vector<uint8_t> MakeIcon();

class GuiFixture {
 public:
  GuiFixture() : app(backend, files) {}
  // Writes a file, creating its folders.
  void WriteFile(std::u16string_view path, const std::vector<uint8_t>& bytes);

  MemoryFiles files;
  HeadlessBackend backend;
  TApplication app;
};

}  // namespace tonvex::gui::testing
