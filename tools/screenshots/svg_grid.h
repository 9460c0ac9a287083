// Draws a presented 80 x 25 grid as an SVG picture in the PC's own colours: one rectangle per
// run of background, the block, shade and frame characters drawn as shapes (so that they join
// from cell to cell whatever the font), every other character as text in a monospace font.
#pragma once

#include <string>

#include "platform/terminal/console.h"

using namespace billing;

namespace screenshots {

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

std::string gridToSvg(const platform::Grid& grid);

}  // namespace screenshots
