// The title screen shown once at start: shade blocks, the program's name in block letters,
// frames, and the invitation to press a key.
#pragma once

#include "screen/terminal.h"

namespace billing::app {

// Draws the title screen and returns once a key typed after it was drawn has been read.
void drawTitleScreen(screen::Terminal& terminal);

}  // namespace billing::app
