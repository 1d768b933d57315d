#pragma once
// ShowWindow's commands (SW_* values), for the programs' own windows (through
// the window library's backend) and for other programs' windows (through the
// window-system port) alike.

#include <cstdint>

namespace tonvex {

enum class ShowCommand : int32_t {
  Hide = 0,
  ShowNormal = 1,
  ShowMinimized = 2,
  ShowNoActivate = 4,
  Show = 5,
  Minimize = 6,
  Restore = 9,
};

}  // namespace tonvex
