#include "pdf/printed_page.h"

namespace billing::pdf {

namespace {

constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kFormFeed = 0x0C;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kEscape = 0x1B;

// The print head on the paper.
class PrintHead {
 public:
  explicit PrintHead(PaperFeed feed) : feed_(feed), pages_(1) {}

  void strike(unsigned char ch) {
    if (column_ == kPrinterColumns) lineFeed(), column_ = 0;
    PrintedLine& line = currentLine();
    if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1);
    if (ch != ' ') line[column_] = PrintedCell{ch, bold_};
    ++column_;
  }
  void carriageReturn() { column_ = 0; }
  void lineFeed() {
    currentLine();  // a line fed over stays on the page, even empty
    ++row_;
    if (feed_.linesPerPage > 0 && row_ >= feed_.linesPerPage) newPage();
  }
  void formFeed() {
    if (feed_.formFeedBreaks) {
      newPage();
    } else {
      lineFeed();
    }
    column_ = 0;
  }
  void setBold(bool on) { bold_ = on; }
  // The page fed out after the last line holds nothing: it is not a page of the document.
  std::vector<PrintedPage> finish() {
    if (pages_.size() > 1 && pages_.back().lines.empty()) pages_.pop_back();
    return std::move(pages_);
  }

 private:
  PrintedLine& currentLine() {
    auto& lines = pages_.back().lines;
    if (lines.size() <= static_cast<std::size_t>(row_)) lines.resize(row_ + 1);
    return lines[row_];
  }
  void newPage() {
    pages_.emplace_back();
    row_ = 0;
  }

  PaperFeed feed_;
  std::vector<PrintedPage> pages_;
  int row_ = 0;
  int column_ = 0;
  bool bold_ = false;
};

// The length of a title-mode sequence at the start of `rest` (ESC excluded), or 0.
int titleSequence(std::string_view rest, bool& bold) {
  if (rest.size() >= 3 && rest[0] == '~' && rest[1] == '1' && (rest[2] == '0' || rest[2] == '1')) {
    bold = rest[2] == '1';
    return 3;
  }
  return 0;
}

}  // namespace

std::vector<PrintedPage> printStream(std::string_view bytes, PaperFeed feed) {
  PrintHead head(feed);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    switch (byte) {
      case kCarriageReturn:
        head.carriageReturn();
        break;
      case kLineFeed:
        head.lineFeed();
        break;
      case kFormFeed:
        head.formFeed();
        break;
      case kEscape: {
        bool bold = false;
        const int length = titleSequence(bytes.substr(i + 1), bold);
        if (length > 0) head.setBold(bold);
        i += length;
        break;
      }
      default:
        if (byte >= 0x20) head.strike(byte);
        break;
    }
  }
  return head.finish();
}

}  // namespace billing::pdf
