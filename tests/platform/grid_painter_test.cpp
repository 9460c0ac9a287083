// The painter against a model terminal that obeys the xterm sequences the controls below send:
// after every paint the model must show the grid, and the bytes must be only what changed.
#include "platform/terminal/grid_painter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"

using namespace billing;

namespace {

using billing::platform::Cell;
using billing::platform::CellLook;
using billing::platform::Grid;
using billing::platform::GridPainter;
using billing::platform::kColumns;
using billing::platform::kRows;

// The painter hands over rows and columns counted from 0, while the sequences count from 1:
// `moveTo(2, 8)` gives ESC[3;9H. ModelTerminal::control subtracts the 1 again.
class XtermControls : public platform::TerminalControls {
 public:
  std::string moveTo(int row, int column) const override {
    return csi(std::to_string(row + 1) + ";" + std::to_string(column + 1), 'H');
  }
  std::string toColumn(int column) const override { return csi(std::to_string(column + 1), 'G'); }
  std::string right(int count) const override { return csi(std::to_string(count), 'C'); }
  std::string eraseCharacters(int count) const override {
    return erase ? csi(std::to_string(count), 'X') : "";
  }
  std::string normal() const override { return csi("0", 'm'); }
  std::string bold() const override { return csi("1", 'm'); }
  std::string reverse() const override { return csi("7", 'm'); }
  std::string foreground(int colour) const override {
    // Colours 0 to 7 take codes 30 to 37 and the bright 8 to 15 take 90 to 97, as 82 + 8 = 90.
    return csi(std::to_string(colour < 8 ? 30 + colour : 82 + colour), 'm');
  }
  std::string background(int colour) const override {
    return csi(std::to_string(40 + colour), 'm');
  }
  std::string hideCursor() const override { return "\x1b[?25l"; }
  std::string showCursor() const override { return "\x1b[?25h"; }
  bool erase = true;

 private:
  static std::string csi(const std::string& parameters, char final) {
    return "\x1b[" + parameters + final;
  }
};

// The looks of a 16-colour terminal: PC colour n is terminal colour n with red and blue swapped.
platform::LookTable colourLooks() {
  constexpr short kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  platform::LookTable looks{};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      // The table is indexed by fg * 8 + bg, as in expectShows. The swap touches only the low
      // three bits and the bright bit is added back: PC 14 has low bits 6, which become 3, and 3 +
      // 8 = 11, sent as ESC[93m.
      looks[fg * 8 + bg] = {static_cast<short>(kTerminalColour[fg & 7] + (fg & 8)),
                            kTerminalColour[bg], false, false};
    }
  }
  return looks;
}

// A terminal without colours: bright foregrounds bold, coloured backgrounds in reverse video.
platform::LookTable monochromeLooks() {
  platform::LookTable looks{};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) looks[fg * 8 + bg] = {-1, -1, fg >= 8, bg != 0};
  }
  return looks;
}

// What the terminal shows: the character and the look of every cell, and the cursor.
struct ModelTerminal {
  struct Shown {
    char32_t ch = U'?';  // nothing drawn yet
    CellLook look{};
  };
  std::vector<Shown> cells = std::vector<Shown>(kRows * kColumns);
  int row = 0;
  int column = 0;
  // Set once the last column is written: the cursor stays there, and only the next character moves
  // to a new row.
  bool wrapPending = false;
  bool cursorVisible = true;
  bool scrolled = false;
  CellLook pen{};

