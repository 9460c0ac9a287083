// A box that tells the user something went wrong without ending the program: a French sentence
// in a frame across the middle of the screen, a wait for a key, then back to the caller (the
// menu). For failures after which the program can go on, where a stop screen would be too much.
#pragma once

#include <string_view>

#include "screen/terminal.h"

namespace billing::screen {

// Rows 9 to 15, columns 9 to 72: the sentence (code page 437) centred on rows 10 to 12, broken
// at blanks (a word longer than a row is cut), then "Appuyez sur une touche pour continuer" on
// row 14; waits for one key. The caller redraws what the box covered.
void showMessageBox(Terminal& terminal, std::string_view sentence);

}  // namespace billing::screen
