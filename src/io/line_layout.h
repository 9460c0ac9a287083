// Where a text goes on an 80-column line, the same on the screen and on the printer: the column
// that centres it, and the 14-column print zones. A move to the next zone goes to its start (15,
// 29, 43 or 57), or ends the line when the next zone would be the one at column 71, which leaves
// too little room before column 80.
#pragma once

#include <cstddef>

#include "platform/terminal/console.h"

namespace billing::io {

inline constexpr int kLineColumns = platform::kColumns;
inline constexpr int kZoneWidth = 14;
inline constexpr int kLastZoneStart = 57;

// The column at which a text of this length is centred (41 - length / 2, halves to even);
// 1 for a text of 80 characters or more.
constexpr int centredColumn(std::size_t length) {
  if (length >= static_cast<std::size_t>(kLineColumns)) return 1;
  const int half = static_cast<int>(length / 2);
  if (length % 2 == 0) return 41 - half;
  // 41 - length / 2 lies halfway between two columns: the even one is taken.
  const int lower = 40 - half;
  return lower % 2 == 0 ? lower : lower + 1;
}

// The column the next zone starts at, seen from `column` (1-80); 0 when the move ends the line.
constexpr int nextZoneStart(int column) {
  const int next = (column - 1) / kZoneWidth * kZoneWidth + 1 + kZoneWidth;
  return next > kLastZoneStart ? 0 : next;
}

static_assert(nextZoneStart(1) == 15 && nextZoneStart(15) == 29 && nextZoneStart(56) == 57);
static_assert(nextZoneStart(57) == 0 && nextZoneStart(80) == 0);

}  // namespace billing::io
