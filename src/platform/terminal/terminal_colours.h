// The PC's colour numbers as terminals number their colours.
#pragma once

#include <array>

namespace billing::platform {

// Terminal (ANSI) numbers of the PC colours 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey). Terminals, and curses after them, order their colours black, red, green, yellow,
// blue, magenta, cyan, white; the bright PC colours 8-15 are the same plus 8.
inline constexpr std::array<short, 8> kPcToTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace billing::platform
