// The eight constant colour schemes and the lookup of the scheme in force.
#pragma once

#include <array>

#include "platform/files/data_file_names.h"

namespace billing::screen {

// Ten colour numbers, in the column order of the colour table.
struct ColourScheme {
  int screenBack;  // work-screen background; foreground of an item the highlight has left
  int screenFore;  // foreground while the background is cleared
  int column3;     // kept with the table, unused
  int menuBack;    // menu bar, menu items, help line
  int menuFore;    // their foreground; pull-down frame foreground
  int boxBack;     // pull-down frame and operation boxes background
  int column7;     // unused
  int selectFore;  // highlighted item foreground
  int selectBack;  // highlighted item background; box borders and texts; shadow foreground
  int column10;    // unused
};

inline constexpr std::array<ColourScheme, 8> kColourTable = {{
    {0, 7, 15, 7, 14, 0, 0, 15, 1, 1},
    {1, 9, 12, 3, 14, 0, 15, 0, 7, 0},
    {3, 15, 13, 1, 14, 0, 15, 0, 7, 0},
    {12, 10, 15, 10, 14, 0, 15, 15, 1, 0},
    {13, 13, 9, 10, 14, 0, 15, 0, 11, 0},
    {6, 7, 13, 9, 14, 0, 15, 0, 3, 0},
    {7, 9, 14, 5, 14, 0, 14, 14, 4, 1},
    {10, 12, 11, 3, 14, 0, 15, 4, 15, 15},
}};

// The scheme used when coul.dat holds a number outside 1-8 (what mkfiles writes).
inline constexpr int kDefaultScheme = platform::kDefaultColourScheme;

// The scheme of number 1-8; any other number gives the default scheme.
constexpr const ColourScheme& schemeFor(int number) {
  return kColourTable[(number >= 1 && number <= 8 ? number : kDefaultScheme) - 1];
}

}  // namespace billing::screen
