// The first printer: a byte stream. Each document opens the port, sends its lines and closes it.
// The real port appends to the file lpt1.prn in the current directory (which may be a link to a
// printer device).
#pragma once

#include <string>
#include <string_view>

#include "platform/files/system_error.h"

namespace billing::platform {

// Every failure is a SystemError returned, never thrown: the open's at step Open, a send's at
// step Write (ETIMEDOUT when the printer took nothing for too long, EINTR when an ending signal
// came while it waited). What a failure means is decided above (messages::printerStopCode).
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Opens the port for one document.
  virtual SystemError open() = 0;
  // Sends bytes (one line at a time), all of them or a failure.
  virtual SystemError send(std::string_view bytes) = 0;
  virtual void close() = 0;
};

// How long the printer may take no byte before a document stops with kDeviceTimeout.
inline constexpr int kPrinterStallSeconds = 30;

// That limit in milliseconds: BILLING_PRINTER_TIMEOUT (seconds, a decimal number) when it is set
// and sensible, else kPrinterStallSeconds.
int printerTimeoutFromEnvironment();

// lpt1.prn in the current directory, created for its owner only when absent, appended to.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path = "lpt1.prn",
                           int stallTimeoutMs = printerTimeoutFromEnvironment())
      : path_(std::move(path)), stallTimeoutMs_(stallTimeoutMs) {}
  ~FilePrinterPort() override { close(); }
  SystemError open() override;
  SystemError send(std::string_view bytes) override;
  void close() override;

 private:
  std::string path_;
  int stallTimeoutMs_;
  int fd_ = -1;
};

}  // namespace billing::platform