  void feed(const std::string& bytes) {
    // Each branch advances `i` itself, a sequence to just past its final byte and a character
    // through decodeUtf8. For ESC[3;9H at 0, `end` stops at 5, the parameters are "3;9" and `i`
    // becomes 6.
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 2, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
        ASSERT_LT(end, bytes.size()) << "unfinished sequence";
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else {
        std::size_t start = i;
        char32_t c = platform::detail::decodeUtf8(bytes, i);
        ASSERT_GT(i, start);
        put(c);
      }
    }
  }

  void control(const std::string& parameters, char final) {
    // Handled before the number parsing, since std::stoi would throw on the question mark.
    if (parameters == "?25") {
      cursorVisible = final == 'h';
      return;
    }
    std::vector<int> values;
    std::size_t start = 0;
    // Splits at semicolons: "3;9" gives 3 at start 0 and 9 at start 2, then start 4 ends the loop.
    // An empty parameter still reaches std::stoi, which throws, so each number must be written
    // out.
    while (start <= parameters.size()) {
      std::size_t semicolon = parameters.find(';', start);
      if (semicolon == std::string::npos) semicolon = parameters.size();
      values.push_back(std::stoi(parameters.substr(start, semicolon - start)));
      start = semicolon + 1;
    }
    wrapPending = false;
    switch (final) {
      case 'H':
        row = values.at(0) - 1;
        column = values.at(1) - 1;
        break;
      case 'G':
        column = values.at(0) - 1;
        break;
      case 'C':
        column = std::min(kColumns - 1, column + values.at(0));
        break;
      case 'X':
        // Erasing leaves the cursor where it is and fills with the pen's background only. The
        // reverse flag is off, so expectShows would reject an erase used for a blank that should
        // be in reverse video.
        for (int c = column; c < std::min(kColumns, column + values.at(0)); ++c) {
          at(row, c) = {U' ', {-1, pen.background, false, false}};
        }
        break;
      case 'm':
        // Bold and reverse can only be switched on here; 0 alone clears them, along with the
        // colours. A painter that drops an attribute without a reset shows up as a wrong look in
        // later cells.
        for (int v : values) {
          if (v == 0) pen = {};
          if (v == 1) pen.bold = true;
          if (v == 7) pen.reverse = true;
          if (v >= 30 && v <= 37) pen.foreground = static_cast<short>(v - 30);
          if (v >= 90 && v <= 97) pen.foreground = static_cast<short>(v - 82);
          if (v >= 40 && v <= 47) pen.background = static_cast<short>(v - 40);
        }
        break;
      default:
        FAIL() << "unexpected sequence " << parameters << final;
    }
  }

  void put(char32_t c) {
    // The wrap happens before the new character is drawn. Filling row 25 up to column 80 thus does
    // not scroll, while one more character without a move sets `scrolled`.
    if (wrapPending) {
      wrapPending = false;
      column = 0;
      if (row == kRows - 1) scrolled = true;
      row = std::min(kRows - 1, row + 1);
    }
    at(row, column) = {c, pen};
    if (column == kColumns - 1) {
      wrapPending = true;
    } else {
      ++column;
    }
  }

  // Counts from 0, unlike Grid::at, which counts from 1.
  Shown& at(int r, int c) { return cells[static_cast<std::size_t>(r * kColumns + c)]; }
};

// Checks every cell as it looks: the character, and the colours (a blank's foreground and
// attributes do not show).
void expectShows(ModelTerminal& terminal, const Grid& grid, const platform::LookTable& looks,
                 bool skipLastCell = false) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (skipLastCell && r == kRows - 1 && c == kColumns - 1) continue;
      const Cell& cell = grid.at(r + 1, c + 1);
      const CellLook& want = looks[(cell.fg & 15) * 8 + (cell.bg & 7)];
      const ModelTerminal::Shown& shown = terminal.at(r, c);
      const char32_t ch = platform::kCp437ToUnicode[cell.ch == 0 ? ' ' : cell.ch];
      ASSERT_EQ(shown.ch, ch) << "row " << r + 1 << " column " << c + 1;
      ASSERT_EQ(shown.look.background, want.background) << "row " << r + 1 << " column " << c + 1;
      ASSERT_EQ(shown.look.reverse, want.reverse) << "row " << r + 1 << " column " << c + 1;
      if (ch != U' ') {
        ASSERT_EQ(shown.look.foreground, want.foreground) << "row " << r + 1 << " column " << c + 1;
        ASSERT_EQ(shown.look.bold, want.bold) << "row " << r + 1 << " column " << c + 1;
      }
    }
  }
  if (grid.cursorVisible) {
    EXPECT_TRUE(terminal.cursorVisible);
    // The grid may place the cursor off the screen, and the nearest cell is then expected: column
    // 81 becomes 80, which is 79 in the model.
    EXPECT_EQ(terminal.row, std::clamp(grid.cursorRow, 1, kRows) - 1);
    EXPECT_EQ(terminal.column, std::clamp(grid.cursorColumn, 1, kColumns) - 1);
  } else {
    EXPECT_FALSE(terminal.cursorVisible);
  }
}

void write(Grid& grid, int row, int column, std::string_view cp437, int fg, int bg) {
  for (char ch : cp437) {
    // The cast to unsigned char keeps codes above 127, such as the line character 0xCE, from being
    // taken as negative where char is signed. The text must fit on its row, as nothing here wraps
    // it.
    grid.at(row, column++) = Cell{static_cast<unsigned char>(ch), static_cast<std::uint8_t>(fg),
                                  static_cast<std::uint8_t>(bg)};
  }
}

