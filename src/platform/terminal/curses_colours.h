// How the PC's colour numbers show on a curses terminal: which curses colours a cell uses, and
// when a bright foreground needs bold instead.
#pragma once

namespace billing::platform {

struct CursesColours {
  short foreground = 7;
  short background = 0;
  // A bright foreground (8-15) on a terminal of 8 colours shows as its base colour in bold.
  bool bold = false;
  friend bool operator==(const CursesColours&, const CursesColours&) = default;
};

// The curses colours of a cell whose foreground is 0-15 and background 0-7, on a terminal with
// `colourCount` colours (16 or more: the bright foregrounds are colours 8-15).
CursesColours cursesColoursFor(int foreground, int background, int colourCount);

}  // namespace billing::platform
