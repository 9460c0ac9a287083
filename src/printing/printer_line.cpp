#include "printing/printer_line.h"

#include <algorithm>

#include "screen/drawing.h"
#include "screen/fatal_stop.h"
#include "screen/number_format.h"

namespace printing {
namespace {

constexpr std::string_view kPlace = "imprimante";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTitleOn = "\x1b~11";
constexpr std::string_view kTitleOff = "\x1b~10";
constexpr int kZoneWidth = 14;
// From this column on the next zone would run past the line: a zone move ends the line instead.
constexpr int kLastZoneStart = 57;

}  // namespace

PrinterLine::PrinterLine(screen::Terminal& terminal, platform::PrinterPort& port)
    : terminal_(terminal), port_(port) {
  if (int code = port_.open(); code != 0) {
    screen::fatalStop(terminal_, code, kPlace, port_.lastError());
  }
  open_ = true;
}

PrinterLine::~PrinterLine() {
  if (open_) port_.close();
}

PrinterLine& PrinterLine::at(int column) {
  const int target = std::max(column, 1);
  if (position_ > target) put(kLineEnd);
  put(std::string(static_cast<std::size_t>(target - position_), ' '));
  return *this;
}

PrinterLine& PrinterLine::text(std::string_view cp437) {
  const auto columnsLeft = static_cast<std::size_t>(kPrinterColumns - position_ + 1);
  if (position_ != 1 && cp437.size() > columnsLeft) put(kLineEnd);
  put(cp437);
  return *this;
}

PrinterLine& PrinterLine::number(double value) { return text(screen::formatFree(value)); }

PrinterLine& PrinterLine::formatted(std::string_view pattern, double value) {
  put(screen::formatUsing(pattern, value));
  return *this;
}

PrinterLine& PrinterLine::zone() {
  if (position_ >= kLastZoneStart) {
    put(kLineEnd);
  } else {
    const int nextZone = ((position_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    put(std::string(static_cast<std::size_t>(nextZone - position_), ' '));
  }
  return *this;
}

PrinterLine& PrinterLine::end() {
  put(kLineEnd);
  return *this;
}

PrinterLine& PrinterLine::centred(std::string_view cp437) {
  return at(screen::centredColumn(cp437.size())).text(cp437).end();
}

PrinterLine& PrinterLine::titleOn() {
  put(kTitleOn);
  return *this;
}

PrinterLine& PrinterLine::titleOff() {
  put(kTitleOff);
  return *this;
}

void PrinterLine::close() {
  if (!line_.empty()) flush();
  if (open_) port_.close();
  open_ = false;
}

void PrinterLine::put(std::string_view bytes) {
  for (char byte : bytes) {
    line_ += byte;
    const auto b = static_cast<unsigned char>(byte);
    if (b == '\r') {
      position_ = 1;
    } else if (b == '\n') {
      flush();
    } else if (b >= 32 && ++position_ > kPrinterColumns) {
      // A character has printed in column 80: the line ends at once, by itself.
      line_ += kLineEnd;
      position_ = 1;
      flush();
    }
  }
}

void PrinterLine::flush() {
  const std::string sent = std::move(line_);
  line_.clear();
  if (int code = port_.send(sent); code != 0) {
    // What was sent before stays printed; the port is closed before the stop waits for its key.
    const std::string detail = port_.lastError();
    port_.close();
    open_ = false;
    screen::fatalStop(terminal_, code, kPlace, detail);
  }
}

}  // namespace printing
