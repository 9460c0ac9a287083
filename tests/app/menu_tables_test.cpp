/*
 * Opens each of the main bar's pull-down menus on an in-memory console, leaves it with Escape and
 * reads the drawn cells back, comparing the double-line frame and its shadow with a table of
 * expected positions.
 */
#include "app/menu_tables.h"

#include <gtest/gtest.h>

#include "support/memory_console.h"

using namespace billing;

namespace {

// The frame and shadow of each pull-down menu, from its first and last items.
struct Geometry {
  int frameTop, frameLeft, frameBottom, frameRight;
  int shadowTop, shadowBottom, shadowLeft;  // the right band, two columns wide
  int bottomRow, bottomLeft, bottomRight;   // the bottom band
};

// The shadow follows from the frame: the right band starts one column past it and one row below
// its top, the bottom band lies one row under it, from left + 3 to right + 2. For exit, frame
// columns 1 to 13 give a right band at 14 and a bottom band from 4 to 15.
constexpr Geometry kGeometry[app::kBarItems] = {
    {2, 1, 4, 13, 3, 4, 14, 5, 4, 15},       // exit
    {2, 8, 10, 26, 3, 10, 27, 11, 11, 28},   // invoicing
    {2, 17, 12, 38, 3, 12, 39, 13, 20, 40},  // payroll
    {2, 26, 8, 46, 3, 8, 47, 9, 29, 48},     // printing
    {2, 35, 11, 48, 3, 11, 49, 12, 38, 50},  // colour
};

TEST(PullDownMenus, FrameAndShadowOfEachMenu) {
  constexpr unsigned char kShade = 178;
  for (int bar = 0; bar < app::kBarItems; ++bar) {
    SCOPED_TRACE("bar item " + std::to_string(bar + 1));
    const Geometry& g = kGeometry[bar];
    platform::MemoryConsole console;
    screen::Terminal terminal(console);
    // Queued before the menu runs, so that it finds a key to end on.
    console.type(platform::KeyKind::Escape);
    ASSERT_EQ(app::runPullDown(terminal, app::kMainBar[bar].opens).exit, screen::MenuExit::Escape);
    const screen::Screen& s = terminal.screen();

    EXPECT_EQ(s.cell(g.frameTop, g.frameLeft).ch, 201);
    EXPECT_EQ(s.cell(g.frameTop, g.frameRight).ch, 187);
    EXPECT_EQ(s.cell(g.frameBottom, g.frameLeft).ch, 200);
    EXPECT_EQ(s.cell(g.frameBottom, g.frameRight).ch, 188);
    EXPECT_NE(s.cell(g.frameTop, g.frameRight + 1).ch, 205);

    for (int r = 1; r <= 24; ++r) {
      if (r == g.bottomRow) continue;  // the bottom band's own row, checked below
      for (int c : {g.shadowLeft, g.shadowLeft + 1}) {
        const bool inBand = r >= g.shadowTop && r <= g.shadowBottom;
        EXPECT_EQ(s.cell(r, c).ch == kShade, inBand) << "right band, row " << r << " col " << c;
      }
    }
    // One column beyond each end is included, so a band drawn too long fails too.
    for (int c = g.bottomLeft - 1; c <= g.bottomRight + 1; ++c) {
      const bool inBand = c >= g.bottomLeft && c <= g.bottomRight;
      EXPECT_EQ(s.cell(g.bottomRow, c).ch == kShade, inBand) << "bottom band, col " << c;
    }
  }
}

}  // namespace
