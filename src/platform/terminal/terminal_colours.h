// The PC's sixteen colours, by name and number, and how terminals number them.
#pragma once

#include <array>
#include <cstdint>

namespace billing::platform {

namespace pc_colours {
// The colours of the PC's text screen, numbered as the PC numbers them: 0-7 for foregrounds and
// backgrounds, 8-15 their bright forms, for foregrounds only. Written PcColour::Yellow; the
// value is the colour's number (a screen cell keeps that number).
enum PcColour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};
}  // namespace pc_colours
using pc_colours::PcColour;

// The colour of number 0-15 (other numbers: their low four bits).
constexpr PcColour pcColour(int number) { return static_cast<PcColour>(number & 15); }

// Terminal (ANSI) numbers of the PC colours 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey). Terminals, and curses after them, order their colours black, red, green, yellow,
// blue, magenta, cyan, white; the bright PC colours 8-15 are the same plus 8.
inline constexpr std::array<short, 8> kPcToTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace billing::platform
