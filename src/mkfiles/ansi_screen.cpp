#include "mkfiles/ansi_screen.h"

#include <charconv>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/files/write_all.h"

namespace billing::mkfiles {

namespace {

void appendNumber(std::string& out, int value) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out.append(digits, end);
}

}  // namespace

AnsiScreen::~AnsiScreen() {
  pending_ += "\x1b[0m";
  flush();
}

void AnsiScreen::applyColours() {
  // The low three bits of a PC colour pick the ANSI base colour.
  int base = platform::kPcToTerminalColour[foreground_ & 7];
  pending_ += "\x1b[0;";
  appendNumber(pending_, (foreground_ >= 8 ? 90 : 30) + base);
  pending_ += ';';
  appendNumber(pending_, 40 + platform::kPcToTerminalColour[background_ & 7]);
  pending_ += 'm';
}

void AnsiScreen::clear(PcColour foreground, PcColour background) {
  foreground_ = foreground;
  background_ = background;
  applyColours();
  // Erasing fills with the background in force.
  pending_ += "\x1b[2J\x1b[H";
}

void AnsiScreen::locate(int row, int column) {
  pending_ += "\x1b[";
  appendNumber(pending_, row);
  pending_ += ';';
  appendNumber(pending_, column);
  pending_ += 'H';
}

void AnsiScreen::setForeground(PcColour colour) {
  foreground_ = colour;
  applyColours();
}

void AnsiScreen::write(std::string_view cp437) { pending_ += platform::cp437ToUtf8(cp437); }

void AnsiScreen::newLine() { pending_ += "\r\n"; }

void AnsiScreen::flush() {
  // A terminal that has gone away is no reason to stop: the files matter, not the display.
  (void)platform::writeAll(fd_, pending_);
  pending_.clear();
}

}  // namespace billing::mkfiles
