// What a line printer puts on paper for a byte stream: pages of lines of characters (code page
// 437 bytes), each plain or bold. The control bytes move the head and print nothing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/terminal/console.h"

namespace billing::pdf {

inline constexpr int kPrinterColumns = platform::kColumns;

struct PrintedCell {
  unsigned char ch = ' ';  // code page 437
  bool bold = false;
};

using PrintedLine = std::vector<PrintedCell>;

struct PrintedPage {
  std::vector<PrintedLine> lines;
};

struct PaperFeed {
  // A new page after this many lines (continuous paper); 0: the page never ends by itself.
  int linesPerPage = 0;
  // Whether a form feed starts a new page (on one sheet it only ends the line).
  bool formFeedBreaks = true;
};

// Plays the bytes as the printer does: CR back to column 1, LF one line down, CR LF ends a line,
// FF a new page, ESC "~11" / ESC "~10" title mode (bold) on / off printing nothing, a full line
// of 80 columns continues on the next one, other control bytes print nothing. A character
// struck over another replaces it; a space strikes nothing. Always at least one page.
std::vector<PrintedPage> printStream(std::string_view bytes, PaperFeed feed);

}  // namespace billing::pdf
