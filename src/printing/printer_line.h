// The printer line: sends one document to the printer port line by line, counting the print
// position, and places items the way every printed document relies on.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer_port.h"
#include "screen/terminal.h"

namespace printing {

// The printer line is 80 columns wide.
inline constexpr int kPrinterColumns = 80;

class PrinterLine {
 public:
  // Opens the port for one document (a failure stops the program with its code).
  PrinterLine(screen::Terminal& terminal, platform::PrinterPort& port);
  // Closes the port if close() has not. A destructor cannot stop the program, so a document
  // ends with close(); every document ends its last line, so nothing is left to send here.
  ~PrinterLine();
  PrinterLine(const PrinterLine&) = delete;
  PrinterLine& operator=(const PrinterLine&) = delete;

  // The column (1-80) at which the next character prints.
  int position() const { return position_; }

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
  // A whole line with the text centred.
  PrinterLine& centred(std::string_view cp437);
  // The title sequences ESC "~11" and ESC "~10" (the three characters after ESC count).
  PrinterLine& titleOn();
  PrinterLine& titleOff();

  // Sends what is left of the current line, if anything, and closes the port.
  void close();

 private:
  void put(std::string_view bytes);  // counts the position, adds the line end after column 80
  void flush();                      // sends the buffered line to the port

  screen::Terminal& terminal_;
  platform::PrinterPort& port_;
  std::string line_;
  int position_ = 1;
  bool open_ = false;
};

}  // namespace printing
