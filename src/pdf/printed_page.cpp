/*
 * Plays printer bytes against a head position made of row, column and weight, and builds one page
 * of cells in memory. Characters are struck into that page, feeds move down it, and a finished
 * page goes to the callback before its lines are cleared. An escape sequence cut at the end of a
 * piece waits in pending_ for the next play, so finish has to come last to settle it and hand on
 * the last page.
 */
#include "pdf/printed_page.h"

namespace billing::pdf {

namespace {

constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kFormFeed = 0x0C;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kEscape = 0x1B;
constexpr std::size_t kTitleSequenceLength = 3;  // "~11" or "~10", after ESC

// The length of a title-mode sequence at the start of `rest` (ESC excluded), or 0.
int titleSequence(std::string_view rest, bool& bold) {
  if (rest.size() >= 3 && rest[0] == '~' && rest[1] == '1' && (rest[2] == '0' || rest[2] == '1')) {
    bold = rest[2] == '1';
    return 3;
  }
  return 0;
}

}  // namespace

Printer::Printer(PaperFeed feed, PageOut pageOut) : feed_(feed), pageOut_(std::move(pageOut)) {}

PrintedLine& Printer::currentLine() {
  auto& lines = page_.lines;
  // Lines are created on demand, so the reference holds only until the page grows or is cleared.
  if (lines.size() <= static_cast<std::size_t>(row_)) lines.resize(row_ + 1);
  return lines[row_];
}

void Printer::strike(unsigned char ch) {
  // The wrap waits for the next character: 80 characters followed by CR LF end one line and leave
  // no blank one after it.
  if (column_ == kPrinterColumns) lineFeed(), column_ = 0;
  PrintedLine& line = currentLine();
  if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1);
  if (ch != ' ') line[column_] = PrintedCell{ch, bold_};
  ++column_;
}

void Printer::lineFeed() {
  currentLine();  // a line fed over stays on the page, even empty
  ++row_;
  // With 70 lines per page, the feed from row 69 makes row_ 70 and hands the page on.
  if (feed_.linesPerPage > 0 && row_ >= feed_.linesPerPage) newPage();
}

void Printer::formFeed() {
  if (feed_.formFeedBreaks) {
    newPage();
  } else {
    lineFeed();
  }
  column_ = 0;
}

void Printer::newPage() {
  pageOut_(page_);
  ++pagesOut_;
  page_.lines.clear();
  row_ = 0;
}

void Printer::play(std::string_view bytes) {
  std::string joined;
  if (!pending_.empty()) {
    joined = std::move(pending_) + std::string(bytes);
    pending_.clear();
    bytes = joined;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    switch (byte) {
      case kCarriageReturn:
        column_ = 0;
        break;
      case kLineFeed:
        lineFeed();
        break;
      case kFormFeed:
        formFeed();
        break;
      case kEscape: {
        const std::string_view rest = bytes.substr(i + 1);
        // Held back only while the bytes could still become a title sequence: ESC alone, ESC "~"
        // or ESC "~1".
        if (rest.size() < kTitleSequenceLength &&
            std::string_view("~1").starts_with(rest.substr(0, 2))) {
          pending_ = bytes.substr(i);  // perhaps a sequence that the next piece completes
          return;
        }
        bool bold = false;
        const int length = titleSequence(rest, bold);
        if (length > 0) bold_ = bold;
        // Skips the sequence; with length 0 only ESC is dropped and the next byte plays normally.
        i += length;
        break;
      }
      default:
        if (byte >= 0x20) strike(byte);
        break;
    }
  }
}

void Printer::finish() {
  if (!pending_.empty()) {
    std::string rest = std::move(pending_);
    pending_.clear();
    // Not a sequence after all: ESC prints nothing, what follows plays as it is.
    play(std::string_view(rest).substr(1));
  }
  // An empty stream still gives one page, while a feed that ended the last page adds no blank one.
  if (pagesOut_ == 0 || !page_.lines.empty()) newPage();
}

std::vector<PrintedPage> printStream(std::string_view bytes, PaperFeed feed) {
  std::vector<PrintedPage> pages;
  Printer printer(feed, [&](const PrintedPage& page) { pages.push_back(page); });
  printer.play(bytes);
  printer.finish();
  return pages;
}

}  // namespace billing::pdf
