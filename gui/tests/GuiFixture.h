#pragma once
// A simulated machine, the headless backend and an application on them, with
// helpers that write small pictures onto the machine's disk.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/Application.h"
#include "gui/Form.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/sim/SimMachine.h"

namespace tonvex::gui::testing {

// A 24-bit bottom-up BMP file of a picture given top row first as 0x00RRGGBB.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, const std::vector<uint32_t>& rgbTopDown);
// An 8-bit RGBA PNG file of a picture given top row first as 0xAARRGGBB.
std::vector<uint8_t> MakePng(int32_t width, int32_t height, const std::vector<uint32_t>& argbTopDown);

class GuiFixture {
 public:
  GuiFixture() : app(backend, machine.platform().files) {}
  void WriteFile(std::u16string_view path, const std::vector<uint8_t>& bytes);

  sim::SimMachine machine;
  HeadlessBackend backend;
  TApplication app;
};

}  // namespace tonvex::gui::testing
