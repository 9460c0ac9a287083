// The bytes that bring a terminal from the grid it shows to the next one: only the cells that
// changed, each reached by the shortest cursor move, colours sent only when they change, long
// runs of blanks erased, and nothing sent back to a "normal" state between two updates.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/console.h"

namespace billing::platform {

// How the terminal shows a cell: its colours in the terminal's numbering (-1 on a terminal
// without colours: never set) and two attributes.
struct CellLook {
  short foreground = -1;
  short background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of each PC foreground 0-15 on each background 0-7, at index foreground * 8 + background.
using LookTable = std::array<CellLook, 128>;

// The control strings of one terminal. An empty string: the terminal has no such control.
class TerminalControls {
 public:
  virtual ~TerminalControls() = default;
  // Rows and columns count from 0. moveTo is never empty.
  virtual std::string moveTo(int row, int column) const = 0;
  virtual std::string toColumn(int column) const = 0;  // on the cursor's row
  virtual std::string right(int count) const = 0;
  // Blanks `count` cells in the background in force without moving the cursor.
  virtual std::string eraseCharacters(int count) const = 0;
  // Every attribute off and the colours back to the terminal's own.
  virtual std::string normal() const = 0;
  virtual std::string bold() const = 0;
  virtual std::string reverse() const = 0;
  virtual std::string foreground(int colour) const = 0;
  virtual std::string background(int colour) const = 0;
  virtual std::string hideCursor() const = 0;
  virtual std::string showCursor() const = 0;
};

class GridPainter {
 public:
  // `lastCellScrolls`: writing the bottom-right cell would scroll this terminal, so that one
  // cell is never written.
  GridPainter(const TerminalControls& controls, const LookTable& looks, bool lastCellScrolls);

  // What to send so that the terminal shows `grid`, its cursor included. Empty when nothing
  // changed.
  std::string paint(const Grid& grid);

  // The terminal's content, colours and cursor are no longer known (it was cleared or resized,
  // or something else wrote to it): the next paint draws every cell.
  void forget();

 private:
  struct Position {
    int row = 0;
    int column = 0;
  };
  const CellLook& lookOf(const Cell& cell) const;
  // A blank cell, not in reverse video, on that background.
  bool showsBlank(const Cell& cell, short background) const;
  bool unchanged(const Grid& grid, int row, int column) const;
  void setLook(std::string& out, const CellLook& look);
  void moveCursor(std::string& out, const Grid& grid, Position to);
  // The cell's character, after its colours where they show.
  void appendCell(std::string& out, const Cell& cell);
  void writeCell(std::string& out, const Cell& cell, Position at);
  // Erases the run of equal blanks at `at` when that is shorter than writing them; returns the
  // number of cells erased (0 when it did not).
  int eraseBlanks(std::string& out, const Grid& grid, Position at);

  const TerminalControls& controls_;
  LookTable looks_;
  bool lastCellScrolls_;
  std::array<std::string, 256> utf8_;  // each code page 437 byte as the terminal's UTF-8

  Grid shown_{};
  bool shownKnown_ = false;
  CellLook pen_{};
  bool penKnown_ = false;
  Position cursor_{};
  bool cursorKnown_ = false;
  int cursorVisible_ = -1;  // -1: not known
};

}  // namespace billing::platform
