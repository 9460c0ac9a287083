// The first printer: a byte stream. Each document opens the port, sends its lines and closes it.
// The real port appends to the file lpt1.prn in the current directory (which may be a link to a
// printer device); a memory port captures the bytes for tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/stop_codes.h"

namespace platform {

// Failures, as the system's stop codes: the port does not answer, a device fault, out of paper.
inline constexpr int kPrinterTimeout = kDeviceTimeout;
inline constexpr int kPrinterFault = kDeviceFault;
inline constexpr int kPrinterOutOfPaper = kOutOfPaper;

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Opens the port for one document: 0, or kPrinterTimeout. `detail` receives the system error.
  virtual int open() = 0;
  // Sends bytes (one line at a time): 0, kPrinterOutOfPaper or kPrinterFault.
  virtual int send(std::string_view bytes) = 0;
  virtual void close() = 0;
  // The system error text of the last failure, for the message after the program has ended.
  virtual std::string lastError() const { return {}; }
};

// lpt1.prn in the current directory, created for its owner only when absent, appended to.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path = "lpt1.prn") : path_(std::move(path)) {}
  ~FilePrinterPort() override { close(); }
  int open() override;
  int send(std::string_view bytes) override;
  void close() override;
  std::string lastError() const override { return error_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::string error_;
};

// Captures what is sent; can be told to fail, for tests.
class MemoryPrinterPort : public PrinterPort {
 public:
  int open() override;
  int send(std::string_view bytes) override;
  void close() override { open_ = false; }

  const std::string& bytes() const { return bytes_; }
  int documentsOpened() const { return opens_; }
  // The open fails with this code (0: no failure).
  void failOpenWith(int code) { openFailure_ = code; }
  // The send that would take the total past `limit` bytes fails with `code`.
  void failAfter(std::size_t limit, int code) {
    limit_ = limit;
    sendFailure_ = code;
  }

 private:
  std::string bytes_;
  bool open_ = false;
  int opens_ = 0;
  int openFailure_ = 0;
  std::size_t limit_ = std::string::npos;
  int sendFailure_ = 0;
};

}  // namespace platform
