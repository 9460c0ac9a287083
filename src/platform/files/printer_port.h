// The first printer: a byte stream. Each document opens the port, sends its lines and closes it.
// The real port appends to the file lpt1.prn in the current directory (which may be a link to a
// printer device).
#pragma once

#include <string>
#include <string_view>

#include "platform/files/stop_codes.h"

namespace billing::platform {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Failures are stop codes. Opens the port for one document: 0, or kDeviceTimeout (the port
  // does not answer); lastError then tells why.
  virtual int open() = 0;
  // Sends bytes (one line at a time): 0, kOutOfPaper, kDeviceFault or kDeviceTimeout (the
  // printer took nothing for too long). Throws Interrupted when an ending signal came while it
  // waited.
  virtual int send(std::string_view bytes) = 0;
  virtual void close() = 0;
  // The system error text of the last failure, for the message after the program has ended.
  virtual std::string lastError() const { return {}; }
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
  int open() override;
  int send(std::string_view bytes) override;
  void close() override;
  std::string lastError() const override { return error_; }

 private:
  std::string path_;
  int stallTimeoutMs_;
  int fd_ = -1;
  std::string error_;
};

}  // namespace billing::platform
