/*
 * Turns a PC colour pair into curses colour numbers, with bold standing in for brightness where
 * colours are few.
 */
#include "platform/terminal/curses_colours.h"

#include "platform/terminal/terminal_colours.h"

namespace billing::platform {

CursesColours cursesColoursFor(int foreground, int background, int colourCount) {
  foreground &= 15;
  background &= 7;
  short base = kPcToTerminalColour[foreground & 7];
  bool bright = foreground >= 8;
  CursesColours result;
  result.background = kPcToTerminalColour[background];
  // Foreground 12 uses table entry 4: plus 8 with 16 colours, in bold with fewer.
  if (bright && colourCount >= 16) {
    result.foreground = static_cast<short>(base + 8);
  } else {
    result.foreground = base;
    result.bold = bright;
  }
  return result;
}

}  // namespace billing::platform
