// Sending a document to the printer port: the port opened for it, its bytes sent one line at a
// time (so a failure leaves the lines before it printed), the port closed.
#pragma once

#include <string_view>

#include "platform/files/printer_port.h"

namespace billing::printing {

// Sends every line of the document, each with its CR LF (a last line without one goes as it
// is). A port that does not open, or a line it refuses, throws io::StopError with the printer's
// stop code (messages::printerStopCode) and the place "imprimante"; an ending signal during a send
// throws platform::Interrupted. The port is closed before the throw.
void sendDocument(platform::PrinterPort& port, std::string_view document);

}  // namespace billing::printing
