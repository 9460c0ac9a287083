#include "printing/printer_output.h"

#include <cerrno>

#include "io/stop_error.h"
#include "platform/processes/interrupted.h"
#include "messages/system_failure.h"

namespace billing::printing {

namespace {

// The printer's failure as the program ends on it.
[[noreturn]] void stopOn(const platform::SystemError& failure) {
  // Interrupted by SIGTERM, SIGHUP or SIGINT: the program ends, as from any wait.
  if (failure.error == EINTR) throw platform::Interrupted(platform::endingSignalArrived());
  throw io::StopError{messages::printerStopCode(failure), "imprimante", {}};
}

}  // namespace

void sendDocument(platform::PrinterPort& port, std::string_view document) {
  if (const platform::SystemError failure = port.open(); failure.failed()) stopOn(failure);
  while (!document.empty()) {
    const std::size_t lf = document.find('\n');
    const std::size_t length = lf == std::string_view::npos ? document.size() : lf + 1;
    if (const platform::SystemError failure = port.send(document.substr(0, length));
        failure.failed()) {
      // What was sent before stays printed.
      port.close();
      stopOn(failure);
    }
    document.remove_prefix(length);
  }
  port.close();
}

}  // namespace billing::printing
