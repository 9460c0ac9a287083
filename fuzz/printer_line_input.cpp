// The printer line driven by arbitrary calls: no printed line holds more than 80 printing
// columns, the print position stays on the line, and a document ends with CR LF.
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "printing/printer_line.h"
#include "printing/printer_output.h"
#include "support/memory_printer_port.h"

using namespace billing;

namespace fuzzing {

namespace {

// Counts the printing columns of each line: bytes of 32 and above move on, CR starts again.
void checkLines(std::string_view bytes) {
  int columns = 0;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\r') {
      columns = 0;
    } else if (b >= 32) {
      require(++columns <= printing::kPrinterColumns, "a printed line is wider than 80 columns");
    }
  }
  require(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n",
          "the document does not end with CR LF");
}

}  // namespace

void printerLineInput(const std::uint8_t* data, std::size_t size) {
  platform::MemoryPrinterPort port;
  std::size_t i = 0;
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  {
    printing::PrinterLine line;
    while (i < size) {
      const std::uint8_t op = next();
      const std::size_t length = next() % 100;
      std::string text;
      for (std::size_t k = 0; k < length && i < size; ++k) text += static_cast<char>(next());
      const double value = (static_cast<int>(next()) - 128) * 1234.5678;
      switch (op % 9) {
        case 0:
          line.at(static_cast<int>(next() % 90) - 5);
          break;
        case 1:
          line.text(text);
          break;
        case 2:
          line.number(value);
          break;
        case 3:
          line.formatted("####.## ", value);
          break;
        case 4:
          line.zone();
          break;
        case 5:
          line.end();
          break;
        case 6:
          line.centred(text);
          break;
        case 7:
          line.titleOn();
          break;
        default:
          line.titleOff();
          break;
      }
      require(line.position() >= 1 && line.position() <= printing::kPrinterColumns,
              "the print position left the line");
    }
    line.end();
    printing::sendDocument(port, line.bytes());
    require(port.bytes() == line.bytes(), "the port did not receive the document as built");
  }
  checkLines(port.bytes());
}

}  // namespace fuzzing
