// Small look-ups into a shown grid for the shell's tests.
#pragma once

#include <string>

#include "platform/terminal/console.h"

using namespace billing;

namespace testsupport {

// Each cell's ch becomes one byte, so the result is in the grid's own character codes, not
// converted to UTF-8.
inline std::string textAt(const platform::Grid& g, int row, int column, std::size_t length) {
  std::string s;
  for (int i = 0; i < static_cast<int>(length); ++i)
    s += static_cast<char>(g.at(row, column + i).ch);
  return s;
}

struct Colours {
  int fg, bg;
  friend bool operator==(const Colours&, const Colours&) = default;
};

inline Colours coloursAt(const platform::Grid& g, int row, int column) {
  return {g.at(row, column).fg, g.at(row, column).bg};
}

// GoogleTest finds this by argument-dependent lookup and shows a failed comparison as "7 on 1"
// instead of raw bytes.
inline void PrintTo(const Colours& c, std::ostream* os) { *os << c.fg << " on " << c.bg; }

}  // namespace testsupport
