// The 80 x 25 colour text screen and the rules by which text is written on it: the cells, the
// colours in force, the cursor, and the text window to which line breaks and scrolling keep.
#pragma once

#include <string_view>

#include "platform/terminal/console.h"
#include "screen/colours.h"

namespace billing::screen {

inline constexpr int kRows = platform::kRows;
inline constexpr int kColumns = platform::kColumns;

class Screen {
 public:
  Screen();

  // Places the cursor. A column of 81 stands for "past the end of the row".
  void locate(int row, int column);
  int row() const { return grid_.cursorRow; }
  int column() const { return column_; }
  void showCursor(bool visible) { grid_.cursorVisible = visible; }
  bool cursorVisible() const { return grid_.cursorVisible; }

  // Sets the colours in force. A bright background (8-15) shows as its base colour (minus 8).
  void setColours(PcColour foreground, PcColour background);
  void setColours(ColourPair colours) { setColours(colours.foreground, colours.background); }
  void setForeground(PcColour foreground);
  PcColour foreground() const { return fg_; }
  PcColour background() const { return bg_; }

  // The text window: whole rows to which line breaks, scrolling and clearWindow keep.
  void setWindow(int top, int bottom);
  void setWholeWindow() { setWindow(1, kRows); }
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }

  // Clears every row, or the rows of the text window, in the colours in force; the cursor goes
  // to column 1 of the first cleared row.
  void clearAll();
  void clearWindow();

  // Writes one item at the cursor. An item longer than what is left of the row starts at column
  // 1 of the next row, unless the cursor is in column 1. After column 80 the cursor stays past
  // the end of the row until a further character is written, so filling the last cell of the
  // window never scrolls it.
  void write(std::string_view cp437);
  // Moves the cursor to column 1 of the next row, scrolling the window on its last row.
  void newLine();
  // write, then newLine.
  void writeLine(std::string_view cp437) {
    write(cp437);
    newLine();
  }

  const platform::Cell& cell(int row, int column) const { return grid_.at(row, column); }
  // The 80 characters of a row (code page 437); valid until the next call.
  std::string_view rowText(int row) const;
  // The grid to present; its cursor column is kept within 1-80.
  const platform::Grid& grid();

 private:
  void putChar(unsigned char ch);
  void scrollWindow();

  platform::Grid grid_{};
  int column_ = 1;  // 1-81; grid_.cursorColumn holds the presentable 1-80
  PcColour fg_ = PcColour::LightGrey;
  PcColour bg_ = PcColour::Black;
  int top_ = 1;
  int bottom_ = kRows;
  mutable char rowBuffer_[kColumns]{};
};

}  // namespace billing::screen
