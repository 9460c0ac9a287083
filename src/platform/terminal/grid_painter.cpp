#include "platform/terminal/grid_painter.h"

#include <algorithm>
#include <string_view>

#include "platform/terminal/cp437.h"

namespace billing::platform {

GridPainter::GridPainter(const TerminalControls& controls, const LookTable& looks,
                         bool lastCellScrolls)
    : controls_(controls), looks_(looks), lastCellScrolls_(lastCellScrolls) {
  for (int byte = 0; byte < 256; ++byte) {
    // A cell holding 0 shows as a blank, as on the PC screen.
    const char ch = static_cast<char>(byte == 0 ? ' ' : byte);
    utf8_[static_cast<std::size_t>(byte)] = cp437ToUtf8(std::string_view(&ch, 1));
  }
}

void GridPainter::forget() {
  shownKnown_ = false;
  penKnown_ = false;
  cursorKnown_ = false;
  cursorVisible_ = -1;
}

const CellLook& GridPainter::lookOf(const Cell& cell) const {
  return looks_[static_cast<std::size_t>((cell.fg & 15) * 8 + (cell.bg & 7))];
}

namespace {
bool isBlank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0; }
}  // namespace

bool GridPainter::showsBlank(const Cell& cell, short background) const {
  const CellLook& look = lookOf(cell);
  return isBlank(cell) && !look.reverse && look.background == background;
}

bool GridPainter::unchanged(const Grid& grid, int row, int column) const {
  if (!shownKnown_) return false;
  const Cell& was = shown_.at(row + 1, column + 1);
  const Cell& now = grid.at(row + 1, column + 1);
  // The foreground of a blank does not show.
  return was == now ||
         (showsBlank(was, lookOf(now).background) && showsBlank(now, lookOf(now).background));
}

void GridPainter::setLook(std::string& out, const CellLook& look) {
  if (penKnown_ && pen_ == look) return;
  // Attributes can only be switched off all together, colours with them.
  const bool reset = !penKnown_ || (pen_.bold && !look.bold) || (pen_.reverse && !look.reverse);
  if (reset) out += controls_.normal();
  if (look.bold && (reset || !pen_.bold)) out += controls_.bold();
  if (look.reverse && (reset || !pen_.reverse)) out += controls_.reverse();
  if (look.foreground >= 0 && (reset || pen_.foreground != look.foreground)) {
    out += controls_.foreground(look.foreground);
  }
  if (look.background >= 0 && (reset || pen_.background != look.background)) {
    out += controls_.background(look.background);
  }
  pen_ = look;
  penKnown_ = true;
}

void GridPainter::moveCursor(std::string& out, const Grid& grid, Position to) {
  if (cursorKnown_ && cursor_.row == to.row && cursor_.column == to.column) return;
  std::string best = controls_.moveTo(to.row, to.column);
  CellLook bestPen = pen_;
  if (cursorKnown_ && cursor_.row == to.row) {
    auto consider = [&](std::string candidate) {
      if (!candidate.empty() && candidate.size() < best.size()) {
        best = std::move(candidate);
        bestPen = pen_;
      }
    };
    consider(controls_.toColumn(to.column));
    if (to.column > cursor_.column) {
      consider(controls_.right(to.column - cursor_.column));
      // Writing the cells in between again, as they already are, may be shorter still.
      std::string rewrite;
      const CellLook penBefore = pen_;
      const bool penKnownBefore = penKnown_;
      for (int column = cursor_.column; column < to.column && rewrite.size() < best.size();
           ++column) {
        appendCell(rewrite, grid.at(to.row + 1, column + 1));
      }
      if (rewrite.size() < best.size()) {
        best = std::move(rewrite);
        bestPen = pen_;
      }
      pen_ = penBefore;
      penKnown_ = penKnownBefore;
    }
  }
  if (bestPen != pen_) {
    pen_ = bestPen;
    penKnown_ = true;
  }
  out += best;
  cursor_ = to;
  cursorKnown_ = true;
}

void GridPainter::appendCell(std::string& out, const Cell& cell) {
  // A blank needs only the background: the foreground in force does not show.
  if (!penKnown_ || pen_.reverse || !showsBlank(cell, pen_.background)) setLook(out, lookOf(cell));
  out += utf8_[cell.ch];
}

void GridPainter::writeCell(std::string& out, const Cell& cell, Position at) {
  appendCell(out, cell);
  if (at.column + 1 < kColumns) {
    cursor_ = {at.row, at.column + 1};
  } else {
    // Terminals differ on where the cursor stands after the last column.
    cursorKnown_ = false;
  }
}

int GridPainter::eraseBlanks(std::string& out, const Grid& grid, Position at) {
  const Cell& first = grid.at(at.row + 1, at.column + 1);
  const CellLook& look = lookOf(first);
  if (look.background < 0 || !showsBlank(first, look.background)) return 0;
  // The run: blanks of one background from here, ending at the last one that changed.
  int run = 0;
  for (int column = at.column; column < kColumns; ++column) {
    if (!showsBlank(grid.at(at.row + 1, column + 1), look.background)) break;
    if (!unchanged(grid, at.row, column)) run = column - at.column + 1;
  }
  const std::string erase = controls_.eraseCharacters(run);
  // The cursor stays where the erase started, so a later change on the row costs a move.
  bool moreOnRow = false;
  for (int column = at.column + run; column < kColumns && !moreOnRow; ++column) {
    moreOnRow = !unchanged(grid, at.row, column);
  }
  const std::size_t cost = erase.size() + (moreOnRow ? controls_.right(run).size() : 0);
  if (erase.empty() || cost >= static_cast<std::size_t>(run)) return 0;
  if (!penKnown_ || pen_.reverse || pen_.background != look.background) setLook(out, look);
  out += erase;
  return run;
}

std::string GridPainter::paint(const Grid& grid) {
  std::string out;
  const int wantVisible = grid.cursorVisible ? 1 : 0;
  if (wantVisible == 0 && cursorVisible_ != 0) out += controls_.hideCursor();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns;) {
      if (unchanged(grid, row, column) ||
          (lastCellScrolls_ && row == kRows - 1 && column == kColumns - 1)) {
        ++column;
        continue;
      }
      moveCursor(out, grid, {row, column});
      if (int erased = eraseBlanks(out, grid, {row, column})) {
        column += erased;
        continue;
      }
      writeCell(out, grid.at(row + 1, column + 1), {row, column});
      ++column;
    }
  }
  shown_ = grid;
  shownKnown_ = true;
  if (wantVisible == 1) {
    // After the last column the cursor stands past the row's end; it shows on the last cell.
    moveCursor(
        out, grid,
        {std::clamp(grid.cursorRow, 1, kRows) - 1, std::clamp(grid.cursorColumn, 1, kColumns) - 1});
    if (cursorVisible_ != 1) out += controls_.showCursor();
  }
  cursorVisible_ = wantVisible;
  return out;
}

}  // namespace billing::platform
