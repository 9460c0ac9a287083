// The operation frame: the screen most operations start from (a beep, a cleared screen, the
// background with two nested frames over it, and a short pause).
#pragma once

#include "screen/terminal.h"

namespace billing::screen {

// The pause at the end of the frame, in milliseconds.
inline constexpr int kOperationFramePause = 150;

// Leaves the whole screen as text window, rows 1 and 25 blank in menuBack (cleared in the colours
// a menu leaves), the inner frame's interior (rows 8-18, columns 18-62) blank, and the colours
// 11 on screenBack.
void drawOperationFrame(Terminal& terminal);

}  // namespace billing::screen