// A screen like the program's: a coloured background with a block of line characters, a bar,
// a menu and a help line.
Grid sampleScreen() {
  using namespace platform::literals;
  Grid grid;
  // Later writes lie over earlier ones: the background first, then 50 line characters on each of
  // rows 6 to 20, columns 15 to 64, in foregrounds 1 to 15, then the bars and items.
  for (int r = 1; r <= kRows; ++r) write(grid, r, 1, std::string(kColumns, ' '), 7, 6);
  for (int k = 1; k <= 15; ++k) write(grid, 5 + k, 15, std::string(50, '\xce'), k, 6);
  write(grid, 1, 1, std::string(kColumns, ' '), 14, 1);
  write(grid, 1, 9, "FACTURE ", 14, 1);
  write(grid, 3, 9, " SAISIE ENTETE  ", 0, 3);
  write(grid, 4, 9, " SAUVER ENTETE  ", 14, 1);
  write(grid, 25, 1, std::string(kColumns, ' '), 14, 1);
  write(grid, 25, 30, "saisie entête facture"_cp, 14, 1);
  grid.cursorVisible = false;
  return grid;
}

class GridPainterTest : public ::testing::Test {
 protected:
  XtermControls controls;
  platform::LookTable looks = colourLooks();
  ModelTerminal terminal;
};

TEST_F(GridPainterTest, FirstPaintDrawsEveryCellAndRepeatingItSendsNothing) {
  GridPainter painter(controls, looks, false);
  Grid grid = sampleScreen();
  write(grid, 25, 80, "\xdb", 15, 4);  // the bottom-right cell too
  terminal.feed(painter.paint(grid));
  expectShows(terminal, grid, looks);
  EXPECT_FALSE(terminal.scrolled);
  EXPECT_EQ(painter.paint(grid), "");
}

// Each step changes the screen as the program does; the model must follow every one.
TEST_F(GridPainterTest, TheTerminalFollowsEveryChange) {
  using namespace platform::literals;
  struct Step {
    const char* what;
    void (*change)(Grid&);
  };
  // The steps build on each other and must keep their order: the blanks that change only their
  // foreground rely on the row cleared to background 4 just before, and the cursor past the row on
  // the cursor shown one step earlier.
  const Step steps[] = {
      {"highlight moves down",
       [](Grid& g) {
         write(g, 3, 9, " SAISIE ENTETE  ", 6, 1);
         write(g, 4, 9, " SAUVER ENTETE  ", 0, 3);
         write(g, 25, 1, std::string(kColumns, ' '), 14, 1);
         write(g, 25, 32, "sauvegarde entête"_cp, 14, 1);
       }},
      {"one character", [](Grid& g) { write(g, 12, 40, "x", 15, 6); }},
      {"two changes far apart on a row",
       [](Grid& g) {
         write(g, 2, 2, "a", 11, 6);
         write(g, 2, 70, "b", 11, 6);
       }},
      {"changes close together on a row",
       [](Grid& g) {
         write(g, 2, 3, "cd", 11, 6);
         write(g, 2, 7, "e", 12, 6);
       }},
      {"a long text replaced by blanks",
       [](Grid& g) { write(g, 25, 30, std::string(25, ' '), 14, 1); }},
      {"a whole row cleared in another colour",
       [](Grid& g) { write(g, 10, 1, std::string(kColumns, ' '), 7, 4); }},
      {"blanks whose foreground alone changes",
       [](Grid& g) { write(g, 10, 1, std::string(20, ' '), 12, 4); }},
      {"the last cell of a row and of the screen",
       [](Grid& g) {
         write(g, 7, 80, "z", 10, 2);
         write(g, 25, 80, "y", 10, 2);
       }},
      {"the cursor shown in a field",
       [](Grid& g) {
         write(g, 8, 18, "RAISON SOCIALE:    ? ", 15, 6);
         g.cursorVisible = true;
         g.cursorRow = 8;
         g.cursorColumn = 39;
       }},
      {"the cursor past the end of the row",
       [](Grid& g) {
         g.cursorRow = 9;
         g.cursorColumn = 81;
       }},
      {"the cursor hidden again", [](Grid& g) { g.cursorVisible = false; }},
  };
  GridPainter painter(controls, looks, false);
  Grid grid = sampleScreen();
  terminal.feed(painter.paint(grid));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(grid);
    terminal.feed(painter.paint(grid));
    expectShows(terminal, grid, looks);
    EXPECT_FALSE(terminal.scrolled);
  }
}

TEST_F(GridPainterTest, AHighlightMoveSendsOnlyTheTwoItemsAndTheChangedHelpText) {
  GridPainter painter(controls, looks, false);
  Grid grid = sampleScreen();
  terminal.feed(painter.paint(grid));
  // PC colours 6 on 1 are terminal 3 on 4, so only ESC[33m is needed over the blue left by the
  // help line; 0 on 3 becomes 0 on 6, ESC[30m and ESC[46m.
  write(grid, 3, 9, " SAISIE ENTETE  ", 6, 1);
  write(grid, 4, 9, " SAUVER ENTETE  ", 0, 3);
  write(grid, 25, 30, "X", 14, 1);
  // Two moves, the colours of the first item (the pen is still yellow on blue from the help
  // line; its first blank needs no foreground), the colours of the second, the help line's
  // colours, 33 characters.
  EXPECT_EQ(painter.paint(grid),
            "\x1b[3;9H \x1b[33mSAISIE ENTETE  \x1b[4;9H\x1b[30m\x1b[46m SAUVER ENTETE  "
            "\x1b[25;30H\x1b[93m\x1b[44mX");
}

