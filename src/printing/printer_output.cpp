#include "printing/printer_output.h"

#include <string>

#include "io/stop_error.h"

namespace billing::printing {
namespace {

constexpr const char* kPlace = "imprimante";

}  // namespace

void sendDocument(platform::PrinterPort& port, std::string_view document) {
  if (int code = port.open(); code != 0) throw io::StopError{code, kPlace, port.lastError()};
  while (!document.empty()) {
    const std::size_t lf = document.find('\n');
    const std::size_t length = lf == std::string_view::npos ? document.size() : lf + 1;
    if (int code = port.send(document.substr(0, length)); code != 0) {
      // What was sent before stays printed.
      std::string detail = port.lastError();
      port.close();
      throw io::StopError{code, kPlace, std::move(detail)};
    }
    document.remove_prefix(length);
  }
  port.close();
}

}  // namespace billing::printing
