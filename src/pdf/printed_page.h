// What a line printer puts on paper for a byte stream: pages of lines of characters (code page
// 437 bytes), each plain or bold. The control bytes move the head and print nothing.
#pragma once

#include <functional>
#include <string>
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

// The printer playing a byte stream that arrives in pieces: CR back to column 1, LF one line
// down, CR LF ends a line, FF a new page, ESC "~11" / ESC "~10" title mode (bold) on / off
// printing nothing, a full line of 80 columns continues on the next one, other control bytes
// print nothing. A character struck over another replaces it; a space strikes nothing. Each
// page is handed on as soon as the paper leaves it, so only one page is held at a time; the
// page fed out after the last line holds nothing and is no page of the document. Always at
// least one page.
class Printer {
 public:
  using PageOut = std::function<void(const PrintedPage&)>;
  Printer(PaperFeed feed, PageOut pageOut);
  // The next bytes of the stream; a title-mode sequence may be split between two pieces.
  void play(std::string_view bytes);
  // The end of the stream: the last page handed on.
  void finish();
  // The lines of the page not yet handed on.
  std::size_t linesHeld() const { return page_.lines.size(); }

 private:
  PrintedLine& currentLine();
  void strike(unsigned char ch);
  void lineFeed();
  void formFeed();
  void newPage();

  PaperFeed feed_;
  PageOut pageOut_;
  PrintedPage page_;
  int pagesOut_ = 0;
  int row_ = 0;
  int column_ = 0;
  bool bold_ = false;
  std::string pending_;  // the start of an escape sequence cut by the end of a piece
};

// The whole stream played at once, its pages kept.
std::vector<PrintedPage> printStream(std::string_view bytes, PaperFeed feed);

}  // namespace billing::pdf
