#include "app/title_screen.h"

#include <array>
#include <string>

#include "platform/terminal/cp437.h"
#include "screen/drawing.h"

namespace billing::app {

namespace {

using namespace billing::platform::literals;

constexpr char kFullBlock = "█"_cp.view()[0];
constexpr char kLightShade = "░"_cp.view()[0];
constexpr char kMediumShade = "▒"_cp.view()[0];
constexpr char kDarkShade = "▓"_cp.view()[0];

using enum screen::PcColour;

struct ColouredRow {
  int row;
  screen::PcColour foreground;
  std::string text;
};

// The name in block letters, one row per colour: light cyan, yellow, brown. All rows have one
// length so that centring keeps the letters aligned.
const std::array<ColouredRow, 3> kBanner = {{
    {10, LightCyan, "█▀▀█  █▀▀▄  █   █  ▄▀▀▄  █▄  █  █▀▀▀"_cp.str()},
    {11, Yellow, "█  █  █▄▄▀  ▀▄ ▄▀  █▄▄█  █ ▀▄█  █▀▀ "_cp.str()},
    {12, Brown, "█▄▄█  █  █    ▀    █  █  █   █  █▄▄▄"_cp.str()},
}};

struct FrameBox {
  int top, left, bottom, right;
};

// Two narrow upright frames at the sides of the grey block and two flat ones above and below.
constexpr std::array<FrameBox, 4> kFrames = {{
    {5, 8, 19, 11},
    {5, 70, 19, 73},
    {3, 11, 4, 70},
    {20, 11, 21, 70},
}};

void writeCentredIn(screen::Terminal& terminal, screen::PcColour foreground, int row,
                    std::string_view text) {
  terminal.screen().setForeground(foreground);
  screen::writeCentred(terminal, row, text);
}

}  // namespace

void drawTitleScreen(screen::Terminal& terminal) {
  screen::Screen& screen = terminal.screen();
  const std::string fullBlock(60, kFullBlock);

  screen.setWholeWindow();
  screen.setColours(screen::kTitleColours);
  screen.clearAll();
  for (int row = 5; row <= 19; ++row) writeCentredIn(terminal, DarkGrey, row, fullBlock);
  writeCentredIn(terminal, Red, 8, fullBlock);
  writeCentredIn(terminal, Red, 8, "PROGRAMME De ORVANE");
  for (const ColouredRow& line : kBanner)
    writeCentredIn(terminal, line.foreground, line.row, line.text);
  writeCentredIn(terminal, Brown, 16, std::string(40, kLightShade));
  writeCentredIn(terminal, LightRed, 17, std::string(50, kMediumShade));
  writeCentredIn(terminal, Yellow, 18, std::string(60, kDarkShade));
  writeCentredIn(terminal, Yellow, 24, " appuyez sur entrée"_cp);

  screen.setForeground(LightMagenta);
  for (const FrameBox& box : kFrames) {
    screen::drawFrame(terminal, box.top, box.left, box.bottom, box.right);
  }

  terminal.discardTypedAhead();
  terminal.readKey();
}

}  // namespace billing::app
