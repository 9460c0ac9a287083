// The printer line: builds one document as the bytes a printer receives, counting the print
// position, and places items the way every printed document relies on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/terminal/console.h"

namespace billing::printing {

// The printer line is 80 columns wide.
inline constexpr int kPrinterColumns = platform::kColumns;

class PrinterLine {
 public:
  // The column (1-80) at which the next character prints.
  int position() const { return position_; }
  // The document so far: code page 437 bytes and the printer's controls.
  const std::string& bytes() const { return bytes_; }

  // Places the next item at the column: blanks, or CR LF and blanks when already past it.
  PrinterLine& at(int column);
  // A text item, after the line-fit check.
  PrinterLine& text(std::string_view cp437);
  // A number in free form, after the line-fit check.
  PrinterLine& number(double value);
  // A number through a "#" format; no line-fit check.
  PrinterLine& formatted(std::string_view pattern, double value);
  // The move to the next 14-column print zone (CR LF from column 57 on).
  PrinterLine& zone();
  // CR LF.
  PrinterLine& end();
  // CR LF `count` times: that many empty lines when the line is at its start.
  PrinterLine& endLines(int count);
  // A whole line with the text centred.
  PrinterLine& centred(std::string_view cp437);
  // The title sequences ESC "~11" and ESC "~10" (the three characters after ESC count).
  PrinterLine& titleOn();
  PrinterLine& titleOff();

 private:
  void put(std::string_view bytes);  // counts the position, adds the line end after column 80

  std::string bytes_;
  int position_ = 1;
};

// `count` times the one character of a code page 437 literal ("═"_cp).
template <typename Cp437Char>
std::string repeated(std::size_t count, const Cp437Char& character) {
  static_assert(Cp437Char::size() == 1);
  return std::string(count, character.bytes[0]);
}

}  // namespace billing::printing
