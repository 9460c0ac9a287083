// The screen set-up at start and coul.dat, which keeps the number of the colour scheme.
#pragma once

#include "screen/terminal.h"

namespace screen {

// 25 rows, whole-screen text window, then loadSchemeNumber.
void initScreen(Terminal& terminal);
// Sets terminal.currentScheme from coul.dat (stops with 53 or 62).
void loadSchemeNumber(Terminal& terminal);
// Writes terminal.currentScheme to coul.dat (" 3 " CR LF).
void saveSchemeNumber(Terminal& terminal);

}  // namespace screen
