/*
 * Turns a PC foreground and background into terminal colours plus a bold flag, and numbers each
 * combination as a curses pair.
 */
#include "platform/curses_colours.h"

#include "platform/terminal_colours.h"

namespace platform {

namespace {

int foregroundCount(int colourCount) { return colourCount >= 16 ? 16 : 8; }

}  // namespace

CursesColours cursesColoursFor(int foreground, int background, int colourCount) {
  foreground &= 15;
  background &= 7;
  short base = kPcToTerminalColour[foreground & 7];
  bool bright = foreground >= 8;
  CursesColours result;
  result.background = kPcToTerminalColour[background];
  // With fewer than 16 colours, brightness is carried by bold instead.
  if (bright && colourCount >= 16) {
    result.foreground = static_cast<short>(base + 8);
  } else {
    result.foreground = base;
    result.bold = bright;
  }
  return result;
}

int colourPairsNeeded(int colourCount) { return 8 * foregroundCount(colourCount); }

// Each background owns a block of 8 or 16 pairs: background 2 with foreground 0 gives 2 * 16 + 7 =
// 39.
short colourPairFor(const CursesColours& colours, int colourCount) {
  // Swapping foreground 7 with 0 puts grey on black at pair 0; the mapping stays one to one.
  return static_cast<short>(colours.background * foregroundCount(colourCount) +
                            (colours.foreground ^ 7));
}

}  // namespace platform
