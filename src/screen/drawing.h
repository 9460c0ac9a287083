// The drawing operations every screen is made of: double-line frames, centred texts, the work
// screen background, the help line and the wait animation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/terminal.h"

namespace billing::screen {

// The sentence in at most `rows` rows of at most `width` characters, broken at blanks (a word
// longer than a row is cut).
std::vector<std::string> wrappedRows(std::string_view sentence, std::size_t width,
                                     std::size_t rows);
// Writes the text at row, column, in the colours in force.
void writeAt(Screen& screen, int row, int column, std::string_view text);
// Draws a double-line frame in the colours in force and clears its interior.
void drawFrame(Terminal& terminal, int top, int left, int bottom, int right);
// Writes the text centred on the row (io::centredColumn), no line break. Over 80 characters: column
// 1, cut at 80.
void writeCentred(Terminal& terminal, int row, std::string_view text);
// Redraws rows 2 to 24 as the work-screen background, in `colours`, the shade block in a colour
// a row; leaves white on the background.
void drawBackground(Terminal& terminal, ColourPair colours);
// Rewrites row 25 with the text centred, in the scheme's menu colours.
void showHelpLine(Terminal& terminal, std::string_view text);
// Runs the animation on row 1 until a key is pressed; consumes that key.
void waitAnimation(Terminal& terminal);

}  // namespace billing::screen
