// What mkfiles writes its progress to: a text screen of 25 rows and 80 columns addressed from
// row 1, column 1, with PC colours (foreground any of the 16, background 0-7). Texts are code page
// 437 bytes.
#pragma once

#include <string_view>

#include "platform/terminal/terminal_colours.h"

namespace billing::mkfiles {

using platform::PcColour;

class ProgressScreen {
 public:
  virtual ~ProgressScreen() = default;
  // Clears the whole screen in these colours (they stay in force) and puts the cursor home.
  virtual void clear(PcColour foreground, PcColour background) = 0;
  virtual void locate(int row, int column) = 0;
  virtual void setForeground(PcColour colour) = 0;
  virtual void write(std::string_view cp437) = 0;
  // Moves to column 1 of the next row.
  virtual void newLine() = 0;
  // Sends what is pending to the display.
  virtual void flush() = 0;
};

}  // namespace billing::mkfiles
