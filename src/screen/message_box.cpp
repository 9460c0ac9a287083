/*
 * Draws a framed message over the middle of the screen, the sentence above and the key prompt
 * below, then waits for one key.
 */
#include "screen/message_box.h"

#include <string>
#include <vector>

#include "screen/drawing.h"

namespace billing::screen {

namespace {

constexpr int kTop = 9;
constexpr int kBottom = 15;
constexpr int kLeft = 9;
constexpr int kRight = 72;
constexpr std::size_t kTextWidth = kRight - kLeft - 3;  // a blank column inside each border
constexpr std::size_t kTextRows = 3;
constexpr std::string_view kPressKey = "Appuyez sur une touche pour continuer";

// The text centred between the box's borders.
void writeInBox(Screen& screen, int row, std::string_view text) {
  const int inside = kRight - kLeft - 1;
  // An odd spare column falls on the right: the 37-character prompt leaves 25 of 62, so it starts
  // at column 10 + 12 = 22.
  writeAt(screen, row, kLeft + 1 + (inside - static_cast<int>(text.size())) / 2, text);
}

}  // namespace

void showMessageBox(Terminal& terminal, std::string_view sentence) {
  Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().box());
  drawFrame(terminal, kTop, kLeft, kBottom, kRight);
  int row = kTop + 1;
  for (const std::string& text : wrappedRows(sentence, kTextWidth, kTextRows)) writeInBox(screen, row++, text);
  // Row 13 stays free between sentence and prompt.
  writeInBox(screen, kBottom - 1, kPressKey);
  terminal.readKey();
}

}  // namespace billing::screen
