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

// The sentence in rows of at most kTextWidth characters, broken at blanks; at most kTextRows.
std::vector<std::string> brokenIntoRows(std::string_view sentence) {
  std::vector<std::string> rows;
  std::string row;
  while (!sentence.empty() && rows.size() < kTextRows) {
    const std::size_t blank = sentence.find(' ');
    std::string_view word = sentence.substr(0, blank);
    sentence.remove_prefix(blank == std::string_view::npos ? sentence.size() : blank + 1);
    if (word.empty()) continue;
    if (!row.empty() && row.size() + 1 + word.size() > kTextWidth) {
      rows.push_back(row);
      row.clear();
    }
    if (!row.empty()) row += ' ';
    row += word.substr(0, kTextWidth);
  }
  if (!row.empty() && rows.size() < kTextRows) rows.push_back(row);
  return rows;
}

// The text centred between the box's borders.
void writeInBox(Screen& screen, int row, std::string_view text) {
  const int inside = kRight - kLeft - 1;
  writeAt(screen, row, kLeft + 1 + (inside - static_cast<int>(text.size())) / 2, text);
}

}  // namespace

void showMessageBox(Terminal& terminal, std::string_view sentence) {
  Screen& screen = terminal.screen();
  screen.setColours(terminal.scheme().box());
  drawFrame(terminal, kTop, kLeft, kBottom, kRight);
  int row = kTop + 1;
  for (const std::string& text : brokenIntoRows(sentence)) writeInBox(screen, row++, text);
  writeInBox(screen, kBottom - 1, kPressKey);
  terminal.readKey();
}

}  // namespace billing::screen
