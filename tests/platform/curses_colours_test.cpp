/*
 * Checks the translation of PC text colours into curses colours, for terminals with 8 colours and
 * with 16 or more. One table of cases goes through cursesColoursFor and each result is compared
 * whole.
 */
#include "platform/terminal/curses_colours.h"

#include <curses.h>
#include <gtest/gtest.h>

using namespace billing;

namespace {

using billing::platform::CursesColours;

struct ColourCase {
  int fg;
  int bg;
  int terminalColours;
  CursesColours expected;
};

// The two numberings swap blue with red and cyan with yellow: PC colour 1 is blue, while curses
// has red at 1. Bright colour 14 is 6 + 8, so it becomes bold yellow on 8 colours and COLOR_YELLOW
// + 8, without bold, on 16.
const ColourCase kColourCases[] = {
    {0, 0, 8, {COLOR_BLACK, COLOR_BLACK, false}},
    {1, 0, 8, {COLOR_BLUE, COLOR_BLACK, false}},
    {2, 0, 8, {COLOR_GREEN, COLOR_BLACK, false}},
    {3, 0, 8, {COLOR_CYAN, COLOR_BLACK, false}},
    {4, 0, 8, {COLOR_RED, COLOR_BLACK, false}},
    {5, 0, 8, {COLOR_MAGENTA, COLOR_BLACK, false}},
    {6, 0, 8, {COLOR_YELLOW, COLOR_BLACK, false}},  // brown
    {7, 0, 8, {COLOR_WHITE, COLOR_BLACK, false}},   // light grey
    {0, 1, 8, {COLOR_BLACK, COLOR_BLUE, false}},
    {0, 4, 8, {COLOR_BLACK, COLOR_RED, false}},
    {0, 6, 8, {COLOR_BLACK, COLOR_YELLOW, false}},
    {7, 3, 8, {COLOR_WHITE, COLOR_CYAN, false}},
    // Bright foregrounds: bold on 8 colours, colours 8-15 on 16 or more.
    {14, 1, 8, {COLOR_YELLOW, COLOR_BLUE, true}},
    {14, 1, 16, {COLOR_YELLOW + 8, COLOR_BLUE, false}},
    {9, 0, 256, {COLOR_BLUE + 8, COLOR_BLACK, false}},
    {12, 2, 16, {COLOR_RED + 8, COLOR_GREEN, false}},
    {15, 7, 8, {COLOR_WHITE, COLOR_WHITE, true}},
    {8, 0, 16, {COLOR_BLACK + 8, COLOR_BLACK, false}},  // dark grey
};

TEST(CursesColours, PcColoursMapToCursesColours) {
  for (const ColourCase& c : kColourCases) {
    CursesColours got = platform::cursesColoursFor(c.fg, c.bg, c.terminalColours);
    EXPECT_EQ(got, c.expected) << "fg " << c.fg << " bg " << c.bg << " on " << c.terminalColours;
  }
}

}  // namespace
