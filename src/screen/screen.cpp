/*
 * Turns text into coloured cells: write picks the starting row, putChar fills cells, and both
 * break rows through newLine, which scrolls the window when needed. A full row breaks only when
 * another character arrives, so column_ can reach 81. Each cell takes the colours in force when
 * written.
 */
#include "screen/screen.h"

#include <algorithm>

namespace billing::screen {

Screen::Screen() { clearAll(); }

void Screen::locate(int row, int column) {
  grid_.cursorRow = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns + 1);
}

void Screen::setColours(PcColour foreground, PcColour background) {
  fg_ = platform::pcColour(foreground);
  bg_ = platform::pcColour(background);
}

void Screen::setForeground(PcColour foreground) { fg_ = platform::pcColour(foreground); }

void Screen::setWindow(int top, int bottom) {
  top_ = std::clamp(top, 1, kRows);
  // Never above the top: 10 and 5 give the single row 10.
  bottom_ = std::clamp(bottom, top_, kRows);
}

void Screen::clearAll() {
  platform::Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
  grid_.cells.fill(blank);
  locate(1, 1);
}

void Screen::clearWindow() {
  platform::Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
  for (int r = top_; r <= bottom_; ++r)
    for (int c = 1; c <= kColumns; ++c) grid_.at(r, c) = blank;
  locate(top_, 1);
}

void Screen::write(std::string_view cp437) {
  int left = kColumns - column_ + 1;
  // From column 9, 72 cells remain, so 73 characters start on the next row; from column 1,
  // breaking first would only waste a row.
  if (static_cast<int>(cp437.size()) > left && column_ != 1) newLine();
  for (char ch : cp437) putChar(static_cast<unsigned char>(ch));
}

void Screen::putChar(unsigned char ch) {
  if (column_ > kColumns) newLine();
  grid_.at(grid_.cursorRow, column_) =
      platform::Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
  ++column_;
}

void Screen::newLine() {
  column_ = 1;
  // A cursor below the window never scrolls it and stops at row 25.
  if (grid_.cursorRow == bottom_) {
    scrollWindow();
  } else if (grid_.cursorRow < kRows) {
    ++grid_.cursorRow;
  }
}

void Screen::scrollWindow() {
  // Top to bottom, so each row is copied before being overwritten.
  for (int r = top_; r < bottom_; ++r)
    for (int c = 1; c <= kColumns; ++c) grid_.at(r, c) = grid_.at(r + 1, c);
  platform::Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
  for (int c = 1; c <= kColumns; ++c) grid_.at(bottom_, c) = blank;
}

std::string_view Screen::rowText(int row) const {
  for (int c = 1; c <= kColumns; ++c) rowBuffer_[c - 1] = static_cast<char>(grid_.at(row, c).ch);
  return {rowBuffer_, kColumns};
}

const platform::Grid& Screen::grid() {
  grid_.cursorColumn = std::min(column_, kColumns);
  return grid_;
}

}  // namespace billing::screen