TEST_F(GridPainterTest, BlankRunsAreErasedWhenThatIsShorter) {
  GridPainter painter(controls, looks, false);
  Grid grid = sampleScreen();
  terminal.feed(painter.paint(grid));
  // These blanks cover the 21 characters of the help text. ESC[21X takes 5 bytes instead of 21,
  // and the column move takes 5 where a full move takes 8.
  write(grid, 25, 30, std::string(21, ' '), 14, 1);
  // The cursor stayed on row 25 where the last erase of the first paint began.
  EXPECT_EQ(painter.paint(grid), "\x1b[30G\x1b[21X");
  // Five blanks are erased when nothing changes after them on the row, since the cursor need
  // not move on; with a change after them they are shorter written. Blanks need no foreground.
  write(grid, 2, 30, "abcde", 15, 6);
  // The result is dropped because only its effect on the painter matters: it now takes the letters
  // as shown and the cursor as just after them on row 2, so ESC[30G is enough next.
  painter.paint(grid);
  write(grid, 2, 30, "     ", 7, 6);
  EXPECT_EQ(painter.paint(grid), "\x1b[30G\x1b[5X");
  write(grid, 2, 30, "abcde", 15, 6);
  painter.paint(grid);
  write(grid, 2, 30, "     ", 7, 6);
  // Column 35 is an unchanged blank between the cleared cells and the x. Six blanks cost 6 bytes,
  // while ESC[5X and a move right over six cells, ESC[6C, would cost 8.
  write(grid, 2, 36, "x", 15, 6);
  EXPECT_EQ(painter.paint(grid), "\x1b[30G      x");
  // Without an erase control the blanks are written.
  controls.erase = false;
  GridPainter plain(controls, looks, false);
  Grid helpCleared = sampleScreen();
  terminal.feed(plain.paint(helpCleared));
  // Without erasing, row 25 was written out through column 80, and the next paint is expected to
  // start with a full move instead of the shorter ESC[30G.
  write(helpCleared, 25, 30, std::string(21, ' '), 14, 1);
  EXPECT_EQ(plain.paint(helpCleared), "\x1b[25;30H" + std::string(21, ' '));
}

TEST_F(GridPainterTest, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  GridPainter painter(controls, looks, true);
  Grid grid = sampleScreen();
  // The a goes to column 79 and the b to the last cell. The `true` given to the painter makes it
  // skip the b, so the model keeps its initial question mark there.
  write(grid, 25, 79, "ab", 15, 4);
  terminal.feed(painter.paint(grid));
  expectShows(terminal, grid, looks, true);
  EXPECT_EQ(terminal.at(kRows - 1, kColumns - 1).ch, U'?');
  EXPECT_FALSE(terminal.scrolled);
}

TEST_F(GridPainterTest, AfterForgetEveryCellIsDrawnAgain) {
  GridPainter painter(controls, looks, false);
  Grid grid = sampleScreen();
  terminal.feed(painter.paint(grid));
  terminal = ModelTerminal{};  // the terminal was cleared behind the painter's back
  // A pen the painter did not set: if it still relied on its own idea of the colours and
  // attributes after forget(), cells would come out with this look.
  terminal.pen = {3, 5, true, true};
  painter.forget();
  terminal.feed(painter.paint(grid));
  expectShows(terminal, grid, looks);
}

TEST_F(GridPainterTest, WithoutColoursAttributesAreSwitchedOffByTheReset) {
  looks = monochromeLooks();
  GridPainter painter(controls, looks, false);
  Grid grid;
  write(grid, 1, 1, "AB", 15, 1);  // bold, reverse
  // Going from B to C drops bold but keeps reverse, and the controls cannot switch off one
  // attribute alone: a reset must come first and reverse be sent again. D then needs a reset and
  // bold, E just a reset.
  write(grid, 1, 3, "C", 7, 1);    // reverse only
  write(grid, 1, 4, "D", 15, 0);   // bold only
  write(grid, 1, 5, "E", 7, 0);    // neither
  grid.cursorVisible = false;
  terminal.feed(painter.paint(grid));
  expectShows(terminal, grid, looks);
}

}  // namespace
