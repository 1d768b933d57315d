#pragma once
// The page tabs' look.

#include <cstdint>

#include "features/PanelContext.h"

namespace tonvex::features {

// Draws the four pictured tabs with `tab` selected (1 EQ, 3 Effect, 4 Mic,
// 5 Virtual 7.1: its down picture and the selected colour, the others up and
// normal). The 3D tab (2) has no pictures: with it all four are drawn up.
void ShowPageTab(const PanelContext& context, int32_t tab);

}  // namespace tonvex::features
