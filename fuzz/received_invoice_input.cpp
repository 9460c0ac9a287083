// A received e-invoice of arbitrary bytes, as XML and inside a PDF: read, checked and shown.
// Whatever the bytes, nothing throws, and what reaches the terminal is 80 columns of text
// without a control character.
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "received/checks.h"
#include "received/display.h"
#include "received/reading.h"
#include "received/terminal_text.h"

using namespace billing;

namespace fuzzing {

namespace {

void readCheckAndShow(std::string_view bytes) {
  const received::Reading reading = received::readInvoice(bytes);
  if (!reading.read) {
    require(!reading.failure.empty(), "a file refused without a reason");
    return;
  }
  const received::CheckReport report =
      received::checkInvoice(reading.invoice, received::Recipient{"732829320", "FR44732829320"});
  const std::string shown = received::displayText(reading, report);
  std::size_t start = 0;
  for (std::size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1)
    require(received::columnsOf(shown.substr(start, end - start)) <= received::kDisplayColumns,
            "a displayed line wider than the terminal");
  require(start == shown.size(), "the display does not end with a line");
  for (const char c : shown)
    require(c == '\n' || static_cast<unsigned char>(c) >= 0x20, "a control character shown");
  for (const char* control : {"\u009B", "\u0085", "\u202E", "\u200F"})
    require(shown.find(control) == std::string::npos, "a terminal control character shown");
}

}  // namespace

void receivedXmlInput(const std::uint8_t* data, std::size_t size) {
  readCheckAndShow(std::string_view(reinterpret_cast<const char*>(data), size));
}

void receivedPdfInput(const std::uint8_t* data, std::size_t size) {
  // Always a PDF to the reader: the header, then the bytes.
  std::string pdf = "%PDF-1.7\n";
  pdf.append(reinterpret_cast<const char*>(data), size);
  readCheckAndShow(pdf);
}

}  // namespace fuzzing
