/*
 * Draws the shared parts of the screens by moving the cursor and writing code page 437 text
 * through the terminal's Screen. The colours in force are shared state: drawFrame and writeCentred
 * use what the caller has set, while drawBackground, showHelpLine and waitAnimation set their own
 * and do not put the earlier ones back. Whoever draws after those three has to set its colours
 * again.
 */
#include "screen/drawing.h"

#include <algorithm>
#include <string>

#include "io/line_layout.h"
#include "platform/terminal/cp437.h"

namespace billing::screen {

namespace {

using namespace billing::platform::literals;

// Each of these characters is a single byte in code page 437, so the first byte is the whole
// character and can be repeated to fill a row.
constexpr char kTopLeft = "╔"_cp.view()[0];
constexpr char kTopRight = "╗"_cp.view()[0];
constexpr char kBottomLeft = "╚"_cp.view()[0];
constexpr char kBottomRight = "╝"_cp.view()[0];
constexpr char kHorizontal = "═"_cp.view()[0];
constexpr char kVertical = "║"_cp.view()[0];
constexpr char kShade = "╬"_cp.view()[0];

constexpr std::string_view kAnimationText = " o o  A T T E N T E  o o  ";
constexpr std::string_view kVersionTitle = " ORVANE V.1.0";

// Rows 6 to 20 of the background carry the shade block, one foreground colour each.
constexpr int kShadeFirstRow = 6;
constexpr int kShadeRows = 15;
constexpr int kAnimationStepMs = 50;

// One row of a frame: the two ends and what lies between them.
std::string frameRow(char leftEnd, char fill, char rightEnd, int width) {
  // A width under 2 still gives both ends; without the max, a negative count would become a huge
  // unsigned length.
  return leftEnd + std::string(static_cast<std::size_t>(std::max(width - 2, 0)), fill) + rightEnd;
}

// The time of day as HH:MM:SS.
std::string clockText(platform::TimeOfDay time) {
  std::string text;
  for (int part : {time.hours, time.minutes, time.seconds}) {
    if (!text.empty()) text += ':';
    // Two digits for each part: 7 gives "07".
    text += static_cast<char>('0' + part / 10 % 10);
    text += static_cast<char>('0' + part % 10);
  }
  return text;
}

}  // namespace

std::vector<std::string> wrappedRows(std::string_view sentence, std::size_t width,
                                     std::size_t rows) {
  std::vector<std::string> wrapped;
  std::string row;
  while (!sentence.empty() && wrapped.size() < rows) {
    const std::size_t blank = sentence.find(' ');
    std::string_view word = sentence.substr(0, blank);
    // Drops the word and the blank after it, or everything when no blank is left. Blanks in a row
    // then give empty words, which are skipped.
    sentence.remove_prefix(blank == std::string_view::npos ? sentence.size() : blank + 1);
    if (word.empty()) continue;
    // The 1 is the joining blank. With a width of 10, "abcd" and "efghi" make exactly 10 and share
    // a row; "efghij" would make 11 and starts the next one.
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      wrapped.push_back(row);
      row.clear();
    }
    if (!row.empty()) row += ' ';
    row += word.substr(0, width);
  }
  // Once the allowed rows are full, the row in progress and the rest of the sentence are dropped.
  if (!row.empty() && wrapped.size() < rows) wrapped.push_back(row);
  return wrapped;
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.write(text);
}

void drawFrame(Terminal& terminal, int top, int left, int bottom, int right) {
  Screen& screen = terminal.screen();
  // Both corner columns belong to the frame, hence the 1: columns 9 to 31 are 23 wide.
  const int width = right - left + 1;
  writeAt(screen, top, left, frameRow(kTopLeft, kHorizontal, kTopRight, width));
  for (int row = top + 1; row < bottom; ++row)
    writeAt(screen, row, left, frameRow(kVertical, ' ', kVertical, width));
  writeAt(screen, bottom, left, frameRow(kBottomLeft, kHorizontal, kBottomRight, width));
}

void writeCentred(Terminal& terminal, int row, std::string_view text) {
  writeAt(terminal.screen(), row, io::centredColumn(text.size()), text.substr(0, kColumns));
}

void drawBackground(Terminal& terminal, ColourPair colours) {
  Screen& screen = terminal.screen();
  // Limits the clearing to rows 2 to 24, so the menu bar on row 1 and the help line on row 25
  // survive.
  screen.setWindow(2, kRows - 1);
  screen.setColours(colours);
  screen.clearWindow();
  const std::string shadeRow = std::string(14, ' ') + std::string(50, kShade);
  // k is both the colour number and the row offset: 1 draws row 6 and 15 draws row 20.
  for (int k = 1; k <= kShadeRows; ++k) {
    screen.setForeground(platform::pcColour(k));
    writeAt(screen, kShadeFirstRow - 1 + k, 1, shadeRow);
  }
  // Row 17 lies inside the shade block, so the title has to come after the loop.
  writeAt(screen, 17, 29, kVersionTitle);
  screen.newLine();
  screen.setWholeWindow();
}

void showHelpLine(Terminal& terminal, std::string_view text) {
  Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().menu());
  // Blanks the whole row first, or a short text would leave the ends of a longer one showing.
  writeAt(screen, kRows, 1, std::string(kColumns, ' '));
  writeCentred(terminal, kRows, text);
}

void waitAnimation(Terminal& terminal) {
  Screen& screen = terminal.screen();
  screen.setColours(kWaitAnimationColours);
  // Without this, a key typed before the animation began would end it at once.
  terminal.discardTypedAhead();
  // A key is looked for only between cycles, so one pressed during a cycle lets it finish.
  while (!terminal.keyWaiting()) {
    terminal.beep();
    for (int step = 1; step <= 10; ++step) {
      terminal.delay(kAnimationStepMs);
      // Each step starts one character earlier in the text, from index 9 down to 0, so the words
      // slide right by one column.
      writeAt(screen, 1, 4, kAnimationText.substr(static_cast<std::size_t>(10 - step)));
      screen.newLine();
      writeAt(screen, 1, 60, clockText(terminal.timeOfDay()));
      screen.newLine();
    }
  }
  terminal.readKey();
}

}  // namespace billing::screen
