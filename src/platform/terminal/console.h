// The PC console as the programs see it: a grid of 80 x 25 character cells to present, the
// keyboard, the loudspeaker, the time of day and delays. The system's own screen rules live
// above this layer; a console only presents the grid it is handed and reports keys.
#pragma once

#include <array>
#include <cstdint>

namespace billing::platform {

inline constexpr int kRows = 25;
// The width of a line of text, on the screen and on the printer alike.
inline constexpr int kColumns = 80;

// One character cell: a code page 437 byte, a foreground 0-15 and a background 0-7.
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// What a console presents: the cells row by row, and the cursor (row 1-25, column 1-80).
struct Grid {
  std::array<Cell, kRows * kColumns> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;
  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
};

enum class KeyKind {
  Character,
  Up,
  Down,
  Left,
  Right,
  Enter,
  Escape,
  Backspace,
  Delete,
  Home,
  End,
  Other
};

// One key. For KeyKind::Character, `ch` is its code page 437 byte (never a control character).
struct Key {
  KeyKind kind = KeyKind::Other;
  unsigned char ch = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

// A local date and time of day, to the second.
struct DateAndTime {
  int year = 0;
  int month = 0;
  int day = 0;
  TimeOfDay time;
};

class Console {
 public:
  virtual ~Console() = default;
  // Shows the grid. Only what changed since the last call needs to reach the screen.
  virtual void present(const Grid& grid) = 0;
  // True when a key is waiting; does not consume it.
  virtual bool keyWaiting() = 0;
  // Waits (blocking, no polling) for one key and consumes it.
  virtual Key readKey() = 0;
  virtual void beep() = 0;
  // Local time of day, rounded to the nearest second.
  virtual TimeOfDay timeOfDay() = 0;
  // Sleeps for the given number of milliseconds.
  virtual void delay(int milliseconds) = 0;
  // The local date and time, for the names of the files the program keeps. The system clock
  // unless a console says otherwise.
  virtual DateAndTime dateAndTime();
};

}  // namespace billing::platform
