// The eight constant colour schemes, the colour roles the screens draw in, and the lookup of the
// scheme in force.
#pragma once

#include <array>

#include "platform/files/data_file_names.h"
#include "platform/terminal/terminal_colours.h"

namespace billing::screen {

using platform::PcColour;

// A foreground and a background.
struct ColourPair {
  PcColour foreground;
  PcColour background;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// Ten colours, in the column order of the colour table.
struct ColourScheme {
  PcColour screenBack;  // work-screen background; foreground of an item the highlight has left
  PcColour screenFore;  // foreground while the background is cleared
  PcColour column3;     // kept with the table, unused
  PcColour menuBack;    // menu bar, menu items, help line
  PcColour menuFore;    // their foreground; pull-down frame foreground
  PcColour boxBack;     // pull-down frame and operation boxes background
  PcColour column7;     // unused
  PcColour selectFore;  // highlighted item foreground
  PcColour selectBack;  // highlighted item background; box borders and texts; shadow foreground
  PcColour column10;    // unused

  // The roles the screens draw in, each a pair of the columns above.
  // The work-screen background behind every menu and box.
  constexpr ColourPair workScreen() const { return {screenFore, screenBack}; }
  // The menu bar, a pull-down's items and the help line.
  constexpr ColourPair menu() const { return {menuFore, menuBack}; }
  // The item the highlight is on.
  constexpr ColourPair highlight() const { return {selectFore, selectBack}; }
  // An item the highlight has just left.
  constexpr ColourPair itemLeft() const { return {screenBack, menuBack}; }
  // A pull-down's frame.
  constexpr ColourPair pullDownFrame() const { return {menuFore, boxBack}; }
  // An operation's box: its frame, its prompts and its texts.
  constexpr ColourPair box() const { return {selectBack, boxBack}; }
  // The shadow beside and under a pull-down.
  constexpr ColourPair shadow() const { return {selectBack, PcColour::Black}; }
};

// The colours that no scheme changes.
// The wait animation on row 1 (a bright background shows as its base colour: blue).
inline constexpr ColourPair kWaitAnimationColours{PcColour::LightCyan, PcColour::LightBlue};
// The title screen's background.
inline constexpr ColourPair kTitleColours{PcColour::Green, PcColour::Black};
// The screen the program leaves behind.
inline constexpr ColourPair kEndColours{PcColour::LightGrey, PcColour::Black};

namespace scheme_colours {
using enum platform::PcColour;
inline constexpr std::array<ColourScheme, 8> kColourTable = {{
    {Black, LightGrey, White, LightGrey, Yellow, Black, Black, White, Blue, Blue},
    {Blue, LightBlue, LightRed, Cyan, Yellow, Black, White, Black, LightGrey, Black},
    {Cyan, White, LightMagenta, Blue, Yellow, Black, White, Black, LightGrey, Black},
    {LightRed, LightGreen, White, LightGreen, Yellow, Black, White, White, Blue, Black},
    {LightMagenta, LightMagenta, LightBlue, LightGreen, Yellow, Black, White, Black, LightCyan,
     Black},
    {Brown, LightGrey, LightMagenta, LightBlue, Yellow, Black, White, Black, Cyan, Black},
    {LightGrey, LightBlue, Yellow, Magenta, Yellow, Black, Yellow, Yellow, Red, Blue},
    {LightGreen, LightRed, LightCyan, Cyan, Yellow, Black, White, Red, White, White},
}};
}  // namespace scheme_colours
using scheme_colours::kColourTable;

// The scheme used when coul.dat holds a number outside 1-8 (what mkfiles writes).
inline constexpr int kDefaultScheme = platform::kDefaultColourScheme;

// The scheme of number 1-8; any other number gives the default scheme.
constexpr const ColourScheme& schemeFor(int number) {
  return kColourTable[(number >= 1 && number <= 8 ? number : kDefaultScheme) - 1];
}

}  // namespace billing::screen
