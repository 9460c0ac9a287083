/*
 * Builds the document as one byte string while counting the column at which the next character
 * prints. The other methods write through put(), which alone moves the position, so their checks
 * on column and fit stay in step with the bytes already added.
 */
#include "printing/printer_line.h"

#include <algorithm>

#include "io/line_layout.h"
#include "io/number_format.h"

namespace billing::printing {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTitleOn = "\x1b~11";
constexpr std::string_view kTitleOff = "\x1b~10";

}  // namespace

PrinterLine& PrinterLine::at(int column) {
  const int target = std::max(column, 1);
  // From position 45, at(42) gives CR LF and then 41 blanks.
  if (position_ > target) put(kLineEnd);
  put(std::string(static_cast<std::size_t>(target - position_), ' '));
  return *this;
}

PrinterLine& PrinterLine::text(std::string_view cp437) {
  // At position 78 three columns are left. A text that starts the line skips the check and, when
  // too long, is broken by put().
  const auto columnsLeft = static_cast<std::size_t>(kPrinterColumns - position_ + 1);
  if (position_ != 1 && cp437.size() > columnsLeft) put(kLineEnd);
  put(cp437);
  return *this;
}

PrinterLine& PrinterLine::number(double value) { return text(io::formatFree(value)); }

PrinterLine& PrinterLine::formatted(std::string_view pattern, double value) {
  put(io::formatUsing(pattern, value));
  return *this;
}

PrinterLine& PrinterLine::zone() {
  if (const int next = io::nextZoneStart(position_); next == 0) {
    put(kLineEnd);
  } else {
    put(std::string(static_cast<std::size_t>(next - position_), ' '));
  }
  return *this;
}

PrinterLine& PrinterLine::end() { return endLines(1); }

PrinterLine& PrinterLine::endLines(int count) {
  for (int n = 0; n < count; ++n) put(kLineEnd);
  return *this;
}

PrinterLine& PrinterLine::centred(std::string_view cp437) {
  return at(io::centredColumn(cp437.size())).text(cp437).end();
}

PrinterLine& PrinterLine::titleOn() {
  put(kTitleOn);
  return *this;
}

PrinterLine& PrinterLine::titleOff() {
  put(kTitleOff);
  return *this;
}

void PrinterLine::put(std::string_view bytes) {
  for (char byte : bytes) {
    bytes_ += byte;
    const auto b = static_cast<unsigned char>(byte);
    // Other controls below 32 take no column: ESC is not counted, but the "~11" after it is.
    if (b == '\r') {
      position_ = 1;
    } else if (b >= 32 && ++position_ > kPrinterColumns) {
      // A character has printed in column 80: the line ends at once, by itself.
      bytes_ += kLineEnd;
      // An end() right after an item that fills column 80 therefore gives an empty line.
      position_ = 1;
    }
  }
}

}  // namespace billing::printing
